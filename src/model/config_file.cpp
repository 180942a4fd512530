#include "model/config_file.h"

#include "model/codecs.h"
#include "model/notice.h"
#include "model/register.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <vector>

namespace model {

namespace {

const char* const lineEnd = "\r\n";

// A configuration file has about 5 KB; anything much larger was chosen by mistake.
constexpr qint64 maxFileSize = qint64{1024} * 1024;

std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Columns 6 and 7 when they are two upper-case hexadecimal digits, else "00".
std::string valueOf(const std::string& line)
{
    if (line.size() < 7)
        return "00";
    std::string value = line.substr(5, 2);
    return isHexText(value) ? value : "00";
}

// Bytes that no configuration file holds in the lines that are read: a NUL,
// a broken UTF-8 sequence, or a line far longer than any register line.
// Such a file is something else (binary, damaged) and is refused as a whole.
bool damaged(const std::string& line)
{
    constexpr size_t longestLine = 1000;
    if (line.size() > longestLine)
        return true;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == 0)
            return true;
        // The continuation bytes a leading byte announces.
        const int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0 || (more == 1 && c < 0xC2) || i + more >= line.size() + (more == 0))
            return true;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                return true;
        i += 1 + more;
    }
    return false;
}

Noticed<bool> unreadable()
{
    return {false, {{"Datei konnte nicht gelesen werden.", Severity::Error}}};
}

std::optional<std::string> fileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // Only a plain file: opening a pipe or a device would wait or read forever.
    if (path.empty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxFileSize)
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace

std::string formatConfig(const Register& image)
{
    std::string out;
    out.reserve(std::size_t{577} * 9);
    out += image.board ? "WithKF" : "NoKF  ";
    out += image.fms ? " F" : "  ";
    out += lineEnd;
    // The FMS block is written whatever the FMS flag says.
    for (int n : registerNumbers(image.board, true)) {
        out += 'R';
        out += hexText(n, 3);
        out += ' ';
        // A line end inside a value would move every later register to its neighbour's line.
        for (char c : toUpper(image.reg(n)))
            if (c != '\r' && c != '\n')
                out += c;
        out += lineEnd;
    }
    return out;
}

void upperCaseFileTexts(Register& image)
{
    for (int n : registerNumbers(image.board, true))
        image.setReg(n, toUpper(image.reg(n)));
}

Noticed<bool> applyConfig(Register& image, const std::string& bytes)
{
    std::vector<std::string> lines = splitLines(bytes);
    if (lines.empty() || (lines[0].rfind('N', 0) != 0 && lines[0].rfind('W', 0) != 0))
        return unreadable();
    const std::string& header = lines[0];
    bool board = header[0] == 'W';
    bool fms = header.size() >= 8 && header[7] == 'F';
    std::vector<int> numbers = registerNumbers(board, fms);
    // A file cut short is refused as a whole rather than half applied.
    if (lines.size() < 1 + numbers.size()
        || std::any_of(lines.begin(), lines.begin() + 1 + static_cast<long>(numbers.size()), damaged))
        return unreadable();
    Noticed<bool> applied{true, {}};
    if (fms)
        applied.notices.push_back(
            {"Datei darf nur auf Zarvo BOS 4a/8a mit Option FMS aufgespielt werden.", Severity::Important});
    image.board = board;
    image.fms = fms;
    size_t line = 1;
    for (int n : numbers)
        image.setReg(n, valueOf(lines[line++]));
    return applied;
}

std::vector<MislabelledLine> mislabelledLines(const std::string& bytes)
{
    std::vector<MislabelledLine> out;
    std::vector<std::string> lines = splitLines(bytes);
    if (lines.empty())
        return out;
    const std::string& header = lines[0];
    const bool board = !header.empty() && header[0] == 'W';
    const bool fms = header.size() >= 8 && header[7] == 'F';
    size_t line = 1;
    for (int n : registerNumbers(board, fms)) {
        if (line >= lines.size())
            break;
        const std::string label = lines[line].substr(0, 4);
        if (toUpper(label) != "R" + hexText(n, 3))
            out.push_back({static_cast<int>(line) + 1, label, n});
        ++line;
    }
    return out;
}

Noticed<bool> writeConfigFile(const Register& image, const std::string& path)
{
    std::string bytes = formatConfig(image);
    QSaveFile file(QString::fromStdString(path));
    // Unbuffered, so that a short write (disk full) shows in write() and the old file is kept.
    bool ok = !path.empty() && file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
              && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size())
              && file.commit();
    if (!ok)
        return {false, {{"Datei konnte nicht gespeichert werden.", Severity::Error}}};
    return {true, {}};
}

Noticed<bool> readConfigFile(Register& image, const std::string& path)
{
    std::optional<std::string> bytes = fileBytes(path);
    if (!bytes)
        return unreadable();
    return applyConfig(image, *bytes);
}

} // namespace model
