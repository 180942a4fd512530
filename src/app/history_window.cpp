/*
 * Lists the history entries one row each and passes the button presses to the history commands,
 * with the selected entry and this window as owner. entries_ keeps the same order as the rows, so
 * a list selection index maps straight into it. The entry buttons are enabled only while that
 * index is valid; "Ordner öffnen" and "Schließen" are always usable.
 */
#include "app/history_window.h"

#include "app/history_commands.h"

namespace app {

HistoryWindow::HistoryWindow(CKRTX4a8aDlg& main, std::vector<model::HistoryEntry> entries, const std::string& folder)
    : ui::Window("Verlauf", 500, 250), main_(main), entries_(std::move(entries))
{
    // An empty folder name shows a dash instead of a path.
    std::string where = "Ordner: " + (folder.empty() ? std::string("—") : model::nativePath(folder));
    if (entries_.empty())
        where += " (noch keine Einträge)";
    addLabel(idHistoryFolderLabel, where, {7, 7, 486, 8});
    std::vector<std::string> rows;
    rows.reserve(entries_.size());
    // Five tab-separated fields per row, in the order of the five column headings below.
    for (const model::HistoryEntry& entry : entries_)
        rows.push_back(entry.time + "\t" + model::transferText(entry.record) + "\t" + model::modelText(entry.record)
                       + "\t" + model::versionLine(entry.record) + "\t" + entry.record.port);
    addList(idHistoryList, {7, 19, 486, 203}, {"Datum und Zeit", "Vorgang", "Modell und Optionen", "Version", "Port"})
        .entries = std::move(rows);
    addButton(idHistoryLoad, "Laden", {7, 229, 55, 14});
    addButton(idHistoryCompare, "Vergleichen", {67, 229, 55, 14});
    addButton(idHistoryReport, "Bericht...", {127, 229, 55, 14});
    addButton(idHistoryOpenFolder, "Ordner öffnen", {187, 229, 60, 14});
    addButton(2, "Schließen", {443, 229, 50, 14});
    if (!entries_.empty())
        setSelection(idHistoryList, 0);
    // Runs after the first row is selected, so the entry buttons start enabled only when there is
    // an entry.
    enableEntryButtons();
}

const model::HistoryEntry* HistoryWindow::selected() const
{
    const int index = selection(idHistoryList);
    // Null for no selection (a negative index) or an index past the entries.
    return index >= 0 && index < static_cast<int>(entries_.size()) ? &entries_[index] : nullptr;
}

void HistoryWindow::enableEntryButtons()
{
    const bool any = selected() != nullptr;
    for (int id : {idHistoryLoad, idHistoryCompare, idHistoryReport})
        setEnabled(id, any);
}

void HistoryWindow::onCommand(int id, ui::Event event)
{
    const model::HistoryEntry* entry = selected();
    // Load closes the window only when loadEntry put the entry into the image; a declined discard
    // question or an unreadable file leaves it open.
    if (id == idHistoryList && event == ui::Event::SelectionChanged)
        enableEntryButtons();
    else if (id == idHistoryLoad && entry && loadEntry(main_, *entry, *this))
        close(ui::Result::Ok);
    else if (id == idHistoryCompare && entry)
        compareEntry(main_, *entry, *this);
    else if (id == idHistoryReport && entry)
        reportEntry(main_, *entry, *this);
    else if (id == idHistoryOpenFolder)
        openHistoryFolder(main_, *this);
}

} // namespace app
