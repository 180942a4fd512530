// The window's own code setting and reading control state; every change is
// passed on to the renderer.

#include "ui/window.h"

#include "ui/text_rules.h"

#include <algorithm>

namespace ui {

using detail::lessNoCase;
using detail::utf8Prefix;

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


} // namespace ui
