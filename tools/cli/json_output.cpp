/*
 * Builds the QJsonObject documents that zarvo-cli --json prints, from register images,
 * comparisons, history entries, apply results and port paths. Helpers in the unnamed namespace
 * turn strings, optionals, register numbers, models and enum values into JSON values. Where a
 * field has no value, they give null. The public builders put these together, and print adds the
 * format field and writes the result. withConsole and applyDocument both use consoleObject, and
 * applyDocument reuses diffDocument, so a console or a set of changes has the same shape in every
 * document that carries one.
 */
#include "json_output.h"

#include "editors/features.h"
#include "link/ports.h"
#include "model/codecs.h"
#include "model/history.h"
#include "model/register.h"
#include "report/compare.h"
#include "report/decoded.h"
#include "report/document.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iostream>
#include <optional>

namespace json {

namespace {

QJsonValue text(const std::string& value)
{
    return QString::fromStdString(value);
}

// An empty text here means there is none.
QJsonValue textOrNull(const std::string& value)
{
    // Used for page, group, port, message and folder, where "" would mean "none". Fields built
    // with `text` keep "" as "".
    return value.empty() ? QJsonValue() : text(value);
}

QJsonValue optionalText(const std::optional<std::string>& value)
{
    // A missing value is null, but a present empty one stays "".
    return value ? text(*value) : QJsonValue();
}

// "024": three upper-case hexadecimal digits, as the lines of diff name a register.
QString address(int number)
{
    // The same key names a register in show's "registers", in diff's "address" and in a history
    // entry's "brokenAt", so scripts can match them across documents.
    return QString::fromStdString(model::hexText(number, 3));
}

QString modelName(bool model8a)
{
    return QString::fromLatin1(model::variantOf(model8a).name);
}

QString optionKey(report::Option option)
{
    // Any option other than Board is written as "fms".
    return option == report::Option::Board ? QStringLiteral("board") : QStringLiteral("fms");
}

QString transferKey(model::Transfer transfer)
{
    switch (transfer) {
    case model::Transfer::Read:
        return QStringLiteral("read");
    case model::Transfer::Sent:
        return QStringLiteral("sent");
    case model::Transfer::SendBroken:
        return QStringLiteral("send-broken");
    }
    // Reached only for a value outside the three cases; the empty QString is written as "".
    return {};
}

// The console's version text on one line, as "history show" gives it; null when not read.
QJsonValue version(const std::string& versionText)
{
    // Text that is empty or holds only spaces and line breaks counts as not read. Otherwise a
    // temporary record carrying just the text reuses versionLine's one-line form.
    if (versionText.find_first_not_of(" \r\n") == std::string::npos)
        return QJsonValue();
    model::HistoryRecord record;
    record.versionText = versionText;
    return text(model::versionLine(record, true));
}

QJsonObject consoleObject(bool model8a, bool board, bool fms, const std::string& versionText)
{
    // withConsole and applyDocument both use this, so "console" looks the same in verify and
    // apply.
    return {{"model", modelName(model8a)}, {"board", board}, {"fms", fms}, {"version", version(versionText)}};
}

QJsonArray features(const std::vector<report::Section>& sections)
{
    QJsonArray out;
    for (const report::Section& section : sections) {
        QJsonArray lines;
        // Each decoded line becomes one object. Page and group are null when the line has none.
        for (const report::Line& line : section.lines)
            lines.append(QJsonObject{{"page", textOrNull(line.page)},
                                     {"group", textOrNull(line.group)},
                                     {"control", text(report::controlName(line))},
                                     {"value", text(line.value)}});
        out.append(QJsonObject{{"heading", text(section.heading)}, {"lines", lines}});
    }
    return out;
}

QJsonObject registers(const model::Register& image)
{
    QJsonObject out;
    // Only the registers that exist for this board and FMS combination appear, keyed by their
    // three-digit address.
    for (int n : model::registerNumbers(image.board, image.fms))
        out.insert(address(n), text(image.reg(n)));
    return out;
}

QJsonArray settings(const std::vector<report::Change>& changes)
{
    QJsonArray out;
    // A setting that one side does not show has no value on that side, so "old" or "new" is null
    // there.
    for (const report::Change& change : changes)
        out.append(QJsonObject{{"feature", text(change.feature)},
                               {"page", textOrNull(change.page)},
                               {"group", textOrNull(change.group)},
                               {"control", text(change.control)},
                               {"old", optionalText(change.before)},
                               {"new", optionalText(change.after)}});
    return out;
}

} // namespace

QJsonObject showDocument(const model::Register& image, const std::string& file)
{
    return {{"file", text(file)},
            {"model", modelName(image.model8a)},
            {"board", image.board},
            {"fms", image.fms},
            {"checksum", text(report::checksum(image))},
            {"features", features(report::decode(image))},
            {"registers", registers(image)}};
}

QJsonObject diffDocument(const report::Comparison& comparison)
{
    QJsonArray options, regs;
    for (const report::OptionChange& option : comparison.options)
        options.append(
            QJsonObject{{"option", optionKey(option.option)}, {"old", option.before}, {"new", option.after}});
    for (const report::RegisterChange& reg : comparison.registers)
        regs.append(
            QJsonObject{{"address", address(reg.address)}, {"old", text(reg.before)}, {"new", text(reg.after)}});
    // "equal" comes from the comparison itself, not from whether the three arrays are empty.
    return {{"equal", comparison.equal()},
            {"settings", settings(comparison.settings)},
            {"options", options},
            {"registers", regs}};
}

QJsonObject withConsole(QJsonObject document, const std::string& port, const model::Register& console)
{
    // QJsonObject::insert replaces any "port" or "console" the document already has.
    document.insert("port", text(port));
    document.insert("console", consoleObject(console.model8a, console.board, console.fms, console.versionText));
    return document;
}

QJsonObject featuresDocument()
{
    QJsonArray list;
    for (const editors::FeatureEntry& f : editors::features()) {
        // Board gives "board", Fms gives "fms", and any other requirement gives null.
        const editors::Requires needs = f.entry->requires_;
        list.append(QJsonObject{{"name", text(f.name())},
                                {"tree", text(f.treePath)},
                                {"requires", needs == editors::Requires::Board ? QJsonValue(QStringLiteral("board"))
                                             : needs == editors::Requires::Fms ? QJsonValue(QStringLiteral("fms"))
                                                                               : QJsonValue()},
                                {"consoleSpecific", model::consoleSpecific(f.feature)}});
    }
    return {{"features", list}};
}

QJsonObject applyDocument(const std::string& source, const std::vector<std::string>& features, bool dryRun,
                          const std::vector<ApplyResult>& results)
{
    QJsonArray names, targets;
    for (const std::string& name : features)
        names.append(text(name));
    for (const ApplyResult& r : results) {
        QJsonArray refused;
        for (const auto& [feature, reason] : r.refused)
            refused.append(QJsonObject{{"feature", text(feature)}, {"reason", text(reason)}});
        // The key itself tells a file from a port: {"file": …} or {"port": …}.
        QJsonObject target{{r.port ? "port" : "file", text(r.target)},
                           {"result", text(r.result)},
                           {"written", r.written},
                           {"message", textOrNull(r.message)},
                           {"refused", refused},
                           {"changes", r.changes ? QJsonValue(diffDocument(*r.changes)) : QJsonValue()}};
        // "verified" and "console" exist only for ports, each null when its optional is empty.
        if (r.port) {
            target.insert("verified", r.verified ? QJsonValue(*r.verified) : QJsonValue());
            target.insert("console", r.console ? QJsonValue(consoleObject(r.console->model8a, r.console->board,
                                                                          r.console->fms, r.console->versionText))
                                               : QJsonValue());
        }
        targets.append(target);
    }
    return {{"source", text(source)}, {"features", names}, {"dryRun", dryRun}, {"targets", targets}};
}

QJsonObject historyEntry(std::size_t number, const model::HistoryEntry& entry)
{
    const model::HistoryRecord& r = entry.record;
    // An address is given only for a broken send with a register number of 0 or more; otherwise
    // "brokenAt" is null. An unknown model is null too.
    const bool brokenAtRegister = r.transfer == model::Transfer::SendBroken && r.brokenAt >= 0;
    // size_t is cast to qint64 because QJsonValue has no constructor for it.
    return {{"number", static_cast<qint64>(number)},
            {"time", text(entry.time)},
            {"isoTime", text(entry.isoTime)},
            {"transfer", transferKey(r.transfer)},
            {"transferText", text(model::transferText(r))},
            {"model", r.model8a ? QJsonValue(modelName(*r.model8a)) : QJsonValue()},
            {"board", r.board},
            {"fms", r.fms},
            {"version", version(r.versionText)},
            {"port", textOrNull(r.port)},
            {"brokenAt", brokenAtRegister ? QJsonValue(address(r.brokenAt)) : QJsonValue()},
            {"file", text(entry.path)}};
}

QJsonObject historyDocument(const std::string& folder, const std::vector<model::HistoryEntry>& entries)
{
    QJsonArray list;
    // Numbered i + 1, as listEntries and entryAt number them.
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.append(historyEntry(i + 1, entries[i]));
    return {{"folder", textOrNull(folder)}, {"entries", list}};
}

void print(QJsonObject document)
{
    // The document is taken by value, so the caller's object is left as it was. Any "format" key
    // is overwritten.
    document.insert("format", QString::fromLatin1(format));
    // QJsonDocument::toJson produces UTF-8, which is written to stdout as raw bytes.
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    std::cout.write(bytes.constData(), bytes.size());
    std::cout.flush();
}

QJsonObject portsDocument(const std::vector<std::string>& paths)
{
    QJsonArray ports;
    // "name" is the text that portDisplayName gives for the path.
    for (const std::string& path : paths)
        ports.append(QJsonObject{{"path", text(path)}, {"name", text(consolelink::portDisplayName(path))}});
    return {{"ports", ports}};
}

} // namespace json
