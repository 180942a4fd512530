/*
 * Turns decoded sections into rows and plain text, and compares two decodings. rows() walks a
 * section's lines, emits a page row or a group row whenever the page or group changes, and folds
 * consecutive circuit check boxes into one row; showText lays those rows out in fixed-width
 * columns with dot leaders. settingChanges matches the lines of two decodings by their feature,
 * page, group and control path and keeps those whose values differ, which changeText and changes
 * render as "path: old → new".
 */
#include "report/text.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>

namespace report {

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "›" counts as one column
// although it is three bytes.
size_t columns(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Words into lines of at most room columns.
std::vector<std::string> wrap(const std::string& text, size_t room)
{
    // Starts with one empty line so that an empty text still yields one line; a word longer than
    // room gets a line of its own and is never split.
    std::vector<std::string> lines(1);
    for (const std::string& w : words(text)) {
        if (!lines.back().empty() && columns(lines.back()) + 1 + columns(w) > room)
            lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + w;
    }
    return lines;
}

// The name wrapped to the columns before the values, dot leaders, the value
// from the value column on (wrapped there too).
void putValue(std::string& out, size_t indent, const std::string& name, const std::string& value, size_t width)
{
    // Values start at two thirds of the width: at width 78 the value column is 52, and names wrap
    // at 52 - indent - 2 columns.
    const size_t valueColumn = width * 2 / 3;
    const std::vector<std::string> names = wrap(name, valueColumn - indent - 2);
    for (size_t i = 0; i + 1 < names.size(); ++i)
        out += std::string(indent, ' ') + names[i] + "\n";
    std::string text = std::string(indent, ' ') + names.back() + " ";
    // Dots fill up to one column before the value column, and the blank added next puts the value
    // exactly at that column; a name already reaching it gets no dots.
    while (columns(text) < valueColumn - 1)
        text += '.';
    const std::vector<std::string> values = wrap(value, width - valueColumn);
    out += text + " " + values.front() + "\n";
    for (size_t i = 1; i < values.size(); ++i)
        out += std::string(valueColumn, ' ') + values[i] + "\n";
}

// "Kreis 3" -> 3, else 0.
int circuitNumber(const std::string& control)
{
    // Only "Kreis " followed by a single digit from 1 to 8 counts; "Kreis 9" and "Kreis 10" give
    // 0.
    return control.size() == 7 && control.compare(0, 6, "Kreis ") == 0 && control[6] >= '1' && control[6] <= '8'
               ? control[6] - '0'
               : 0;
}

// Check boxes of consecutive circuits in one group read better as one line:
// "Kreis 1-8 ..... an: 1, 3, 5".
size_t circuitRun(const std::vector<Line>& lines, size_t i)
{
    size_t end = i;
    // The run grows while each line's circuit number equals the first one's plus its offset, the
    // first line is a circuit at all, and page, group and an/aus value match; Kreis 2, Kreis 3,
    // Kreis 5 gives a run of 2, and a first line that is no circuit gives 0.
    while (end < lines.size() && circuitNumber(lines[end].control) == circuitNumber(lines[i].control) + int(end - i)
           && circuitNumber(lines[i].control) && lines[end].page == lines[i].page && lines[end].group == lines[i].group
           && (lines[end].value == "an" || lines[end].value == "aus"))
        ++end;
    return end - i;
}

std::string circuitSummary(const std::vector<Line>& lines, size_t i, size_t count)
{
    std::string on;
    for (size_t k = i; k < i + count; ++k)
        if (lines[k].value == "an")
            on += (on.empty() ? "" : ", ") + lines[k].control.substr(6);
    // Each number is one digit, so all count circuits on give count digits plus count-1
    // two-character separators, 3*count-2; e.g. four on gives "1, 2, 3, 4", 10 characters.
    return on.empty() ? "alle aus" : on.size() == 3 * count - 2 ? "alle an" : "an: " + on;
}

// What a line shows for a value that the other side has and this side does not.
const char* const noValue = "—";

std::string path(const Change& change)
{
    // An empty page or group is left out, so a line with neither reads "feature › control".
    std::string p = change.feature;
    for (const std::string* part : {&change.page, &change.group})
        if (!part->empty())
            p += separator + *part;
    return p + separator + change.control;
}

} // namespace

std::string controlName(const Line& line)
{
    return line.control.empty() ? "Auswahl" : line.control;
}

std::vector<Row> rows(const Section& section)
{
    std::vector<Row> out;
    const std::vector<Line>& lines = section.lines;
    // "\x01" is never a page or group name, so the first line always opens a new page and group
    // even when both are empty; a page change also resets the group so it is repeated under the
    // new page.
    std::string page = "\x01", group = "\x01";
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.page != page) {
            page = line.page;
            group = "\x01";
            if (!page.empty())
                out.push_back({Row::Page, 0, page, {}});
        }
        // Lines under a page sit one level deeper, and lines inside a group one level more.
        const int base = page.empty() ? 0 : 1;
        if (line.group != group) {
            group = line.group;
            if (!group.empty())
                out.push_back({Row::Group, base, group, {}});
        }
        const int level = group.empty() ? base : base + 1;
        if (const size_t run = circuitRun(lines, i); run > 1) {
            // The row is named from the first control to the last number, e.g. "Kreis 1-8"; i then
            // skips the folded lines.
            out.push_back({Row::Value, level, line.control + "-" + lines[i + run - 1].control.substr(6),
                           circuitSummary(lines, i, run)});
            i += run - 1;
        } else {
            out.push_back({Row::Value, level, controlName(line), line.value});
        }
    }
    return out;
}

std::string showText(const std::vector<Section>& sections, size_t width)
{
    std::string out;
    for (const Section& section : sections) {
        out += (out.empty() ? "" : "\n") + section.heading + "\n";
        for (const Row& row : rows(section)) {
            // Two columns of base indent plus two per level.
            const size_t indent = 2 + 2 * row.level;
            if (row.kind == Row::Page)
                out += std::string(indent, ' ') + "[" + row.name + "]\n";
            else if (row.kind == Row::Group)
                for (const std::string& part : wrap(row.name, width - indent))
                    out += std::string(indent, ' ') + part + "\n";
            else
                putValue(out, indent, row.name, row.value, width);
        }
    }
    return out;
}

std::vector<Change> settingChanges(const std::vector<Section>& before, const std::vector<Section>& after)
{
    // Lines are matched by their path; a path that occurs twice is told apart by its count.
    std::vector<Change> all;
    std::map<std::string, size_t> index;
    auto collect = [&](const std::vector<Section>& sections, bool first) {
        std::map<std::string, int> seen;
        for (const Section& section : sections)
            for (const Line& line : section.lines) {
                Change change{section.heading, line.page, line.group, controlName(line), {}, {}};
                // The second line with the same path becomes "control (2)", the third "control
                // (3)"; seen restarts for each side, so both decodings number their repeats alike.
                if (int n = seen[path(change)]++)
                    change.control += " (" + std::to_string(n + 1) + ")";
                // Paths keep the order of the before side; a path found only on the after side is
                // appended, and a side lacking a path leaves its value empty.
                const auto [at, added] = index.try_emplace(path(change), all.size());
                if (added)
                    all.push_back(change);
                (first ? all[at->second].before : all[at->second].after) = line.value;
            }
    };
    collect(before, true);
    collect(after, false);
    // A control may show "—" itself: that and no value at all read the same.
    std::vector<Change> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](const Change& change) {
        return change.before.value_or(noValue) != change.after.value_or(noValue);
    });
    return out;
}

std::string changeText(const Change& change)
{
    return path(change) + ": " + change.before.value_or(noValue) + " → " + change.after.value_or(noValue);
}

std::vector<std::string> changes(const std::vector<Section>& before, const std::vector<Section>& after)
{
    std::vector<std::string> out;
    for (const Change& change : settingChanges(before, after))
        out.push_back(changeText(change));
    return out;
}

} // namespace report
