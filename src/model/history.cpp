#include "model/history.h"

#include "model/codecs.h"
#include "model/config_file.h"
#include "model/register.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace model {

namespace {

const char* const configSuffix = ".rkx4a8a";
const char* const descriptionSuffix = ".txt";
const char* const lineEnd = "\r\n";
// A description is a few hundred bytes; a larger file is not ours.
constexpr std::streamsize maxDescriptionSize = 16 * 1024;

// Paths in UTF-8 on every platform, also where the system's own encoding is another.
std::filesystem::path utf8Path(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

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

std::string description(const HistoryRecord& record, const QDateTime& time)
{
    const std::string model = record.model8a ? (*record.model8a ? "8a" : "4a") : "unbekannt";
    std::string out = "Zarvo BOS 4a/8a Programmiersoftware, Verlaufseintrag";
    out += lineEnd;
    auto field = [&out](const char* key, const std::string& value) {
        out += std::string(key) + ": " + escaped(value) + lineEnd;
    };
    const int offset = time.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    field("Zeit", (time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + zone).toStdString());
    field("Vorgang", transferText(record));
    field("Modell", model);
    field("Koppelfeldplatine", yesNo(record.board));
    field("Option FMS", yesNo(record.fms));
    field("Version", record.versionText);
    field("Port", record.port);
    return out;
}

// The fields of a description into the record; fields it lacks keep their value.
void describe(const std::string& text, HistoryRecord& record)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t colon = line.find(": ");
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        const std::string value = unescaped(line.substr(colon + 2));
        const std::string brokenAt = "gesendet, abgebrochen bei Register ";
        if (key == "Vorgang" && value == "gelesen") {
            record.transfer = Transfer::Read;
        } else if (key == "Vorgang" && value == "gesendet") {
            record.transfer = Transfer::Sent;
        } else if (key == "Vorgang" && value.rfind(brokenAt, 0) == 0) {
            record.transfer = Transfer::SendBroken;
            const std::string number = value.substr(brokenAt.size());
            record.brokenAt = number.size() == 3 && isHexText(number) ? hexToInt(number) : -1;
        } else if (key == "Vorgang" && value.rfind("gesendet, abgebrochen", 0) == 0) {
            record.transfer = Transfer::SendBroken;
            record.brokenAt = -1;
        } else if (key == "Modell") {
            record.model8a = value == "8a"   ? std::optional<bool>(true)
                             : value == "4a" ? std::optional<bool>(false)
                                             : std::nullopt;
        } else if (key == "Koppelfeldplatine") {
            record.board = value == "ja";
        } else if (key == "Option FMS") {
            record.fms = value == "ja";
        } else if (key == "Version") {
            record.versionText = value;
        } else if (key == "Port") {
            record.port = value;
        }
    }
}

bool isDigits(const std::string& text, size_t from, size_t count)
{
    return from + count <= text.size()
           && std::all_of(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(from + count),
                          [](char c) { return c >= '0' && c <= '9'; });
}

// What a name says: "2026-12-13_14-03-27_gelesen_8a_2.rkx4a8a".
struct ParsedName {
    std::string stem;  // the name without ".rkx4a8a"
    std::string stamp; // "2026-12-13_14-03-27"
    int number = 1;    // 1, or the suffix that kept the name unique
    HistoryRecord record;
};

std::optional<ParsedName> parseName(const std::string& name)
{
    const std::string suffix = configSuffix;
    if (name.size() < 20 + suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    // yyyy-MM-dd_HH-mm-ss
    static const char pattern[] = "dddd-dd-dd_dd-dd-dd";
    for (size_t i = 0; i + 1 < sizeof pattern; ++i)
        if (pattern[i] == 'd' ? !isDigits(name, i, 1) : name[i] != pattern[i])
            return std::nullopt;
    if (name[19] != '_')
        return std::nullopt;
    ParsedName parsed;
    parsed.stem = name.substr(0, name.size() - suffix.size());
    parsed.stamp = name.substr(0, 19);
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
    if (next < parts.size() && (parts[next] == "4a" || parts[next] == "8a"))
        parsed.record.model8a = parts[next++] == "8a";
    if (next < parts.size() && isDigits(parts[next], 0, parts[next].size()) && parts[next].size() <= 6
        && !parts[next].empty())
        parsed.number = std::stoi(parts[next++]);
    if (next != parts.size())
        return std::nullopt;
    return parsed;
}

std::string displayTime(const std::string& stamp)
{
    // yyyy-MM-dd_HH-mm-ss as dd.MM.yyyy HH:mm:ss
    return stamp.substr(8, 2) + "." + stamp.substr(5, 2) + "." + stamp.substr(0, 4) + " " + stamp.substr(11, 2) + ":"
           + stamp.substr(14, 2) + ":" + stamp.substr(17, 2);
}

std::string withReason(const std::string& what, const QFileDevice& file)
{
    return what + " (" + file.errorString().toStdString() + ")";
}

// Written in full or not at all.
std::string writeAtomically(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full) shows in write().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return withReason("Die Datei " + QDir::toNativeSeparators(path).toStdString() + " kann nicht angelegt werden",
                          file);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return withReason("Die Datei " + QDir::toNativeSeparators(path).toStdString()
                              + " kann nicht geschrieben werden (Datenträger voll?)",
                          file);
    if (!file.commit())
        return withReason(
            "Die Datei " + QDir::toNativeSeparators(path).toStdString() + " kann nicht gespeichert werden", file);
    return {};
}

// Takes the first free name of that second: its description file is created
// exclusively, so two programs writing at once never get the same name.
std::optional<QString> reserveStem(const QDir& dir, const QString& base, std::string& error)
{
    constexpr int attempts = 100000;
    for (int n = 1; n <= attempts; ++n) {
        const QString stem = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
        const QString config = dir.filePath(stem + QString::fromLatin1(configSuffix));
        const QString text = dir.filePath(stem + QString::fromLatin1(descriptionSuffix));
        if (QFile::exists(config) || QFile::exists(text))
            continue;
        QFile reserved(text);
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return stem;
        if (!QFile::exists(text)) { // not taken by another program: the folder refuses
            error = withReason(
                "Die Datei " + QDir::toNativeSeparators(text).toStdString() + " kann nicht angelegt werden", reserved);
            return std::nullopt;
        }
    }
    error = "Kein freier Dateiname";
    return std::nullopt;
}

} // namespace

std::string defaultHistoryFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir(base).filePath(QString::fromLatin1(historyFolderName))).toStdString();
}

std::string entryTime(std::chrono::system_clock::time_point when)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
}

std::string transferText(const HistoryRecord& record)
{
    switch (record.transfer) {
    case Transfer::Read:
        return "gelesen";
    case Transfer::Sent:
        return "gesendet";
    case Transfer::SendBroken:
        if (record.brokenAt < 0)
            return "gesendet, abgebrochen beim Abschluss";
        return "gesendet, abgebrochen bei Register " + hexText(record.brokenAt, 3);
    }
    return {};
}

std::string modelText(const HistoryRecord& record)
{
    std::string out = record.model8a ? (*record.model8a ? "8a" : "4a") : "Modell unbekannt";
    if (record.board)
        out += ", Koppelfeldplatine";
    if (record.fms)
        out += ", Option FMS";
    return out;
}

std::string versionLine(const HistoryRecord& record, bool allLines)
{
    std::string out;
    size_t start = 0;
    const std::string& text = record.versionText;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        line.erase(0, line.find_first_not_of(" \r"));
        line.erase(line.find_last_not_of(" \r") + 1);
        if (!line.empty())
            out += (out.empty() ? "" : ", ") + line;
        if (end == std::string::npos || (!allLines && !out.empty()))
            break;
        start = end + 1;
    }
    return out.empty() ? "—" : out;
}

bool makeHistoryFolder(const std::string& folder)
{
    return !folder.empty() && QDir(QString::fromStdString(folder)).mkpath(QStringLiteral("."));
}

KeepOutcome keepEntry(const std::string& folder, const Register& image, const HistoryRecord& record,
                      std::chrono::system_clock::time_point when)
{
    if (folder.empty())
        return {{}, "Kein Ordner für den Verlauf"};
    const QDir dir(QString::fromStdString(folder));
    if (!dir.mkpath(QStringLiteral(".")))
        return {{}, "Der Ordner kann nicht angelegt werden"};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    QString base =
        time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + QString::fromLatin1(nameWord(record.transfer));
    if (record.model8a)
        base += QString::fromLatin1(*record.model8a ? "_8a" : "_4a");

    KeepOutcome outcome;
    const std::optional<QString> stem = reserveStem(dir, base, outcome.error);
    if (!stem)
        return outcome;
    const QString text = dir.filePath(*stem + QString::fromLatin1(descriptionSuffix));
    const QString config = dir.filePath(*stem + QString::fromLatin1(configSuffix));
    Register copy = image; // formatConfig upper-cases the texts it writes
    outcome.error = writeAtomically(text, description(record, time));
    if (outcome.error.empty())
        outcome.error = writeAtomically(config, formatConfig(copy));
    if (!outcome.error.empty()) {
        // Our own name reservation: without its configuration file it is no entry.
        QFile::remove(text);
        return outcome;
    }
    outcome.path = QDir::toNativeSeparators(config).toStdString();
    return outcome;
}

std::vector<HistoryEntry> listHistory(const std::string& folder)
{
    // The standard library's directory walk: it needs no file's details but its
    // name, so ten thousand entries list in a few milliseconds.
    std::vector<HistoryEntry> entries;
    const std::filesystem::path dir = utf8Path(folder);
    std::error_code error;
    std::filesystem::directory_iterator walk(dir, error);
    if (folder.empty() || error)
        return entries;
    std::vector<ParsedName> found;
    for (const std::filesystem::directory_entry& file : walk)
        if (std::optional<ParsedName> parsed = parseName(utf8(file.path().filename())))
            found.push_back(std::move(*parsed));
    std::sort(found.begin(), found.end(), [](const ParsedName& a, const ParsedName& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    entries.reserve(found.size());
    for (const ParsedName& parsed : found) {
        HistoryEntry entry;
        entry.path = utf8(dir / utf8Path(parsed.stem + configSuffix));
        entry.time = displayTime(parsed.stamp);
        entry.record = parsed.record;
        std::ifstream text(dir / utf8Path(parsed.stem + descriptionSuffix), std::ios::binary);
        if (text) {
            std::string bytes(maxDescriptionSize, '\0');
            text.read(bytes.data(), maxDescriptionSize);
            bytes.resize(static_cast<size_t>(text.gcount()));
            describe(bytes, entry.record);
        } else {
            // Without its description the header still tells the options.
            Register image;
            if (readConfigFileQuietly(image, entry.path)) {
                entry.record.board = image.board;
                entry.record.fms = image.fms;
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool readEntry(const HistoryEntry& entry, Register& image)
{
    if (!readConfigFileQuietly(image, entry.path))
        return false;
    image.model8a = entry.record.model8a.value_or(true) || image.board;
    return true;
}

} // namespace model
