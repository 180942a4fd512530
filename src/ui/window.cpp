#include "ui/window.h"

#include "ui/host.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ui {

namespace {

bool lessNoCase(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

// Characters, not bytes: the captions and texts are UTF-8.
size_t utf8Length(const std::string& s)
{
    return std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; });
}

std::string utf8Prefix(const std::string& s, size_t chars)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == chars)
                return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

} // namespace

Window::Window(std::string title, int widthDlu, int heightDlu)
    : title_(std::move(title)), width_(widthDlu), height_(heightDlu)
{
}

Window::~Window() = default;

const Control* Window::find(int id) const
{
    for (const Control& c : controls_)
        if (c.id == id)
            return &c;
    return nullptr;
}

Control* Window::find(int id)
{
    return const_cast<Control*>(static_cast<const Window*>(this)->find(id));
}

const Control& Window::control(int id) const
{
    const Control* c = find(id);
    if (!c)
        throw std::out_of_range("window \"" + title_ + "\" has no control " + std::to_string(id));
    return *c;
}

Host& Window::host() const
{
    if (!host_)
        throw std::logic_error("window \"" + title_ + "\" is not shown by a host");
    return *host_;
}

void Window::show()
{
    if (shown_)
        return;
    shown_ = true;
    onShown();
}

void Window::close(Result result)
{
    if (result_ != Result::None)
        return;
    result_ = result;
    if (observer_)
        observer_->windowClosed();
}

// ---------------------------------------------------------------- building

Control& Window::add(Control control)
{
    if (control.kind == Kind::Radio && control.radioGroup < 0) // joins the current group
        control.radioGroup = radioGroups_ > 0 ? radioGroups_ - 1 : radioGroups_++;
    if (control.kind == Kind::Combo && control.sorted)
        std::stable_sort(control.entries.begin(), control.entries.end(), lessNoCase);
    controls_.push_back(std::move(control));
    return controls_.back();
}

namespace {
Control make(int id, Kind kind, const std::string& caption, Rect rect)
{
    Control c;
    c.id = id;
    c.kind = kind;
    c.caption = caption;
    c.rect = rect;
    return c;
}
} // namespace

Control& Window::addButton(int id, const std::string& caption, Rect rect)
{
    return add(make(id, Kind::Button, caption, rect));
}

Control& Window::addCheck(int id, const std::string& caption, Rect rect)
{
    return add(make(id, Kind::CheckBox, caption, rect));
}

Control& Window::addRadio(int id, const std::string& caption, Rect rect, bool startsGroup)
{
    Control c = make(id, Kind::Radio, caption, rect);
    c.radioGroup = (startsGroup || radioGroups_ == 0) ? radioGroups_++ : radioGroups_ - 1;
    return add(std::move(c));
}

Control& Window::addGroupBox(int id, const std::string& caption, Rect rect)
{
    return add(make(id, Kind::GroupBox, caption, rect));
}

Control& Window::addLabel(int id, const std::string& caption, Rect rect)
{
    return add(make(id, Kind::Label, caption, rect));
}

Control& Window::addEdit(int id, Rect rect, int maxLength)
{
    Control c = make(id, Kind::Edit, "", rect);
    c.maxLength = maxLength;
    return add(std::move(c));
}

Control& Window::addCombo(int id, Rect rect, ComboStyle style, bool sorted)
{
    Control c = make(id, Kind::Combo, "", rect);
    c.comboStyle = style;
    c.sorted = sorted;
    return add(std::move(c));
}

Control& Window::addSlider(int id, Rect rect, int minimum, int maximum)
{
    Control c = make(id, Kind::Slider, "", rect);
    c.minimum = minimum;
    c.maximum = maximum;
    c.position = minimum;
    return add(std::move(c));
}

Control& Window::addTree(int id, Rect rect, std::vector<TreeItem> items)
{
    Control c = make(id, Kind::Tree, "", rect);
    c.items = std::move(items);
    return add(std::move(c));
}

Control& Window::addProgress(int id, Rect rect)
{
    return add(make(id, Kind::Progress, "", rect));
}

Control& Window::addRuntime(Control control)
{
    control.pixels = true;
    Control& added = add(std::move(control));
    if (observer_)
        observer_->controlAdded(added);
    return added;
}

// ---------------------------------------------------------------- user actions

namespace {
bool usable(const Control* c)
{
    return c && c->enabled && c->visible;
}
} // namespace

void Window::commandFor(int id, Event event)
{
    if (event == Event::Clicked && id == 1)
        onOk();
    else if (event == Event::Clicked && id == 2)
        onCancel();
    else
        onCommand(id, event);
}

Control* Window::own(const Control& control)
{
    return const_cast<Control*>(&control);
}

bool Window::userClick(int id) { return click(find(id)); }
bool Window::userSelect(int id, int index) { return select(find(id), index); }
bool Window::userText(int id, const std::string& text) { return type(find(id), text); }
bool Window::userSlider(int id, int position) { return slide(find(id), position); }
bool Window::userTree(int id, const std::string& itemText) { return chooseTreeItem(find(id), itemText); }
bool Window::userComboDropDown(int id) { return comboEvent(find(id), Event::DropDown); }
bool Window::userComboCloseUp(int id) { return comboEvent(find(id), Event::CloseUp); }

bool Window::userClick(const Control& control) { return click(own(control)); }
bool Window::userSelect(const Control& control, int index) { return select(own(control), index); }
bool Window::userText(const Control& control, const std::string& text) { return type(own(control), text); }
bool Window::userSlider(const Control& control, int position) { return slide(own(control), position); }
bool Window::userTree(const Control& control, const std::string& itemText)
{
    return chooseTreeItem(own(control), itemText);
}
bool Window::userComboDropDown(const Control& control) { return comboEvent(own(control), Event::DropDown); }
bool Window::userComboCloseUp(const Control& control) { return comboEvent(own(control), Event::CloseUp); }

bool Window::click(Control* c)
{
    if (!usable(c))
        return false;
    switch (c->kind) {
    case Kind::Button:
        break;
    case Kind::CheckBox:
        c->checked = !c->checked;
        changed(*c);
        break;
    case Kind::Radio:
        for (Control& other : controls_) {
            if (other.kind == Kind::Radio && other.radioGroup == c->radioGroup && &other != c && other.checked) {
                other.checked = false;
                changed(other);
            }
        }
        if (!c->checked) {
            c->checked = true;
            changed(*c);
        }
        break;
    default:
        return false;
    }
    commandFor(c->id, Event::Clicked);
    return true;
}

bool Window::select(Control* c, int index)
{
    if (!usable(c) || c->kind != Kind::Combo || index < 0 || index >= static_cast<int>(c->entries.size()))
        return false;
    c->selection = index;
    c->text = c->entries[index];
    changed(*c);
    commandFor(c->id, Event::SelectionChanged);
    return true;
}

bool Window::type(Control* c, const std::string& text)
{
    if (!usable(c) || (c->kind != Kind::Edit && !(c->kind == Kind::Combo && c->comboStyle == ComboStyle::DropDown)))
        return false;
    std::string typed;
    for (char ch : text)
        if (!c->digitsOnly || std::isdigit(static_cast<unsigned char>(ch)))
            typed += ch;
    if (c->maxLength > 0 && utf8Length(typed) > static_cast<size_t>(c->maxLength))
        typed = utf8Prefix(typed, c->maxLength);
    c->text = typed;
    if (c->kind == Kind::Combo) {
        // Typing into a drop-down's edit field selects the entry it spells, if any.
        auto it = std::find(c->entries.begin(), c->entries.end(), typed);
        c->selection = it == c->entries.end() ? -1 : static_cast<int>(it - c->entries.begin());
    }
    changed(*c);
    commandFor(c->id, Event::TextChanged);
    return true;
}

bool Window::slide(Control* c, int position)
{
    if (!usable(c) || c->kind != Kind::Slider)
        return false;
    c->position = std::clamp(position, c->minimum, c->maximum);
    changed(*c);
    commandFor(c->id, Event::SliderMoved);
    return true;
}

bool Window::chooseTreeItem(Control* c, const std::string& itemText)
{
    if (!usable(c) || c->kind != Kind::Tree)
        return false;
    c->treeSelection = itemText;
    changed(*c);
    commandFor(c->id, Event::SelectionChanged);
    return true;
}

bool Window::comboEvent(Control* c, Event event)
{
    if (!usable(c) || c->kind != Kind::Combo)
        return false;
    commandFor(c->id, event);
    return true;
}

bool Window::userMenu(int id)
{
    if (!menuEnabled(id))
        return false;
    onMenu(id);
    return true;
}

void Window::userClose()
{
    onCancel();
}

void Window::onCommand(int, Event) {}

// ---------------------------------------------------------------- state setters

void Window::changed(Control& control)
{
    if (observer_)
        observer_->controlChanged(control);
}

void Window::setChecked(int id, bool on)
{
    Control& c = const_cast<Control&>(control(id));
    if (c.kind == Kind::Radio && on) {
        for (Control& other : controls_)
            if (other.kind == Kind::Radio && other.radioGroup == c.radioGroup && &other != &c && other.checked) {
                other.checked = false;
                changed(other);
            }
    }
    c.checked = on;
    changed(c);
}

void Window::setEnabled(int id, bool on)
{
    for (Control& c : controls_)
        if (c.id == id) {
            c.enabled = on;
            changed(c);
        }
}

void Window::setVisible(int id, bool on)
{
    for (Control& c : controls_)
        if (c.id == id) {
            c.visible = on;
            changed(c);
        }
}

void Window::setCaption(int id, const std::string& caption)
{
    Control& c = const_cast<Control&>(control(id));
    c.caption = caption;
    changed(c);
}

void Window::setText(int id, const std::string& text)
{
    Control& c = const_cast<Control&>(control(id));
    c.text = c.maxLength > 0 ? utf8Prefix(text, c.maxLength) : text;
    changed(c);
}

void Window::setEntries(int id, std::vector<std::string> entries)
{
    Control& c = const_cast<Control&>(control(id));
    if (c.sorted)
        std::stable_sort(entries.begin(), entries.end(), lessNoCase);
    c.entries = std::move(entries);
    c.selection = -1;
    changed(c);
}

void Window::addEntry(int id, const std::string& entry)
{
    Control& c = const_cast<Control&>(control(id));
    if (c.sorted) {
        auto at = std::upper_bound(c.entries.begin(), c.entries.end(), entry, lessNoCase);
        int index = static_cast<int>(at - c.entries.begin());
        if (c.selection >= index)
            ++c.selection;
        c.entries.insert(at, entry);
    } else {
        c.entries.push_back(entry);
    }
    changed(c);
}

void Window::removeEntry(int id, int index)
{
    Control& c = const_cast<Control&>(control(id));
    if (index < 0 || index >= static_cast<int>(c.entries.size()))
        return;
    c.entries.erase(c.entries.begin() + index);
    if (c.selection == index)
        c.selection = -1;
    else if (c.selection > index)
        --c.selection;
    changed(c);
}

std::string Window::selectedEntry(int id) const
{
    const Control& c = control(id);
    if (c.selection < 0 || c.selection >= static_cast<int>(c.entries.size()))
        return {};
    return c.entries[c.selection];
}

void Window::setSelection(int id, int index)
{
    Control& c = const_cast<Control&>(control(id));
    c.selection = (index >= 0 && index < static_cast<int>(c.entries.size())) ? index : -1;
    if (c.comboStyle == ComboStyle::DropDown)
        c.text = c.selection >= 0 ? c.entries[c.selection] : std::string();
    changed(c);
}

bool Window::selectEntry(int id, const std::string& entry)
{
    const Control& c = control(id);
    auto it = std::find(c.entries.begin(), c.entries.end(), entry);
    if (it == c.entries.end())
        return false;
    setSelection(id, static_cast<int>(it - c.entries.begin()));
    return true;
}

void Window::setSliderRange(int id, int minimum, int maximum)
{
    Control& c = const_cast<Control&>(control(id));
    c.minimum = minimum;
    c.maximum = maximum;
    c.position = std::clamp(c.position, minimum, maximum);
    changed(c);
}

void Window::setSliderPosition(int id, int position)
{
    Control& c = const_cast<Control&>(control(id));
    c.position = std::clamp(position, c.minimum, c.maximum);
    changed(c);
}

void Window::setProgressRange(int id, int minimum, int maximum)
{
    setSliderRange(id, minimum, maximum);
}

void Window::setProgressPosition(int id, int position)
{
    setSliderPosition(id, position);
}

void Window::stepProgress(int id)
{
    Control& c = const_cast<Control&>(control(id));
    c.position += c.step;
    if (c.position > c.maximum) // the toolkit's progress bar wraps round at its upper end
        c.position = c.minimum + (c.position - c.maximum);
    changed(c);
}

void Window::clearTreeSelection(int id)
{
    Control& c = const_cast<Control&>(control(id));
    c.treeSelection.clear();
    changed(c);
}

void Window::setMenuEnabled(int menuItemId, bool on)
{
    for (Menu& menu : menus_)
        for (MenuItem& item : menu.items)
            if (item.id == menuItemId)
                item.enabled = on;
    if (observer_)
        observer_->menuChanged();
}

bool Window::menuEnabled(int menuItemId) const
{
    for (const Menu& menu : menus_)
        for (const MenuItem& item : menu.items)
            if (item.id == menuItemId)
                return item.enabled;
    return false;
}

// ---------------------------------------------------------------- radio groups

std::vector<int> Window::radioGroupIds(int anyIdOfGroup) const
{
    const Control& c = control(anyIdOfGroup);
    std::vector<int> ids;
    for (const Control& other : controls_)
        if (other.kind == Kind::Radio && other.radioGroup == c.radioGroup)
            ids.push_back(other.id);
    return ids;
}

// By the controls themselves, not by their ids: an id may also name another control.
int Window::radioIndex(int anyIdOfGroup) const
{
    const int group = control(anyIdOfGroup).radioGroup;
    int index = 0;
    for (const Control& c : controls_) {
        if (c.kind != Kind::Radio || c.radioGroup != group)
            continue;
        if (c.checked)
            return index;
        ++index;
    }
    return -1;
}

void Window::setRadioIndex(int anyIdOfGroup, int index)
{
    const int group = control(anyIdOfGroup).radioGroup;
    int i = 0;
    for (Control& c : controls_) {
        if (c.kind != Kind::Radio || c.radioGroup != group)
            continue;
        c.checked = i++ == index;
        changed(c);
    }
}

// ---------------------------------------------------------------- help

void Window::showHelp(const std::string& topic, const std::string& text)
{
    host().message({text, "Hilfe: " + topic, Icon::Information, Buttons::Ok}, this);
}

} // namespace ui
