#include "report/decoded.h"

#include "editors/catalog.h"
#include "editors/editor.h"
#include "model/register.h"
#include "report/headless_host.h"
#include "ui/window.h"

#include <algorithm>
#include <set>

namespace report {

namespace {

bool usable(const ui::Control& c)
{
    return c.enabled && c.visible;
}

// One line of text: line breaks and runs of blanks become one blank.
std::string oneLine(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        const bool blank = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : ch;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string withoutColon(std::string text)
{
    while (!text.empty() && (text.back() == ':' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A label with a gap for a field in it ("Nachlaufzeit ...:      s   (00,0-25,5 s)"):
// the part before the gap names the field, the first word after it is its unit.
struct LabelParts {
    std::string name, unit;
};
LabelParts splitAtGap(const std::string& caption)
{
    // A range hint at the end ("... : (0,00-2,55s)") is not part of the name.
    auto name = [](std::string text) {
        text = oneLine(text);
        if (!text.empty() && text.back() == ')' && text.rfind(" (") != std::string::npos)
            text.erase(text.rfind(" ("));
        return withoutColon(text);
    };
    const size_t gap = caption.find("   ");
    if (gap == std::string::npos)
        return {name(caption), {}};
    std::string after = oneLine(caption.substr(gap));
    return {name(caption.substr(0, gap)), after.substr(0, after.find(' '))};
}

// The group boxes the control belongs to, outermost first, as its editor declared them.
std::string groupOf(const ui::Control& c)
{
    if (!c.groupBox)
        return {};
    const std::string outer = groupOf(*c.groupBox);
    return outer + (outer.empty() ? "" : separator) + withoutColon(oneLine(c.groupBox->caption));
}

// What the editor declared for a value control (editors::Editor::settingNameOf);
// nothing for a window that is no editor.
editors::Editor::SettingName declaredName(const ui::Window& window, const ui::Control& c)
{
    const auto* editor = dynamic_cast<const editors::Editor*>(&window);
    return editor ? editor->settingNameOf(c) : editors::Editor::SettingName{};
}

// The name of a value control: its own label text, else the text of the label
// declared for it.
LabelParts nameOf(const ui::Window& window, const ui::Control& c)
{
    if (!c.label.empty())
        return {c.label, {}};
    const ui::Control* label = declaredName(window, c).label;
    return label ? splitAtGap(label->caption) : LabelParts{};
}

// The short label declared after a field ("V", "s", "ms (0-1270)") is its unit.
std::string unitOf(const ui::Window& window, const ui::Control& c)
{
    const ui::Control* unit = declaredName(window, c).unit;
    if (!unit)
        return {};
    const std::string text = oneLine(unit->caption);
    return text.substr(0, text.find(" ("));
}

// The button a radio group's name is declared for, else the first one shown.
const ui::Control& namedButton(const ui::Window& window, const std::vector<const ui::Control*>& buttons,
                               const ui::Control& shown)
{
    for (const ui::Control* b : buttons)
        if (declaredName(window, *b).label)
            return *b;
    return shown;
}

std::string withUnit(const std::string& value, const std::string& unit)
{
    return unit.empty() || unit.size() > 6 ? value : value + " " + unit;
}

std::string listValue(const ui::Control& c)
{
    std::string selected = ui::Window::selectedEntry(c);
    if (!selected.empty())
        return selected;
    return c.comboStyle == ui::ComboStyle::DropDown && !c.text.empty() ? c.text : "—";
}

} // namespace

std::vector<Line> readControls(const ui::Window& window, const ui::Control* pageList)
{
    std::vector<Line> lines;
    std::set<int> radioGroupsDone;
    for (const ui::Control& c : window.controls()) {
        if (&c == pageList)
            continue;
        switch (c.kind) {
        case ui::Kind::CheckBox:
            if (usable(c))
                lines.push_back({{}, groupOf(c), oneLine(c.caption), c.checked ? "an" : "aus"});
            break;
        case ui::Kind::Radio: {
            if (!radioGroupsDone.insert(c.radioGroup).second)
                break;
            const std::vector<const ui::Control*> buttons = window.radioGroup(c);
            auto shown = std::find_if(buttons.begin(), buttons.end(), [](const ui::Control* b) { return usable(*b); });
            if (shown == buttons.end())
                break;
            auto chosen = std::find_if(buttons.begin(), buttons.end(), [](const ui::Control* b) { return b->checked; });
            lines.push_back({{},
                             groupOf(**shown),
                             nameOf(window, namedButton(window, buttons, **shown)).name,
                             chosen == buttons.end() ? "—" : oneLine((*chosen)->caption)});
            break;
        }
        case ui::Kind::Edit:
        case ui::Kind::Combo:
        case ui::Kind::Slider: {
            if (!usable(c))
                break;
            LabelParts name = nameOf(window, c);
            std::string value = c.kind == ui::Kind::Edit    ? c.text
                                : c.kind == ui::Kind::Combo ? listValue(c)
                                                            : std::to_string(c.position);
            if (c.kind == ui::Kind::Edit)
                value = withUnit(value, name.unit.empty() ? unitOf(window, c) : name.unit);
            lines.push_back({{}, groupOf(c), name.name, value});
            break;
        }
        default:
            break;
        }
    }
    // Each group together, in the order the groups first appear: a template
    // group box may hold run-time controls created after all template ones.
    std::vector<std::string> groups;
    for (const Line& line : lines)
        if (std::find(groups.begin(), groups.end(), line.group) == groups.end())
            groups.push_back(line.group);
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
        return std::find(groups.begin(), groups.end(), a.group) < std::find(groups.begin(), groups.end(), b.group);
    });
    // A radio group alone in its group box is called by the box.
    for (Line& line : lines) {
        if (!line.control.empty() || line.group.empty())
            continue;
        const auto inGroup =
            std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.group == line.group; });
        if (inGroup != 1)
            continue;
        const size_t last = line.group.rfind(separator);
        line.control = last == std::string::npos ? line.group : line.group.substr(last + std::string(separator).size());
        line.group = last == std::string::npos ? std::string() : line.group.substr(0, last);
    }
    return lines;
}

namespace {

void walk(const std::string& heading, editors::Editor& editor, ui::Host& host, std::vector<Section>& sections)
{
    host.runModal(editor);
    Section section{heading, {}};
    if (ui::Control* pages = editor.pageList()) {
        const std::vector<std::string> entries = pages->entries;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            if (i != pages->selection)
                editor.userSelect(*pages, i);
            if (pages->selection != i)
                continue; // the editor refused to leave the page before (its values did not convert)
            for (Line& line : readControls(editor, pages)) {
                line.page = entries[i];
                section.lines.push_back(std::move(line));
            }
        }
    } else {
        section.lines = readControls(editor);
    }
    sections.push_back(std::move(section));
    for (std::unique_ptr<editors::Editor>& nested : editor.makeNested())
        walk(heading + separator + nested->title(), *nested, host, sections);
}

} // namespace

std::vector<Section> decode(const model::Register& image, const std::vector<Source>& sources)
{
    // The editors' message boxes (complaints about odd register texts among
    // them) are for a user editing them: the headless host answers them unseen.
    HeadlessHost host;
    ui::Window mainWindow("", 0, 0); // the reference size places the run-time controls
    mainWindow.attach(host);
    std::vector<Section> sections;
    for (const Source& source : sources) {
        model::Register copy = image; // editors adapt the image they are shown on
        std::unique_ptr<ui::Window> window = source.make(copy, mainWindow);
        if (auto* editor = dynamic_cast<editors::Editor*>(window.get()))
            walk(source.heading, *editor, host, sections);
    }
    return sections;
}

std::vector<Section> decode(const model::Register& image)
{
    std::vector<Source> sources;
    // Nested editors are walked from the editor that opens them; a window that is
    // not an editor (the single register) has nothing to decode.
    for (const editors::Entry& entry : editors::catalog())
        if (entry.inTree() && entry.opensWindow() && editors::available(entry, image))
            sources.push_back({entry.caption, entry.make});
    return decode(image, sources);
}

} // namespace report
