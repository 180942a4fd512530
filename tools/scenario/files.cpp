/*
 * Reads and writes working-folder files as raw bytes and splits their text into lines while
 * keeping each line's end. readBytes reports any path it cannot read as absent, and writeBytes
 * turns a failed write into a Failure.
 */
#include "files.h"

#include "interpreter.h"

#include <fstream>
#include <sstream>

namespace scenario {

std::optional<std::string> readBytes(const std::string& path)
{
    // A directory would open as a stream on some platforms, so it is refused before opening.
    if (std::filesystem::is_directory(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    // Checked after close so errors from the final flush are caught too.
    if (!out)
        throw Failure("cannot write the file " + path);
}

std::vector<std::string> splitKeepingEnds(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // An empty input yields no lines; a trailing "\n" ends the last line instead of starting an
    // empty one.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

std::string withoutEnd(const std::string& line)
{
    std::string text = line;
    // Removes "\n" and then "\r", so both "\r\n" and "\n" endings go; a lone "\r" is removed too.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

} // namespace scenario
