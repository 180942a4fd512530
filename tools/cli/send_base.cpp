/*
 * Finds what a send of changes is compared against, and builds the send request. findBase takes
 * the --changes-from file or the port's newest history entry. The file counts as a history entry
 * if it is one, and otherwise as a plain configuration file. The history entry must be a read, or
 * a send whose check passed. fromEntry loads an entry's image and console and names where they
 * came from. sendRequest then makes an identified send, or, given a base, a send of changes.
 */
#include "send_base.h"

#include "link/ports.h"
#include "model/history.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The hint appended to each error that leaves no usable base: read the port first.
std::string readFirst(const std::string& port)
{
    const std::string name = consolelink::portDisplayName(port);
    return "Was der Zarvo an " + name + " hält, ist nicht bekannt; bitte zuerst lesen: zarvo-cli read " + name
           + " DATEI";
}

// A read, or a send whose check passed. Any other record, such as a send without a passed check,
// is not taken as what the console holds.
bool trusted(const model::HistoryRecord& record)
{
    return record.transfer == model::Transfer::Read
           || (record.transfer == model::Transfer::Sent && record.check == model::Check::Passed);
}

std::optional<SendBase> fromEntry(const std::vector<model::HistoryEntry>& entries, const model::HistoryEntry& entry,
                                  std::string& error)
{
    SendBase base;
    if (!model::readEntry(entry, base.image)) {
        error = "Der Eintrag konnte nicht gelesen werden: " + entry.path;
        return std::nullopt;
    }
    const model::HistoryRecord& r = entry.record;
    base.console = {r.model8a, r.board, r.fms, r.versionText};
    // The entry's number is its index in `entries` plus one, counted as the history lists them.
    // `entry` must be an element of that same vector for the pointer subtraction to hold.
    base.named = "Grundlage: Eintrag " + std::to_string(&entry - entries.data() + 1) + " im Verlauf vom " + entry.time
                 + " (" + model::transferText(r) + ")";
    return base;
}

bool samePath(const std::string& a, const std::string& b)
{
    // canonicalFilePath is empty for a file that does not exist, so a missing path never matches,
    // not even another missing one.
    const QString canonical = QFileInfo(QString::fromStdString(a)).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(QString::fromStdString(b)).canonicalFilePath();
}

} // namespace

bool takeSendOptions(std::vector<std::string>& args, SendOptions& options)
{
    // Recognized flags are erased in place. erase returns the next element, so the iterator
    // advances only for arguments that are kept. For --changes-from, the erase at 392 removes the
    // flag and the one at 397 removes its value.
    for (auto at = args.begin(); at != args.end();) {
        if (*at == "--verify") {
            options.verify = true;
        } else if (*at == "--changes") {
            options.changes = true;
        } else if (*at == "--changes-from") {
            // A trailing --changes-from with no value fails, with the arguments already partly
            // taken.
            if (std::next(at) == args.end())
                return false;
            options.changesFrom = *std::next(at);
            at = args.erase(at);
        } else {
            ++at;
            continue;
        }
        at = args.erase(at);
    }
    // --changes and --changes-from together are rejected.
    return !(options.changes && !options.changesFrom.empty());
}

std::optional<SendBase> findBase(const SendOptions& options, const FileOptions& fileOptions,
                                 const std::string& historyFolder, const std::string& port, std::string& error)
{
    if (!options.changesFrom.empty()) {
        // A history entry's file knows its console; another file only its options.
        const std::string folder = QFileInfo(QString::fromStdString(options.changesFrom)).absolutePath().toStdString();
        const std::vector<model::HistoryEntry> entries = model::listHistory(folder);
        for (const model::HistoryEntry& entry : entries)
            if (samePath(entry.path, options.changesFrom))
                return fromEntry(entries, entry, error);
        SendBase base;
        if (!readConfig(base.image, options.changesFrom)) {
            error = "Die Grundlage konnte nicht gelesen werden: " + options.changesFrom;
            return std::nullopt;
        }
        // For a plain file, the model comes from the command's options and board and fms from the
        // file's image; there is no version text.
        base.console = {fileOptions.model8a, base.image.board, base.image.fms, {}};
        base.named = "Grundlage: " + options.changesFrom;
        return base;
    }
    const std::vector<model::HistoryEntry> entries = model::listHistory(historyFolder);
    const std::string name = consolelink::portDisplayName(port);
    // The list's first match for the port's display name is taken as the newest. An older trusted
    // entry is never used in place of an untrusted newest one.
    auto newest = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.record.port == name; });
    if (newest == entries.end()) {
        error = "Im Verlauf gibt es keinen Eintrag für " + name + ". " + readFirst(port);
        return std::nullopt;
    }
    if (!trusted(newest->record)) {
        error = "Der neueste Eintrag im Verlauf für " + name + " vom " + newest->time + " ist „"
                + model::transferText(newest->record) + "“. " + readFirst(port);
        return std::nullopt;
    }
    return fromEntry(entries, *newest, error);
}

consolelink::SendRequest sendRequest(const model::Register& image, const FileOptions& fileOptions,
                                     const SendOptions& options, const SendBase* base)
{
    consolelink::SendRequest request;
    request.kind = base ? consolelink::SendKind::Changes : consolelink::SendKind::Identified;
    request.image = image;
    request.model8a = fileOptions.model8a;
    // A send of changes always verifies, with or without --verify.
    request.verify = options.verify || base;
    if (base) {
        request.base = base->image;
        request.baseConsole = base->console;
    }
    return request;
}
