#pragma once
// What zarvo-cli says of a transfer the user stopped (Ctrl-C): what happened
// and what to do.

#include "link/failure.h"

#include <cstddef>
#include <string>

namespace cli {

inline const char* const readStoppedText = "Lesen abgebrochen; es wurde keine Datei geschrieben.";
inline const char* const verifyStoppedText = "Vergleich abgebrochen; das Gerät wurde nicht vollständig gelesen.";
inline const char* const resetStoppedText = "Zurücksetzen abgebrochen; das Gerät wurde nicht zurückgesetzt.";
inline const char* const resetReadStoppedText =
    "Das Gerät wurde auf Werkseinstellungen zurückgesetzt; das Auslesen danach wurde abgebrochen.";

// "Senden abgebrochen nach Register 05A, das Gerät ist nur teilweise programmiert; bitte erneut senden."
std::string sendStoppedText(const consolelink::LinkFailure& failure);
// "576 Register gesendet; die Prüfung danach wurde abgebrochen."
std::string checkStoppedText(size_t sent);

} // namespace cli
