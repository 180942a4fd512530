// The commands about the history of transfers and about the windows that show
// it: where entries are kept and when they are named, list-box rows, texts.

#include "device_bench.h"
#include "interpreter.h"
#include "script_host.h"

#include "app/device_controller.h"
#include "app/main_window.h"
#include "model/history.h"

#include <ctime>
#include <filesystem>

namespace scenario {

namespace {

// "2026-12-13 14:03:27" as local time.
std::chrono::system_clock::time_point localTime(const std::string& text)
{
    // The trailing %c catches any character after the seconds and makes sscanf return 7, so a time
    // with extra text fails, while an exact time returns 6.
    std::tm tm{};
    char end = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                    &tm.tm_sec, &end)
        != 6)
        throw Failure("a time is written YYYY-MM-DD HH:MM:SS, not " + quote(text));
    // std::tm counts years from 1900 and months from 0, so the year and month as written are
    // shifted before mktime.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // The value -1 lets mktime decide whether daylight saving applies, so the text is read as the
    // local clock would show it.
    tm.tm_isdst = -1;
    // Out-of-range fields are not rejected: mktime normalizes them, so day 32 rolls into the next
    // month.
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The cells of a list box's row.
std::vector<std::string> cells(const std::string& row)
{
    std::vector<std::string> out;
    // Splits on every tab and keeps empty cells: "a\t\tb" gives the three cells "a", "" and "b",
    // and a row without a tab gives one cell.
    for (size_t start = 0;;) {
        const size_t end = row.find('\t', start);
        out.push_back(row.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return out;
        start = end + 1;
    }
}

// Each cell is quoted, so the report shows empty cells and cells with spaces as a script would
// write them, separated by single spaces.
std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + quote(w);
    return out;
}

const ui::Control& listIn(const ui::Window& window, const ControlRef& id)
{
    const ui::Control* c = findControl(window, id);
    // A control with that id that is not a list box fails the same way as a missing one.
    if (!c || c->kind != ui::Kind::List)
        throw Failure("window " + quote(window.title()) + " has no list box " + id.name());
    return *c;
}

int rowNumber(Args& args, const ui::Control& list)
{
    const int n = args.integer("row number");
    // Scripts count rows from 1; this range check lets callers index entries with n - 1.
    if (n < 1 || n > static_cast<int>(list.entries.size()))
        throw Failure("the list box has " + std::to_string(list.entries.size()) + " rows, no row " + std::to_string(n));
    return n;
}

void historyFolder(Session& s, const std::string&, Args& args)
{
    std::string folder = args.path("folder name");
    args.end();
    // After the folder changes on the bench, the main window's device controller is handed the
    // bench's services again.
    s.bench->setHistoryFolder(folder);
    s.main->device().setServices(s.bench->services());
}

void historyTime(Session& s, const std::string&, Args& args)
{
    // The time contains a space, so the script must write it as one quoted word.
    std::string time = args.word("time");
    args.end();
    s.bench->setHistoryTime(localTime(time));
}

void selectRow(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    ui::Window& window = s.top();
    const ui::Control& list = listIn(window, id);
    const int n = rowNumber(args, list);
    args.end();
    // The row is chosen as a user would choose it, on the top-most window; userSelect takes a
    // 0-based index, and a false result fails the case.
    if (!window.userSelect(list, n - 1))
        throw Failure("list box " + id.name() + " did not take the choice");
}

void expectHistory(Session& s, const std::string&, Args& args)
{
    const int n = args.integer("number of entries");
    args.end();
    // Counts the entries that model::listHistory finds in the bench's history folder, not what any
    // window shows.
    const int found = static_cast<int>(model::listHistory(s.bench->historyFolder()).size());
    if (found != n)
        throw Failure("history entries: expected " + std::to_string(n) + ", got " + std::to_string(found));
}

void expectHistoryName(Session& s, const std::string&, Args& args)
{
    const int n = args.integer("entry number");
    const std::string name = args.word("file name");
    args.end();
    const std::vector<model::HistoryEntry> entries = model::listHistory(s.bench->historyFolder());
    // Entries are numbered from 1 in the order listHistory returns them.
    if (n < 1 || n > static_cast<int>(entries.size()))
        throw Failure("the history has " + std::to_string(entries.size()) + " entries, no entry " + std::to_string(n));
    // Only the file name of the entry's path is compared, so NAME is written without a folder.
    const std::string actual = std::filesystem::path(entries[n - 1].path).filename().string();
    if (actual != name)
        throw Failure("name of history entry " + std::to_string(n) + ": expected " + quote(name) + ", got "
                      + quote(actual));
}

void expectRows(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    const int n = args.integer("row count");
    args.end();
    const int actual = static_cast<int>(listIn(s.top(), id).entries.size());
    if (actual != n)
        throw Failure("rows of " + id.name() + ": expected " + std::to_string(n) + ", got " + std::to_string(actual));
}

void expectRow(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    const ui::Control& list = listIn(s.top(), id);
    const int n = rowNumber(args, list);
    // Every remaining word is a cell, and the whole row must match, cell count included, so a
    // missing trailing empty cell fails.
    const std::vector<std::string> expected = args.rest();
    const std::vector<std::string> actual = cells(list.entries[n - 1]);
    if (expected != actual)
        throw Failure("row " + std::to_string(n) + " of " + id.name() + ": expected " + joined(expected) + ", got "
                      + joined(actual));
}

void expectSelectedRow(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    const ui::Control& list = listIn(s.top(), id);
    // An unquoted none means no row is selected and becomes 0. Since selection is 0-based,
    // selection + 1 compares directly: a selection of 2 matches row 3, and a selection of -1
    // matches none.
    const int n = args.keyword("row number", "none") ? 0 : args.integer("row number");
    args.end();
    if (list.selection + 1 != n)
        throw Failure("selected row of " + id.name() + ": expected " + (n ? std::to_string(n) : "none") + ", got "
                      + (list.selection >= 0 ? std::to_string(list.selection + 1) : "none"));
}

void expectTextContains(Session& s, const std::string& what, Args& args)
{
    ControlRef id = args.control("control id");
    const std::string text = args.word("text");
    args.end();
    const ui::Control* c = findControl(s.top(), id);
    if (!c)
        throw Failure("window " + quote(s.top().title()) + " has no control " + id.name());
    const bool holds = c->text.find(text) != std::string::npos;
    // One handler serves both text-contains and text-without. The case fails when whether the text
    // holds the word differs from whether the command ran as text-contains.
    if (holds != (what == "text-contains"))
        throw Failure("text of " + id.name() + (holds ? " holds " : " does not hold ") + quote(text) + ": "
                      + quote(c->text));
}

void expectFolderOpened(Session& s, const std::string&, Args& args)
{
    // An unquoted history stands for the bench's history folder; any other word is read as a path.
    const std::string folder = args.keyword("folder", "history") ? s.bench->historyFolder() : args.path("folder");
    args.end();
    const std::vector<std::string>& opened = s.host->openedFolders();
    // Only the last folder the host opened is checked, so an earlier matching open does not count.
    if (opened.empty() || opened.back() != folder)
        throw Failure("expected the folder " + quote(folder) + " to be opened, got "
                      + (opened.empty() ? std::string("none") : quote(opened.back())));
}

} // namespace

const std::vector<Command>& historySetUpCommands()
{
    static const std::vector<Command> table = {
        {"historyfolder", "NAME", historyFolder},
        {"historytime", "\"YYYY-MM-DD HH:MM:SS\"", historyTime},
    };
    return table;
}

const std::vector<Command>& historyCommands()
{
    static const std::vector<Command> table = {
        {"selectrow", "ID N", selectRow},
    };
    return table;
}

const std::vector<Command>& historyExpectations()
{
    // text-contains and text-without share one handler, which tells them apart by the name it is
    // given.
    static const std::vector<Command> table = {
        {"history", "N", expectHistory},
        {"history-name", "N NAME", expectHistoryName},
        {"rows", "ID N", expectRows},
        {"row", "ID N CELL...", expectRow},
        {"selectedrow", "ID N|none", expectSelectedRow},
        {"text-contains", "ID TEXT", expectTextContains},
        {"text-without", "ID TEXT", expectTextContains},
        {"folder-opened", "history|NAME", expectFolderOpened},
    };
    return table;
}

} // namespace scenario
