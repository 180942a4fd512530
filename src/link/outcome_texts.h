#pragma once
// What a send's outcome says to the user, in German, for the window's boxes
// and zarvo-cli's lines alike.

#include "link/transfer_service.h"

#include <string>

namespace consolelink {

// "Die Prüfung nach dem Senden ergab Abweichungen:" and a line per register
// ("Register 05A: gesendet 1F, gelesen 0F"), at most ten, then "… und N weitere".
std::string differencesText(const std::vector<RegisterCheck>& differences);

// "Am Gerät unverändert gelassen: Register 100–19F (Koppelfeldplatine)."; empty when none.
std::string leftAloneText(const std::vector<model::Block>& blocks);

// The whole outcome: success ("576 Register gesendet und geprüft."), refusal,
// failure or the check's differences. A stop is the caller's to word.
std::string sendOutcomeText(const SendOutcome& outcome);

inline const char* const nothingToSendText = "Keine Änderungen zu senden.";

} // namespace consolelink
