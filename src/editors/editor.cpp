/*
 * Implements the editor base: a working copy of the register image whose notices become message
 * boxes, layout helpers for buttons, circuit boxes and radio choices, and the pattern steps.
 * onShown runs createRuntime, adapt, every field's load and the enabling rules. onCommand routes
 * help, page changes and click handlers before the rules run again. onOk takes the fields under
 * the OK policy and writes through storeRegisters, which alone in this code sets image_.changed.
 */
#include "editors/editor.h"

#include "editors/notice_messages.h"
#include "model/codecs.h"
#include "model/register.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>
#include <string>

namespace editors {

namespace {
// Template metrics in dialog units.
constexpr int margin = 7;
constexpr int buttonHeight = 14;
constexpr int buttonGap = 4;
constexpr int checkHeight = 10;
} // namespace

// work_ gets a callback into tell(), so every notice the working copies raise appears as a message
// box owned by this window.
Editor::Editor(model::Register& image, model::Feature feature, std::string title, int widthDlu, int heightDlu)
    : ui::Window(std::move(title), widthDlu, heightDlu),
      image_(image),
      work_(image, [this](const model::Notice& notice) { tell({notice}); }),
      feature_(feature)
{}

Editor::Editor(model::Register& image, const ui::Window& mainWindow, model::Feature feature, std::string title,
               int widthDlu, int heightDlu)
    : Editor(image, feature, std::move(title), widthDlu, heightDlu)
{
    // Set after the delegated constructor; placement() then measures this main window's host
    // instead of the editor's own.
    mainWindow_ = &mainWindow;
}

// The main window's measured rectangle, which its host keeps; the reference
// size until it has been measured.
ui::Placement Editor::placement() const
{
    // A width of 0 or less counts as not yet measured; both parts of the Placement are then
    // referenceMainRect.
    const ui::PixelRect measured = (mainWindow_ ? mainWindow_->host() : host()).mainRect();
    return ui::Placement{measured.width > 0 ? measured : referenceMainRect, referenceMainRect};
}

ui::Control& Editor::ctl(int id)
{
    ui::Control* c = find(id);
    if (!c)
        throw std::out_of_range("window \"" + title() + "\" has no control " + std::to_string(id));
    return *c;
}

const model::Variant& Editor::variant() const
{
    return image_.variant();
}

void Editor::setHelp(int id, std::string topic, std::string text)
{
    helpId_ = id;
    helpTopic_ = std::move(topic);
    helpText_ = std::move(text);
}

void Editor::addButtonRow(const std::vector<ButtonSpec>& buttons)
{
    // x starts at the right margin and steps back over every width plus gap, and the one gap too
    // many is given back. Example: width 287 and four 50-wide buttons give 287 − 7 − 4·54 + 4 =
    // 68, so buttons sit at 68, 122, 176 and 230, the last ending at 280.
    int x = width() - margin;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        x -= it->width + buttonGap;
    x += buttonGap;
    const int y = height() - margin - buttonHeight;
    for (const ButtonSpec& b : buttons) {
        ui::Control& c = addButton(b.id, b.caption, {x, y, b.width, buttonHeight});
        c.defaultButton = b.id == ui::idOk;
        x += b.width + buttonGap;
    }
}

void Editor::addOkCancelHelp()
{
    // The help button takes helpId_, so setHelp must run first for the button to carry the id
    // given there, as Muting does.
    addButtonRow({{ui::idOk, "OK"}, {ui::idCancel, "Abbrechen"}, {helpId_, "Hilfe..."}});
}

void Editor::addCircuitGroup(const CircuitGroup& group, int groupBoxId, const std::string& caption, ui::Rect box)
{
    const ui::Control& groupBox = addGroupBox(groupBoxId, caption, box);
    const CircuitBoxes boxes = addCircuitBoxes(group.ids, box);
    inGroup(groupBox, {boxes.begin(), boxes.end()});
    bindCircuits(group);
}

CircuitBoxes Editor::addCircuitBoxes(const CircuitIds& ids, int left, int top, int column)
{
    // Box n sits in column n % perRow and row n / perRow, rows 14 units apart, and is greyed
    // through needsCircuit for circuit n + 1.
    constexpr int perRow = model::maxCircuits / 2;
    CircuitBoxes boxes{};
    for (int n = 0; n < model::maxCircuits; ++n) {
        ui::Rect r{left + column * (n % perRow), top + (n / perRow) * 14, column - 4, checkHeight};
        boxes[n] = &addCheck(ids[n], circuitCaption(n + 1), r);
        needsCircuit(n + 1, {boxes[n]});
    }
    return boxes;
}

CircuitBoxes Editor::addCircuitBoxes(const CircuitIds& ids, ui::Rect box)
{
    // The two rows sit in the middle of the space below the caption.
    const int top = box.y + 10 + (box.h - 10 - 2 * checkHeight - 4) / 2;
    return addCircuitBoxes(ids, box.x + margin, top, (box.w - 2 * margin) / (model::maxCircuits / 2));
}

void Editor::addRadioChoices(const RadioGroup& group, const std::vector<ui::Rect>& rects)
{
    // Only the first button starts the radio group; rects.at throws when fewer rectangles than
    // choices are given.
    for (size_t i = 0; i < group.size(); ++i)
        addRadio(group[i].id, group[i].caption, rects.at(i), i == 0);
}

std::vector<ui::Control*> Editor::controlsOf(const RadioGroup& group)
{
    std::vector<ui::Control*> buttons;
    for (const RadioChoice& choice : group)
        buttons.push_back(&ctl(choice.id));
    return buttons;
}

void Editor::onShown()
{
    // Order matters: run-time controls must exist before fields load into them, adapt() fixes the
    // working copies before they are read, and the page comes from the list before paged fields
    // load. No selection (−1) gives page 0.
    createRuntime();
    adapt();
    if (pageList_)
        page_ = std::max(0, pageList_->selection);
    for (Field& field : fields_)
        if (field.load)
            field.load();
    if (pageShown_)
        pageShown_(page_);
    applyEnabling();
}

void Editor::onCommand(int id, ui::Event event)
{
    // Help is served only when setHelp gave a topic; otherwise the click falls through to the
    // click handlers and handle().
    if (id == helpId_ && event == ui::Event::Clicked && !helpTopic_.empty()) {
        showHelp(helpTopic_, helpText_);
        return;
    }
    if (pageList_ && id == pageList_->id && event == ui::Event::SelectionChanged) {
        turnPage();
        applyEnabling();
        return;
    }
    // A click handler receives only Clicked events; every other event, and any id without a
    // handler, goes to handle().
    auto handler = clickHandlers_.find(id);
    if (handler != clickHandlers_.end() && event == ui::Event::Clicked)
        handler->second();
    else
        handle(id, event);
    if (!isClosed())
        applyEnabling();
}

void Editor::onOk()
{
    bool all = true;
    // The first field whose take fails returns at once, before any register is written, so the
    // image keeps its values and the window stays open; validate() gets the last say once every
    // field converted.
    if (okPolicy_ == OkPolicy::AllOrNothing) {
        for (Field& field : fields_)
            if (field.take && !field.take())
                return;
        if (!validate())
            return;
        for (const Field& field : fields_)
            storeRegisters(registersOf(field));
        store();
    } else {
        // Each field that converts is written at once, also after a failed one; all remembers the
        // failure so the window stays open.
        for (Field& field : fields_) {
            if (field.take && !field.take()) {
                all = false;
                continue;
            }
            storeRegisters(registersOf(field));
        }
    }
    // OK sets the flag also without any difference (the close prompt relies on
    // it); what was stored while the window stays open for a value that failed
    // must not be lost without the prompt at exit either (storeRegisters).
    if ((all && changedFlag_ == ChangedFlag::OnOk) || changedFlag_ == ChangedFlag::OnEveryOk)
        storeRegisters({}, MarkChanged::Always);
    if (all)
        close(okResult());
}

bool Editor::storeRegisters(const std::vector<int>& registers, MarkChanged mark)
{
    bool changedText = false;
    // The write comes before ||, so every register is written even after one has already changed.
    for (int reg : registers)
        changedText = work_.write(reg) || changedText;
    if (mark == MarkChanged::Always || (mark == MarkChanged::IfTextChanged && changedText))
        image_.changed = true;
    return changedText;
}

// ---------------------------------------------------------------- names of settings

void Editor::nameBy(const ui::Control& value, const ui::Control& label, const ui::Control* unit)
{
    settingNames_[&value] = {&label, unit};
}

void Editor::nameBy(const std::vector<ui::Control*>& values, const ui::Control& label)
{
    for (const ui::Control* value : values)
        nameBy(*value, label);
}

void Editor::inGroup(const ui::Control& groupBox, const std::vector<ui::Control*>& members)
{
    for (ui::Control* member : members)
        member->groupBox = &groupBox;
}

Editor::SettingName Editor::settingNameOf(const ui::Control& value) const
{
    auto it = settingNames_.find(&value);
    return it == settingNames_.end() ? SettingName{} : it->second;
}

// ---------------------------------------------------------------- pages

void Editor::setPages(ui::Control& list, int stride, std::function<void(int)> shown)
{
    pageList_ = &list;
    pageStride_ = stride;
    pageShown_ = std::move(shown);
}

void Editor::bindPaged(Field field)
{
    field.paged = true;
    bind(std::move(field));
}

std::vector<int> Editor::registersOf(const Field& field) const
{
    // Example: stride 16, registers {5, 6} and a list of three entries give 5, 6, 21, 22, 37, 38,
    // page by page; without a list there is one page.
    if (!field.paged)
        return field.registers;
    std::vector<int> registers;
    const int pages = pageList_ ? static_cast<int>(pageList_->entries.size()) : 1;
    for (int page = 0; page < pages; ++page)
        for (int reg : field.registers)
            registers.push_back(reg + pageStride_ * page);
    return registers;
}

void Editor::turnPage()
{
    if (pageList_->selection < 0)
        return;
    std::vector<int> shownRegisters;
    for (Field& field : fields_) {
        if (!field.paged)
            continue;
        if (field.take && !field.take()) {
            // The window still shows the old page's values: the list must name it.
            setSelection(*pageList_, page_);
            return;
        }
        for (int reg : field.registers)
            shownRegisters.push_back(pageReg(reg));
    }
    // Only the page still shown is written, under the old page_, which showPage changes only
    // afterwards.
    storeRegisters(shownRegisters);
    showPage(pageList_->selection);
}

void Editor::showPage(int page)
{
    // page_ must change before the loads, because paged fields find their registers through
    // pageReg.
    page_ = page;
    for (Field& field : fields_)
        if (field.paged && field.load)
            field.load();
    if (pageShown_)
        pageShown_(page_);
}

// ---------------------------------------------------------------- enabling

void Editor::enableWhen(std::vector<ui::Control*> targets, std::function<bool()> condition)
{
    rules_.push_back({std::move(targets), std::move(condition)});
}

void Editor::needsCircuit(int circuit, std::vector<ui::Control*> targets)
{
    needs([circuit](const model::Variant& v) { return v.hasCircuit(circuit); }, std::move(targets));
}

void Editor::needs(std::function<bool(const model::Variant&)> has, std::vector<ui::Control*> targets)
{
    presence_.push_back({std::move(targets), std::move(has)});
}

bool Editor::allowed(const ui::Control& control) const
{
    // A control listed under several presence entries is allowed only when every one of them holds
    // for the variant.
    for (const Presence& p : presence_)
        if (!p.has(variant()) && std::find(p.targets.begin(), p.targets.end(), &control) != p.targets.end())
            return false;
    return true;
}

void Editor::applyEnabling()
{
    // Presence entries only ever grey a control; rules then set each target to its condition and
    // allowed(), so no rule can enable a control the variant lacks.
    for (const Presence& p : presence_)
        if (!p.has(variant()))
            for (ui::Control* c : p.targets)
                if (c->enabled)
                    setEnabled(*c, false);
    for (const Rule& rule : rules_) {
        const bool on = rule.condition();
        for (ui::Control* c : rule.targets) {
            const bool enabled = on && allowed(*c);
            if (c->enabled != enabled)
                setEnabled(*c, enabled);
        }
    }
}

// ---------------------------------------------------------------- nested editors

void Editor::addNested(int buttonId, const NestedFactory& make, std::function<void(ui::Result)> after)
{
    // The factory is kept for makeNested; each click builds a fresh editor, runs it modally and
    // destroys it when the handler ends.
    nested_.push_back(make);
    onClick(buttonId, [this, make, after] {
        std::unique_ptr<Editor> nested = make();
        const ui::Result result = runNested(*nested);
        if (after)
            after(result);
    });
}

std::vector<std::unique_ptr<Editor>> Editor::makeNested() const
{
    std::vector<std::unique_ptr<Editor>> editors;
    for (const NestedFactory& make : nested_)
        editors.push_back(make());
    return editors;
}

// ---------------------------------------------------------------- run-time controls

namespace {
ui::Control runtimeControl(int id, ui::Kind kind, const std::string& caption, ui::Rect pixels)
{
    ui::Control c = ui::makeControl(id, kind, caption, pixels);
    // Run-time controls take the main window's font by default; runtimeGroupBox can turn it off.
    c.mainWindowFont = true;
    return c;
}
} // namespace

ui::Control& Editor::runtimeCheck(int id, const std::string& caption, ui::Rect pixels)
{
    return addRuntime(runtimeControl(id, ui::Kind::CheckBox, caption, pixels));
}

ui::Control& Editor::runtimeLabel(int id, const std::string& caption, ui::Rect pixels)
{
    return addRuntime(runtimeControl(id, ui::Kind::Label, caption, pixels));
}

ui::Control& Editor::runtimeRadio(int id, const std::string& caption, ui::Rect pixels, bool startsGroup)
{
    ui::Control c = runtimeControl(id, ui::Kind::Radio, caption, pixels);
    if (startsGroup)
        c.radioGroup = startRadioGroup();
    return addRuntime(std::move(c));
}

ui::Control& Editor::runtimeGroupBox(int id, const std::string& caption, ui::Rect pixels, bool mainFont)
{
    ui::Control c = runtimeControl(id, ui::Kind::GroupBox, caption, pixels);
    c.mainWindowFont = mainFont;
    return addRuntime(std::move(c));
}

ui::Control& Editor::runtimeEdit(int id, ui::Rect pixels, bool digitsOnly)
{
    ui::Control c = runtimeControl(id, ui::Kind::Edit, "", pixels);
    c.digitsOnly = digitsOnly;
    return addRuntime(std::move(c));
}

namespace {
void rangeMessage(ui::Host& host, const ui::Window* owner, const std::string& text)
{
    host.message({text, "", ui::Icon::Warning, ui::Buttons::Ok}, owner);
}
} // namespace

void Editor::tell(const model::Notices& notices)
{
    showNotices(host(), notices);
}

bool Editor::validateRadio(int anyIdOfGroup)
{
    return validateRadio(control(anyIdOfGroup));
}

bool Editor::validateRadio(const ui::Control& anyOfGroup)
{
    // An unselected group (index below 0) gets a message naming 0 to count − 1, for example 0 and
    // 2 for three buttons.
    const int count = static_cast<int>(radioGroup(anyOfGroup).size());
    if (radioIndex(anyOfGroup) >= 0)
        return true;
    rangeMessage(host(), this, "Please enter an integer between 0 and " + std::to_string(count - 1) + ".");
    return false;
}

bool Editor::validateInteger(const std::string& text, int minimum, int maximum, int* value)
{
    // Accepts optional blanks, one sign, digits and trailing blanks, nothing else: " -42 " passes,
    // while "4 2", "+" and an empty text fail.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    size_t end = i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // Leading zeros do not count towards the length: "0000000005" is 5.
    size_t significant = digits;
    // Skips leading zeros but stops before the last digit, so "000" keeps one; more than ten
    // significant digits are refused before stoll could overflow.
    while (significant + 1 < end && text[significant] == '0')
        ++significant;
    if (end == digits || i != text.size() || end - significant > 10) {
        rangeMessage(host(), this, "Please enter an integer.");
        return false;
    }
    const long long parsed = std::stoll(text.substr(start, end - start));
    if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) {
        rangeMessage(host(), this, "Please enter an integer.");
        return false;
    }
    const int v = static_cast<int>(parsed);
    if (v < minimum || v > maximum) {
        rangeMessage(host(), this,
                     "Please enter an integer between " + std::to_string(minimum) + " and " + std::to_string(maximum)
                         + ".");
        return false;
    }
    *value = v;
    return true;
}

} // namespace editors
