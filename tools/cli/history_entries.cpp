/*
 * Carries out the history commands (list, show, diff, restore) on the entries that
 * model::listHistory returns for a folder, numbered from 1 in that list's order. Each public
 * command lists the folder anew, finds its entry with entryAt and passes it to a helper in the
 * unnamed namespace. That helper reads the entry's register image and prints text or, with --json,
 * a document from json_output. Every failure writes a German message on stderr and returns exit
 * code 1. takeHistoryOption, transferSetup and noteKept tie a run's transfers to the history: they
 * strip --no-history, give the setup the folder only when keeping is on, and remember the last
 * entry written.
 */
#include "history_entries.h"

#include "json_output.h"
#include "model/config_file.h"
#include "model/history.h"
#include "model/register.h"
#include "notices.h"
#include "report/decoded.h"
#include "report/text.h"
#include "table.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>

namespace {

// At most nine digits, so std::stoul cannot overflow: "1234567890" is false and gets entryAt's
// message instead of an exception. Empty text is false. diffEntry also uses this to tell an entry
// number from a file name: "3" is an entry, "3.cfg" a file.
bool allDigits(const std::string& text)
{
    return !text.empty() && text.size() <= 9
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int listEntries(const std::vector<model::HistoryEntry>& entries, const std::string& folder)
{
    std::cout << "Verlauf: " << folder << "\n";
    // An empty history still prints the folder line first, then this line instead of a table.
    if (entries.empty()) {
        std::cout << "Keine Einträge.\n";
        return 0;
    }
    std::vector<std::vector<std::string>> rows{
        {"Nr", "Datum und Zeit", "Vorgang", "Modell und Optionen", "Version", "Port"}};
    for (size_t i = 0; i < entries.size(); ++i) {
        const model::HistoryRecord& r = entries[i].record;
        // The number i + 1 is the one entryAt accepts, so "show 2" finds the second row.
        rows.push_back({std::to_string(i + 1), entries[i].time, model::transferText(r), model::modelText(r),
                        model::versionLine(r), r.port});
    }
    std::cout << cli::tableText(rows, true);
    return 0;
}

// The entry numbered from 1, newest first; says so when there is none.
const model::HistoryEntry* entryAt(const std::vector<model::HistoryEntry>& entries, const std::string& number)
{
    // Text that is not all digits becomes 0, and "0" also falls outside 1..size, so both get the
    // message. With 5 entries, "6" prints "(5 Einträge)".
    const size_t n = allDigits(number) ? std::stoul(number) : 0;
    if (n >= 1 && n <= entries.size())
        return &entries[n - 1];
    std::cerr << "Kein Eintrag " << number << " im Verlauf (" << entries.size() << " Einträge).\n";
    return nullptr;
}

bool readOrSay(const model::HistoryEntry& entry, model::Register& image)
{
    if (model::readEntry(entry, image))
        return true;
    std::cerr << "Der Eintrag konnte nicht gelesen werden: " << entry.path << "\n";
    return false;
}

int showEntry(const std::vector<model::HistoryEntry>& entries, const model::HistoryEntry& entry,
              const OutputOptions& output)
{
    model::Register image;
    if (!readOrSay(entry, image))
        return 1;
    if (output.json) {
        QJsonObject document = json::showDocument(image, entry.path);
        // The number is recovered from the entry's position, so `entry` must point into `entries`:
        // &entries[2] gives 3.
        document.insert("entry", json::historyEntry(static_cast<size_t>(&entry - entries.data()) + 1, entry));
        json::print(document);
        return 0;
    }
    std::cout << "Datei: " << entry.path << "\nZeit: " << entry.time
              << "\nVorgang: " << model::transferText(entry.record)
              << "\nModell und Optionen: " << model::modelText(entry.record)
              << "\nVersion: " << model::versionLine(entry.record, true) << "\nPort: " << entry.record.port << "\n\n"
              << report::showText(report::decode(image));
    return 0;
}

// Entry N against entry M, a file, or (neither given) the entry before it.
int diffEntry(const std::vector<model::HistoryEntry>& entries, const std::vector<std::string>& args,
              const FileOptions& options, const OutputOptions& output)
{
    const model::HistoryEntry* first = entryAt(entries, args[0]);
    if (!first)
        return 1;
    model::Register before, after;
    // With only N, the comparison is against the entry after it in the list, which is the older
    // one. That entry is `before` and N is `after`.
    if (args.size() == 1) {
        const size_t at = static_cast<size_t>(first - entries.data());
        // The last entry in the list has no older one to compare with.
        if (at + 1 >= entries.size()) {
            std::cerr << "Eintrag " << args[0] << " ist der älteste; es gibt keinen früheren zum Vergleich.\n";
            return 1;
        }
        if (!readOrSay(entries[at + 1], before) || !readOrSay(*first, after))
            return 1;
        return printDifferences(before, after, output);
    }
    if (!readOrSay(*first, before))
        return 1;
    // A second argument of digits is always taken as an entry number, never as a file name.
    if (allDigits(args[1])) {
        const model::HistoryEntry* second = entryAt(entries, args[1]);
        if (!second || !readOrSay(*second, after))
            return 1;
    } else {
        if (!readConfig(after, args[1]))
            return 1;
        // The file is taken as meant for the entry's console unless --model says otherwise.
        after.model8a = *model::modelForBoard(after.board, options.model8a.value_or(before.model8a));
    }
    return printDifferences(before, after, output);
}

int restoreEntry(const model::HistoryEntry& entry, const std::string& number, const std::string& file)
{
    model::Register image;
    // The file is only written once the entry has been read, so an unreadable entry leaves `file`
    // untouched.
    if (!readOrSay(entry, image) || !said(model::writeConfigFile(image, file)))
        return 1;
    std::cout << "Eintrag " << number << " gespeichert in: " << file << "\n";
    return 0;
}

} // namespace

void takeHistoryOption(std::vector<std::string>& args, HistoryKeeping& keeping)
{
    // Only the first "--no-history" is removed; a second one stays among the arguments.
    const auto at = std::find(args.begin(), args.end(), "--no-history");
    if (at == args.end())
        return;
    keeping.enabled = false;
    args.erase(at);
}

consolelink::TransferSetup transferSetup(const HistoryKeeping& keeping, consolelink::Clock& clock)
{
    consolelink::TransferSetup setup;
    setup.makeLine = consolelink::makeLine;
    setup.clock = &clock;
    // When keeping is off, historyFolder keeps the default that TransferSetup gives it.
    if (keeping.enabled)
        setup.historyFolder = keeping.folder;
    return setup;
}

void noteKept(HistoryKeeping& keeping, const std::optional<consolelink::KeptEntry>& kept)
{
    // Nothing is noted when the transfer kept no entry or the history is off.
    if (!kept || !keeping.enabled)
        return;
    // On a failed write, lastKept keeps the entry noted before.
    if (kept->outcome.ok())
        keeping.lastKept = kept->outcome.path;
    else
        std::cerr << "Warnung: Der Verlauf konnte nicht geschrieben werden (Ordner: "
                  << model::nativePath(keeping.folder) << "): " << kept->outcome.text() << "\n";
}

int listHistoryCommand(const std::string& folder, const OutputOptions& output)
{
    // The list is read from the folder each time a command runs; nothing is cached between
    // commands.
    const std::vector<model::HistoryEntry> entries = model::listHistory(folder);
    if (output.json) {
        json::print(json::historyDocument(folder, entries));
        return 0;
    }
    return listEntries(entries, folder);
}

int showEntryCommand(const std::string& number, const std::string& folder, const OutputOptions& output)
{
    const std::vector<model::HistoryEntry> entries = model::listHistory(folder);
    const model::HistoryEntry* entry = entryAt(entries, number);
    return entry ? showEntry(entries, *entry, output) : 1;
}

int diffEntryCommand(const std::vector<std::string>& args, const FileOptions& options, const std::string& folder,
                     const OutputOptions& output)
{
    // diffEntry reads args[0] unchecked, so args must hold at least one element.
    return diffEntry(model::listHistory(folder), args, options, output);
}

int restoreEntryCommand(const std::string& number, const std::string& file, const std::string& folder)
{
    const std::vector<model::HistoryEntry> entries = model::listHistory(folder);
    const model::HistoryEntry* entry = entryAt(entries, number);
    return entry ? restoreEntry(*entry, number, file) : 1;
}
