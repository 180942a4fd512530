#pragma once
// The decoded configuration as text: for a terminal of 80 columns, and as the
// differences between two configurations.

#include "report/decoded.h"

#include <string>
#include <vector>

namespace report {

// One feature after another: headings, pages and groups indented, each value
// at one column with dot leaders.
std::string showText(const std::vector<Section>& sections, size_t width = 80);

// "Feature › Page › Group › Control: old → new" for every value that differs;
// a value shown on one side only is "—" on the other.
std::vector<std::string> changes(const std::vector<Section>& before, const std::vector<Section>& after);

// What a line is called in a path: its control, else "Auswahl" (a radio group without a label).
std::string controlName(const Line& line);

} // namespace report
