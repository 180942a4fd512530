#pragma once
// The decoded configuration as text: for a terminal of 80 columns, and as the
// differences between two configurations.

#include "report/decoded.h"

#include <optional>
#include <string>
#include <vector>

namespace report {

// A section as it is laid out for reading: page and group headings, and value
// rows in which a run of circuit check boxes is one row ("Kreis 1-8", "an: 1, 3").
struct Row {
    enum Kind { Page, Group, Value } kind;
    int level;         // 0 for a page, then one deeper for a group and its values
    std::string name;  // page, group path, or control
    std::string value; // for Value rows
};
std::vector<Row> rows(const Section& section);

// One feature after another: headings, pages and groups indented, each value
// at one column with dot leaders.
std::string showText(const std::vector<Section>& sections, size_t width = 80);

// A value that differs between two configurations, where the report shows it.
struct Change {
    std::string feature;                      // the section's heading
    std::string page;                         // as in Line: empty when none
    std::string group;                        // as in Line: empty when none
    std::string control;                      // controlName(); a path that occurs again adds " (2)", " (3)", ...
    std::optional<std::string> before, after; // none on the side that does not show the value
};

// Every value that differs, in the order of the report (before's lines first);
// a control that shows "—" reads the same as no value at all.
std::vector<Change> settingChanges(const std::vector<Section>& before, const std::vector<Section>& after);

// "Feature › Page › Group › Control: old → new"; a value shown on one side only is "—" on the other.
std::string changeText(const Change& change);

// changeText() of every settingChanges().
std::vector<std::string> changes(const std::vector<Section>& before, const std::vector<Section>& after);

// What a line is called in a path: its control, else "Auswahl" (a radio group without a label).
std::string controlName(const Line& line);

} // namespace report
