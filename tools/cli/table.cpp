/*
 * Measures text in UTF-8 characters and lays rows out in columns, each padded to the widest cell
 * in it.
 */
#include "table.h"

#include <algorithm>

namespace cli {

size_t columns(const std::string& text)
{
    // Counts the bytes that are not continuation bytes: "Tür" is 4 bytes and 3 columns.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string tableText(const std::vector<std::vector<std::string>>& rows, bool firstRightAligned)
{
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        // Rows may differ in length; widths grows to the longest row, and a column's width covers
        // only the rows that have it.
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], columns(row[c]));
    }
    std::string out;
    for (const auto& row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const std::string padding(widths[c] - columns(row[c]), ' ');
            if (c > 0)
                out += "  ";
            if (c == 0 && firstRightAligned)
                out += padding + row[c];
            else
                out += row[c] + (c + 1 < row.size() ? padding : "");
        }
        out += "\n";
    }
    return out;
}

} // namespace cli
