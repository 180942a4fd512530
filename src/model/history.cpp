/*
 * Keeps and lists the history entries on disk. keepEntry names a new entry from the transfer's
 * local time, reserves that name by creating its description file exclusively, then writes the
 * description and the configuration file through QSaveFile, removing the reservation if either
 * write fails. listHistory walks the folder with std::filesystem, turns each recognised
 * configuration file name into an entry through detail::parseName, sorts the entries newest first
 * and fills each in from its description or, lacking one, from the file's header. entryOf,
 * modelOfFile and readEntry build on that listing to tie a file back to its entry, and the text
 * helpers render records for display.
 */
#include "model/history.h"

#include "model/codecs.h"
#include "model/config_file.h"
#include "model/history_format.h"
#include "model/register.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace model {

namespace {

using detail::configSuffix;
using detail::descriptionSuffix;

// A description is a few hundred bytes; a larger file is not ours.
constexpr std::streamsize maxDescriptionSize = std::streamsize{16} * 1024;

// Paths in UTF-8 on every platform, also where the system's own encoding is another.
std::filesystem::path utf8Path(const std::string& text)
{
    // The bytes are copied unchanged into a u8string, which std::filesystem::path reads as UTF-8;
    // utf8 below copies them back out, so a name survives the round trip.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// "2026-12-13 14:03:27 +01:00"
std::string zonedTime(const QDateTime& time)
{
    // offsetFromUtc is in seconds, and whole minutes keep half-hour zones: 3600 s gives 60 and
    // "+01:00", -5400 s gives -90 and "-01:30", with the sign first and the absolute value split
    // into hours and minutes.
    const int offset = time.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + zone).toStdString();
}

KeepOutcome failed(KeepOutcome::Failure failure, const QString& path, const QFileDevice& file)
{
    return {failure, {}, QDir::toNativeSeparators(path).toStdString(), file.errorString().toStdString()};
}

// Written in full or not at all.
KeepOutcome writeAtomically(const QString& path, const std::string& bytes)
{
    // QSaveFile writes into a temporary file that only commit() puts in place; returning before
    // commit lets the object discard the temporary, so the target is left as it was.
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full) shows in write().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(KeepOutcome::Failure::FileNotCreated, path, file);
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return failed(KeepOutcome::Failure::FileNotWritten, path, file);
    if (!file.commit())
        return failed(KeepOutcome::Failure::FileNotSaved, path, file);
    return {};
}

// Takes the first free name "BASE", "BASE_2", ...: the file of the name and
// `reserved` is created exclusively, so two programs writing at once never get
// the same name; `besides` (or nullptr) is a file of the name that must not exist either.
std::optional<QString> reserveStem(const QDir& dir, const QString& base, const char* reserved, const char* besides,
                                   KeepOutcome& outcome)
{
    // n = 1 tries BASE itself and later tries add "_n", giving "BASE", "BASE_2", "BASE_3"; after
    // 100000 names the outcome is NoFreeName.
    constexpr int attempts = 100000;
    for (int n = 1; n <= attempts; ++n) {
        const QString stem = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
        const QString text = dir.filePath(stem + QString::fromLatin1(reserved));
        // This check only skips names already in use; NewOnly below is what makes the claim
        // exclusive.
        if (QFile::exists(text) || (besides && QFile::exists(dir.filePath(stem + QString::fromLatin1(besides)))))
            continue;
        QFile file(text);
        // NewOnly fails when the file exists, so of two programs racing for one stem only one
        // opens it; the empty file stays behind as the reservation.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return stem;
        // If the open failed but the file now exists, another program took the name and the next
        // number is tried.
        if (!QFile::exists(text)) { // not taken by another program: the folder refuses
            outcome = failed(KeepOutcome::Failure::FileNotCreated, text, file);
            return std::nullopt;
        }
    }
    outcome = {KeepOutcome::Failure::NoFreeName};
    return std::nullopt;
}

// Reads the entry's description; without one, the options come from its header.
void describeEntry(HistoryEntry& entry, const std::string& stamp)
{
    // The description shares the configuration file's stem; only the suffix differs.
    std::filesystem::path text = utf8Path(entry.path);
    text.replace_extension(descriptionSuffix);
    std::ifstream in(text, std::ios::binary);
    if (in) {
        // At most maxDescriptionSize bytes are read and gcount trims the buffer to what arrived,
        // so an oversized file yields only its first 16 KiB.
        std::string bytes(maxDescriptionSize, '\0');
        in.read(bytes.data(), maxDescriptionSize);
        bytes.resize(static_cast<size_t>(in.gcount()));
        // Fields the description holds override what parseName took from the file name; fields it
        // lacks keep the name's values.
        detail::describe(bytes, entry.record);
        entry.isoTime = detail::isoTime(stamp, bytes);
        return;
    }
    entry.isoTime = detail::isoTime(stamp);
    // Without its description the header still tells the options.
    Register image;
    // Only board and fms come from the header, and only when reading it succeeds; model and
    // transfer stay as the name gave them.
    if (readConfigFile(image, entry.path).value) {
        entry.record.board = image.board;
        entry.record.fms = image.fms;
    }
}

} // namespace

std::string nativePath(const std::string& path)
{
    return QDir::toNativeSeparators(QString::fromStdString(path)).toStdString();
}

std::string defaultHistoryFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty result is reported by keepEntry as NoFolder and treated by listHistory as an empty
    // history.
    if (base.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir(base).filePath(QString::fromLatin1(historyFolderName))).toStdString();
}

std::string entryTime(std::chrono::system_clock::time_point when)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
}

std::string checkText(const HistoryRecord& record)
{
    switch (record.check) {
    case Check::Unknown:
        return {};
    case Check::NotChecked:
        return "nicht geprüft";
    case Check::Passed:
        return "geprüft";
    case Check::Differences:
        // Singular only for exactly one: 1 gives "Prüfung: 1 Abweichung", 2 gives "Prüfung: 2
        // Abweichungen"; describeCheck parses these texts back.
        return "Prüfung: " + std::to_string(record.differences)
               + (record.differences == 1 ? " Abweichung" : " Abweichungen");
    case Check::Broken:
        return "Prüfung abgebrochen";
    }
    return {};
}

std::string transferText(const HistoryRecord& record)
{
    if (record.transfer == Transfer::Read)
        return "gelesen";
    const std::string sent = record.changesOnly ? "gesendet (Änderungen)" : "gesendet";
    // A broken send never shows its check; a negative brokenAt means the closing command failed,
    // otherwise the register follows as three hexadecimal digits.
    if (record.transfer == Transfer::SendBroken)
        return sent
               + (record.brokenAt < 0 ? ", abgebrochen beim Abschluss"
                                      : ", abgebrochen bei Register " + hexText(record.brokenAt, 3));
    const std::string check = checkText(record);
    return check.empty() ? sent : sent + ", " + check;
}

std::string modelText(const HistoryRecord& record)
{
    std::string out = record.variant() ? record.variant()->name : "Modell unbekannt";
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
    // "<=" lets an empty text pass once; a text ending in a line feed gets a last empty line,
    // after which end is npos and the loop breaks.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A line holding only spaces and carriage returns ends up empty: find_last_not_of then
        // gives npos, and npos + 1 is 0.
        line.erase(0, line.find_first_not_of(" \r"));
        line.erase(line.find_last_not_of(" \r") + 1);
        if (!line.empty())
            out += (out.empty() ? "" : ", ") + line;
        // Without allLines the first non-empty line ends the search: "  V1\r\n  FMS\n" gives "V1",
        // with allLines "V1, FMS".
        if (end == std::string::npos || (!allLines && !out.empty()))
            break;
        start = end + 1;
    }
    return out.empty() ? "—" : out;
}

bool makeHistoryFolder(const std::string& folder)
{
    // mkpath(".") creates the folder and any missing parents, and succeeds when it exists already.
    return !folder.empty() && QDir(QString::fromStdString(folder)).mkpath(QStringLiteral("."));
}

std::string KeepOutcome::text() const
{
    const std::string because = " (" + reason + ")";
    switch (failure) {
    case Failure::None:
        return {};
    case Failure::NoFolder:
        return "Kein Ordner für den Verlauf";
    case Failure::FolderNotMade:
        return "Der Ordner kann nicht angelegt werden";
    case Failure::FileNotCreated:
        return "Die Datei " + file + " kann nicht angelegt werden" + because;
    case Failure::FileNotWritten:
        return "Die Datei " + file + " kann nicht geschrieben werden (Datenträger voll?)" + because;
    case Failure::FileNotSaved:
        return "Die Datei " + file + " kann nicht gespeichert werden" + because;
    case Failure::NoFreeName:
        return "Kein freier Dateiname";
    }
    return {};
}

KeepOutcome keepEntry(const std::string& folder, const Register& image, const HistoryRecord& record,
                      std::chrono::system_clock::time_point when)
{
    if (folder.empty())
        return {KeepOutcome::Failure::NoFolder};
    const QDir dir(QString::fromStdString(folder));
    if (!dir.mkpath(QStringLiteral(".")))
        return {KeepOutcome::Failure::FolderNotMade};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    // Local time to the second, the transfer word and, when the model is known, the variant name;
    // parseName reads exactly these parts back.
    QString base =
        time.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + QString::fromLatin1(detail::nameWord(record.transfer));
    if (const Variant* variant = record.variant())
        base += QLatin1Char('_') + QString::fromLatin1(variant->name);

    KeepOutcome outcome;
    // The description file is the reservation, and an existing configuration file of the stem also
    // counts as taken, so no file of an older entry is reused.
    const std::optional<QString> stem = reserveStem(dir, base, descriptionSuffix, configSuffix, outcome);
    if (!stem)
        return outcome;
    const QString text = dir.filePath(*stem + QString::fromLatin1(descriptionSuffix));
    const QString config = dir.filePath(*stem + QString::fromLatin1(configSuffix));
    // The description replaces the empty reservation first and the configuration file comes last;
    // listHistory finds entries only by their configuration file name, so a half-written entry is
    // never listed.
    outcome = writeAtomically(text, detail::descriptionText(record, zonedTime(time)));
    if (outcome.ok())
        outcome = writeAtomically(config, formatConfig(image));
    if (!outcome.ok()) {
        // Our own name reservation: without its configuration file it is no entry.
        QFile::remove(text);
        return outcome;
    }
    outcome.path = QDir::toNativeSeparators(config).toStdString();
    return outcome;
}

KeepOutcome reserveConfigFile(const std::string& folder, const std::string& base)
{
    const QDir dir(QString::fromStdString(folder));
    KeepOutcome outcome;
    // The configuration file itself is the reservation; on failure path stays empty and the
    // outcome carries reserveStem's failure.
    if (const std::optional<QString> stem =
            reserveStem(dir, QString::fromStdString(base), configSuffix, nullptr, outcome))
        outcome.path = QDir::toNativeSeparators(dir.filePath(*stem + QString::fromLatin1(configSuffix))).toStdString();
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
    std::vector<detail::ParsedName> found;
    // Only names are parsed; description files and any name parseName rejects are passed over.
    for (const std::filesystem::directory_entry& file : walk)
        if (std::optional<detail::ParsedName> parsed = detail::parseName(utf8(file.path().filename())))
            found.push_back(std::move(*parsed));
    // Stamps are fixed-width digits, so string comparison orders them by time; within one second
    // the higher number comes first, so "_3" lists before "_2".
    std::sort(found.begin(), found.end(), [](const detail::ParsedName& a, const detail::ParsedName& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    entries.reserve(found.size());
    for (const detail::ParsedName& parsed : found) {
        HistoryEntry entry;
        entry.path = utf8(dir / utf8Path(parsed.stem + configSuffix));
        entry.time = detail::displayTime(parsed.stamp);
        entry.record = parsed.record;
        describeEntry(entry, parsed.stamp);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<HistoryEntry> entryOf(const std::string& path)
{
    const QFileInfo file(QString::fromStdString(path));
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    // The whole parent folder is listed and canonical paths are compared, so a relative path or a
    // link to the file still finds its entry; a file that is no entry gives nullopt.
    for (HistoryEntry& entry : listHistory(file.absolutePath().toStdString()))
        if (QFileInfo(QString::fromStdString(entry.path)).canonicalFilePath() == canonical)
            return std::move(entry);
    return std::nullopt;
}

std::optional<bool> modelOfFile(const std::string& path, const Register& image)
{
    // The switching-matrix board means 8a, so the folder is not listed at all.
    if (image.board)
        return true;
    if (std::optional<HistoryEntry> entry = entryOf(path))
        return entry->record.model8a;
    return std::nullopt;
}

bool inFolder(const std::string& path, const std::string& folder)
{
    // A folder or parent that does not exist canonicalises to empty and never matches.
    const QString dir = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
    const QString parent = QFileInfo(QString::fromStdString(path)).absoluteDir().canonicalPath();
    return !folder.empty() && !dir.isEmpty() && dir == parent;
}

bool readEntry(const HistoryEntry& entry, Register& image)
{
    if (!readConfigFile(image, entry.path).value)
        return false;
    // When modelForBoard gives no model, 8a is assumed.
    image.model8a = modelForBoard(image.board, entry.record.model8a).value_or(true);
    return true;
}

} // namespace model
