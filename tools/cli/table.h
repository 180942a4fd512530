#pragma once
// Columns of text for the terminal, each as wide as its widest cell.

#include <string>
#include <vector>

namespace cli {

// Characters, not bytes: cells hold umlauts and dashes.
size_t columns(const std::string& text);

// The rows with two spaces between columns; the first column right-aligned
// when asked (numbers), the last one not padded. Each row ends with a line end.
std::string tableText(const std::vector<std::vector<std::string>>& rows, bool firstRightAligned = false);

} // namespace cli
