#pragma once
// "Verlauf": the entries kept of every read and send, newest first, and what
// can be done with the selected one. The window only copies between its
// controls and the history commands.

#include "model/history.h"
#include "ui/window.h"

#include <string>
#include <vector>

namespace app {

class CKRTX4a8aDlg;

enum HistoryId {
    idHistoryFolderLabel = 2100,
    idHistoryList = 2101,
    idHistoryLoad = 2102,
    idHistoryCompare = 2103,
    idHistoryReport = 2104,
    idHistoryOpenFolder = 2105,
};

class HistoryWindow : public ui::Window {
public:
    HistoryWindow(CKRTX4a8aDlg& main, std::vector<model::HistoryEntry> entries, const std::string& folder);

protected:
    void onCommand(int id, ui::Event event) override;

private:
    const model::HistoryEntry* selected() const;
    void enableEntryButtons();

    CKRTX4a8aDlg& main_;
    std::vector<model::HistoryEntry> entries_;
};

} // namespace app
