#pragma once
// What the pictures of "Verlauf..." and "Änderungen anzeigen..." show: a few
// entries of a working day in a history folder, and a read with one change.

#include <string>

namespace app {
class CKRTX4a8aDlg;
}

// Writes the entries into folder and points the main window's history there.
void prepareHistory(app::CKRTX4a8aDlg& main, const std::string& folder);
// The image as read from a console, then changed in an editor.
void prepareChanges(app::CKRTX4a8aDlg& main);
