#pragma once
// The main window's history commands: "Verlauf..." (the entries kept of every
// read and send, and for one of them loading, comparing and its report) and
// "Änderungen anzeigen..." (the image against what this run last read from or
// sent to the console: what "Senden" will change).

#include "app/transfer_history.h"
#include "model/history.h"

#include <string>

namespace ui {
class Window;
}

namespace app {

class CKRTX4a8aDlg;

void showHistory(CKRTX4a8aDlg& main);
void showChanges(CKRTX4a8aDlg& main);
// "Mit Gerät vergleichen...": the console as just read against the image in memory.
void showComparisonWithDevice(CKRTX4a8aDlg& main, const KeptTransfer& read);

// What the history window (owner of their boxes) does with its selected entry.
// Loading: true when the entry is now in the image.
bool loadEntry(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, const ui::Window& owner);
void compareEntry(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, const ui::Window& owner);
void reportEntry(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, const ui::Window& owner);
void openHistoryFolder(CKRTX4a8aDlg& main, const ui::Window& owner);

} // namespace app
