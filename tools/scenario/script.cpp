/*
 * Splits scenario text into numbered lines of words, reading double-quoted words with their
 * escapes, and writes words back in that quoted form for reports. parseScript cuts the text at
 * newlines, drops a trailing carriage return, skips blank and comment lines, and passes the rest
 * to splitLine. splitLine records the first problem in the line's error instead of throwing,
 * keeping the words read so far.
 */
#include "script.h"

namespace scenario {

namespace {

Line splitLine(int number, const std::string& text)
{
    Line line;
    line.number = number;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Spaces and tabs only separate words, and any run of them counts as one gap.
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        Word word;
        // An unquoted word runs to the next space or tab and may itself hold quote characters or a
        // #.
        if (c != '"') {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                word.text += text[i++];
            line.words.push_back(std::move(word));
            continue;
        }
        word.quoted = true;
        ++i;
        bool closed = false;
        while (i < text.size()) {
            char q = text[i++];
            if (q == '"') {
                closed = true;
                break;
            }
            if (q != '\\') {
                word.text += q;
                continue;
            }
            // A backslash at the very end leaves the loop with closed still false, so it is
            // reported as a missing closing quote.
            if (i >= text.size())
                break;
            char e = text[i++];
            switch (e) {
            case 'n':
                word.text += '\n';
                break;
            case 'r':
                word.text += '\r';
                break;
            case '"':
                word.text += '"';
                break;
            case '\\':
                word.text += '\\';
                break;
            default:
                line.error = std::string("unknown escape \\") + e;
                return line;
            }
        }
        if (!closed) {
            line.error = "missing closing quote";
            return line;
        }
        // A closing quote followed directly by more text, as in "a"b, is an error rather than two
        // words.
        if (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            line.error = "a quoted word must be followed by a space";
            return line;
        }
        line.words.push_back(std::move(word));
    }
    return line;
}

} // namespace

std::vector<Line> parseScript(const std::string& text)
{
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    // The <= lets text that ends in a newline yield one last empty line; that line is skipped but
    // still counted in the numbering.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        size_t first = raw.find_first_not_of(" \t");
        // Only lines whose first non-blank character is # are comments; a # later in a line
        // belongs to a word.
        if (first != std::string::npos && raw[first] != '#')
            lines.push_back(splitLine(number, raw));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string quote(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

} // namespace scenario
