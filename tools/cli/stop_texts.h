#pragma once
// What zarvo-cli says of a transfer the user stopped (Ctrl-C): what happened
// and what to do.

#include "link/failure.h"

#include <string>

namespace cli {

inline const char* const readStoppedText = "Lesen abgebrochen; es wurde keine Datei geschrieben.";
inline const char* const verifyStoppedText = "Vergleich abgebrochen; das Gerät wurde nicht vollständig gelesen.";
inline const char* const resetStoppedText = "Zurücksetzen abgebrochen; das Gerät wurde nicht zurückgesetzt.";
inline const char* const resetReadStoppedText =
    "Das Gerät wurde auf Werkseinstellungen zurückgesetzt; das Auslesen danach wurde abgebrochen.";

// "Senden abgebrochen nach Register 05A, das Gerät ist nur teilweise programmiert; bitte erneut senden."
std::string sendStoppedText(const consolelink::LinkFailure& failure);

} // namespace cli
