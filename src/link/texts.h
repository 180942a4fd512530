#pragma once
// The German texts for what the link reports, in one place for the main window
// and zarvo-cli. Plain strings: titles, icons and buttons are the caller's.

#include "link/failure.h"
#include "link/serial_line.h"
#include "model/variant.h"

#include <string>

namespace consolelink {

// The text for the user; empty for no failure.
std::string failureText(const LinkFailure& failure);

// What a read says when nothing answered like a Zarvo.
inline const char* const noConsoleText = "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.";

// "Zarvo BOS 8a mit Koppelfeldplatine und Option FMS", "Zarvo BOS 4a"; "4a/8a" when the model is not known.
std::string consoleName(const model::Variant* variant, bool board, bool fms);
// The console's own first line of a version text, without the spaces around it.
std::string firstVersionLine(const std::string& versionText);

// "Port konnte nicht initialisiert werden!" with the reason, when known, as a second paragraph.
std::string openFailureText(const OpenFailure& failure);

// The factory reset could not open its port.
inline const char* const resetPortText = "Das Gerät konnte nicht initialisiert werden.\nBitte stellen Sie sicher dass "
                                         "das Gerät am gewählten Port\nangeschlossen ist und keine andere Anwendung "
                                         "den Port\nbenutzt.";

// resetPortText; when the port may not be opened for lack of rights, that reason follows.
std::string resetPortFailureText(const OpenFailure& failure);

// The switching-matrix registers are back to their factory values only after a power cycle.
inline const char* const powerCycleText = "Um Reset der Koppelfeldregister abzuschließen, Stromzufuhr zum Zarvo BOS 8 "
                                          "kurz unterbrechen und wieder herstellen.";

} // namespace consolelink
