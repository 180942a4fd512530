/*
 * Writes and reads the text file beside each history entry and parses entry file names.
 * descriptionText renders a record as CRLF-ended "key: value" lines with backslash escapes,
 * reusing the display texts of transferText and checkText; describe walks those lines with
 * forEachField and hands each known key to a small parser that turns the texts back into record
 * fields. parseName splits a configuration file name into stamp, transfer word, optional variant
 * and optional number, and displayTime and isoTime reformat that stamp.
 */
#include "model/history_format.h"

#include "model/codecs.h"
#include "model/register.h"

#include <algorithm>

namespace model::detail {

namespace {

// forEachField accepts both CRLF and a bare LF when reading.
const char* const lineEnd = "\r\n";

std::string yesNo(bool value)
{
    return value ? "ja" : "nein";
}

// Backslashes and line ends escaped, so that every value stays on its line.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Reverses escaped: "\n" and "\r" become line ends, any other escaped character stands for itself,
// and a lone backslash at the very end is kept.
std::string unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

bool isDigits(const std::string& text, size_t from, size_t count)
{
    // A range past the end gives false; a count of 0 gives true, so callers also test for
    // emptiness.
    return from + count <= text.size()
           && std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(from + count),
                          [](char c) { return c >= '0' && c <= '9'; });
}

// Calls take(key, value) for each "Schlüssel: Wert" line of a description.
template <typename Take>
void forEachField(const std::string& text, Take take)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The key ends at the first ": ", so "Prüfung: Prüfung: 2 Abweichungen" gives key
        // "Prüfung" and value "Prüfung: 2 Abweichungen"; lines without it, such as the heading,
        // are skipped.
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            take(line.substr(0, colon), unescaped(line.substr(colon + 2)));
    }
}

} // namespace

// These words go into file names, whose parts are split at '_', so the broken send uses a hyphen.
const char* nameWord(Transfer transfer)
{
    switch (transfer) {
    case Transfer::Read:
        return "gelesen";
    case Transfer::Sent:
        return "gesendet";
    case Transfer::SendBroken:
        return "gesendet-abgebrochen";
    }
    return "";
}

std::string descriptionText(const HistoryRecord& record, const std::string& time)
{
    const std::string model = record.variant() ? record.variant()->name : "unbekannt";
    std::string out = "Zarvo BOS 4a/8a Programmiersoftware, Verlaufseintrag";
    out += lineEnd;
    auto field = [&out](const char* key, const std::string& value) {
        out += std::string(key) + ": " + escaped(value) + lineEnd;
    };
    field("Zeit", time);
    field("Vorgang", transferText(record));
    field("Modell", model);
    field("Koppelfeldplatine", yesNo(record.board));
    field("Option FMS", yesNo(record.fms));
    field("Version", record.versionText);
    field("Port", record.port);
    // Entries of sends say what was sent and how the check ended.
    if (record.check != Check::Unknown || record.changesOnly) {
        // A record with Check::Unknown that sent all registers writes no Gesendet line, so reading
        // it back leaves changesOnly as the Vorgang line set it.
        std::string sent = "alle Register";
        if (record.changesOnly) {
            sent = "Änderungen:";
            for (int n : record.changed)
                sent += " " + hexText(n, 3);
        }
        field("Gesendet", sent);
    }
    if (record.check != Check::Unknown)
        field("Prüfung", checkText(record));
    return out;
}

// The fields of a description into the record; fields it lacks keep their value.
namespace {

// "Vorgang: gesendet (Änderungen), abgebrochen bei Register 05A" and the like.
void describeTransfer(const std::string& value, HistoryRecord& record)
{
    if (value == "gelesen") {
        record.transfer = Transfer::Read;
        return;
    }
    if (value.rfind("gesendet", 0) != 0)
        return;
    record.transfer = Transfer::Sent;
    record.changesOnly = value.rfind("gesendet (Änderungen)", 0) == 0;
    const std::string broken = ", abgebrochen";
    // Only ", abgebrochen" marks a broken send: "gesendet, Prüfung abgebrochen" lacks it and stays
    // Sent.
    const size_t at = value.find(broken);
    if (at == std::string::npos)
        return;
    record.transfer = Transfer::SendBroken;
    record.brokenAt = -1;
    const std::string atRegister = broken + " bei Register ";
    if (value.compare(at, atRegister.size(), atRegister) == 0) {
        const std::string number = value.substr(at + atRegister.size());
        // Anything but exactly three hexadecimal digits, or ", abgebrochen beim Abschluss", leaves
        // brokenAt at -1.
        record.brokenAt = number.size() == 3 && isHexText(number) ? hexToInt(number) : -1;
    }
}

// "Gesendet: Änderungen: 05A 0C1" or "alle Register".
void describeSent(const std::string& value, HistoryRecord& record)
{
    const std::string changes = "Änderungen:";
    record.changesOnly = value.rfind(changes, 0) == 0;
    record.changed.clear();
    if (!record.changesOnly)
        return;
    // start sits on the space before each number: "Änderungen: 05A 0C1" yields 05A, then 0C1;
    // empty or malformed words are skipped and at most registerCount numbers kept.
    for (size_t start = changes.size(); start < value.size();) {
        const size_t end = std::min(value.find(' ', start + 1), value.size());
        const std::string number = value.substr(start + 1, end - start - 1);
        if (number.size() == 3 && isHexText(number) && record.changed.size() < registerCount)
            record.changed.push_back(hexToInt(number));
        start = end;
    }
}

void describeCheck(const std::string& value, HistoryRecord& record)
{
    const std::string differences = "Prüfung: ";
    if (value == "nicht geprüft") {
        record.check = Check::NotChecked;
    } else if (value == "geprüft") {
        record.check = Check::Passed;
    } else if (value == "Prüfung abgebrochen") {
        record.check = Check::Broken;
    } else if (value.rfind(differences, 0) == 0) {
        const std::string count =
            value.substr(differences.size(), value.find(' ', differences.size()) - differences.size());
        record.check = Check::Differences;
        // One to four digits keep stoi in range; any other count gives 0. A value matching no form
        // leaves check unchanged.
        record.differences =
            isDigits(count, 0, count.size()) && !count.empty() && count.size() <= 4 ? std::stoi(count) : 0;
    }
}

} // namespace

// The fields of a description into the record; fields it lacks keep their value.
void describe(const std::string& text, HistoryRecord& record)
{
    forEachField(text, [&record](const std::string& key, const std::string& value) {
        if (key == "Vorgang") {
            describeTransfer(value, record);
        } else if (key == "Gesendet") {
            describeSent(value, record);
        } else if (key == "Prüfung") {
            describeCheck(value, record);
        } else if (key == "Modell") {
            const Variant* variant = variantNamed(value);
            record.model8a = variant ? std::optional<bool>(variant->model8a) : std::nullopt;
        } else if (key == "Koppelfeldplatine") {
            record.board = value == "ja";
        } else if (key == "Option FMS") {
            record.fms = value == "ja";
        } else if (key == "Version") {
            record.versionText = value;
        } else if (key == "Port") {
            record.port = value;
        }
    });
    // What a later field left without meaning.
    if (!record.changesOnly)
        record.changed.clear();
    // A later Prüfung line of another kind would otherwise leave a stale count.
    if (record.check != Check::Differences)
        record.differences = 0;
}

std::optional<ParsedName> parseName(const std::string& name)
{
    const std::string suffix = configSuffix;
    // At least 20 characters must precede the suffix: the 19-character stamp and its '_'.
    if (name.size() < 20 + suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // yyyy-MM-dd_HH-mm-ss
    static const char pattern[] = "dddd-dd-dd_dd-dd-dd";
    // sizeof includes the terminating zero, so i covers the 19 pattern characters; 'd' requires a
    // digit, anything else an exact match.
    for (size_t i = 0; i + 1 < sizeof pattern; ++i)
        if (pattern[i] == 'd' ? !isDigits(name, i, 1) : name[i] != pattern[i])
            return std::nullopt;
    if (name[19] != '_')
        return std::nullopt;
    ParsedName parsed;
    parsed.stem = name.substr(0, name.size() - suffix.size());
    parsed.stamp = name.substr(0, 19);
    // An empty rest gives one empty part, which no transfer word matches.
    std::string rest = name.substr(20, name.size() - 20 - suffix.size());
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t end = rest.find('_', start);
        parts.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (parts[0] == nameWord(Transfer::Read))
        parsed.record.transfer = Transfer::Read;
    else if (parts[0] == nameWord(Transfer::Sent))
        parsed.record.transfer = Transfer::Sent;
    else if (parts[0] == nameWord(Transfer::SendBroken))
        parsed.record.transfer = Transfer::SendBroken;
    else
        return std::nullopt;
    size_t next = 1;
    if (const Variant* variant = next < parts.size() ? variantNamed(parts[next]) : nullptr) {
        parsed.record.model8a = variant->model8a;
        ++next;
    }
    // An optional number of one to six digits follows, within stoi's range: "..._gesendet_8a_2"
    // gives number 2 when "8a" names a variant.
    if (next < parts.size() && isDigits(parts[next], 0, parts[next].size()) && parts[next].size() <= 6
        && !parts[next].empty())
        parsed.number = std::stoi(parts[next++]);
    // Any part left over rejects the name.
    if (next != parts.size())
        return std::nullopt;
    return parsed;
}

// Plain substring positions without checks, so the stamp must be one parseName accepted:
// "2026-12-13_14-03-27" gives "13.12.2026 14:03:27".
std::string displayTime(const std::string& stamp)
{
    // yyyy-MM-dd_HH-mm-ss as dd.MM.yyyy HH:mm:ss
    return stamp.substr(8, 2) + "." + stamp.substr(5, 2) + "." + stamp.substr(0, 4) + " " + stamp.substr(11, 2) + ":"
           + stamp.substr(14, 2) + ":" + stamp.substr(17, 2);
}

std::string isoTime(const std::string& stamp, const std::string& description)
{
    // yyyy-MM-dd_HH-mm-ss as yyyy-MM-ddTHH:mm:ss
    const std::string date = stamp.substr(0, 10);
    const std::string time = stamp.substr(11, 2) + ":" + stamp.substr(14, 2) + ":" + stamp.substr(17, 2);
    std::string offset;
    // An offset is taken only from a 26-character Zeit value whose date and time equal the
    // stamp's; otherwise the result is local time alone, "2026-12-13T14:03:27".
    forEachField(description, [&](const std::string& key, const std::string& value) {
        // "2026-12-13 14:03:27 +01:00"
        if (key == "Zeit" && value.size() == 26 && value.compare(0, 20, date + " " + time + " ") == 0
            && (value[20] == '+' || value[20] == '-') && isDigits(value, 21, 2) && value[23] == ':'
            && isDigits(value, 24, 2))
            offset = value.substr(20);
    });
    return date + "T" + time + offset;
}

} // namespace model::detail
