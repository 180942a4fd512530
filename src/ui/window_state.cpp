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
    // With no observer set, the state still changes but nothing is redrawn.
    if (observer_)
        observer_->controlChanged(control);
}

void Window::setChecked(Control& c, bool on)
{
    // Checking a radio unchecks the rest of its group; unchecking leaves the others alone, so a
    // group may end up with none checked. Unlike a click, this raises no command.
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

void Window::setEnabled(Control& c, bool on)
{
    c.enabled = on;
    changed(c);
}

void Window::setVisible(Control& c, bool on)
{
    c.visible = on;
    changed(c);
}

void Window::setCaption(Control& c, const std::string& caption)
{
    c.caption = caption;
    changed(c);
}

void Window::setText(Control& c, const std::string& text)
{
    // Length is cut in characters, as for typing, but digitsOnly and asciiOnly are not applied
    // here.
    c.text = c.maxLength > 0 ? utf8Prefix(text, c.maxLength) : text;
    changed(c);
}

void Window::setEntries(Control& c, std::vector<std::string> entries)
{
    if (c.sorted)
        std::stable_sort(entries.begin(), entries.end(), lessNoCase);
    c.entries = std::move(entries);
    // New entries drop any selection, since old indexes no longer fit.
    c.selection = -1;
    changed(c);
}

void Window::addEntry(Control& c, const std::string& entry)
{
    if (c.sorted) {
        // upper_bound places the entry after any that compare equal ignoring case. The selection
        // moves with it: for entries a, c with c selected (1), adding b gives index 1, so the
        // selection becomes 2 and still names c; -1 stays -1.
        auto at = std::upper_bound(c.entries.begin(), c.entries.end(), entry, lessNoCase);
        int index = static_cast<int>(at - c.entries.begin());
        if (c.selection >= index)
            ++c.selection;
        c.entries.insert(at, entry);
    } else {
        // An appended entry leaves existing indexes unchanged.
        c.entries.push_back(entry);
    }
    changed(c);
}

void Window::removeEntry(Control& c, int index)
{
    // Out-of-range indexes are ignored, and the observer is not told.
    if (index < 0 || index >= static_cast<int>(c.entries.size()))
        return;
    c.entries.erase(c.entries.begin() + index);
    // Removing the selected entry clears the selection; removing one before it shifts it down, so
    // selection 3 with entry 1 removed becomes 2.
    if (c.selection == index)
        c.selection = -1;
    else if (c.selection > index)
        --c.selection;
    changed(c);
}

std::string Window::selectedEntry(const Control& c)
{
    if (c.selection < 0 || c.selection >= static_cast<int>(c.entries.size()))
        return {};
    return c.entries[c.selection];
}

void Window::setSelection(Control& c, int index)
{
    // Any index outside the entries, not only -1, clears the selection, and a DropDown combo's
    // text follows it.
    c.selection = (index >= 0 && index < static_cast<int>(c.entries.size())) ? index : -1;
    if (c.comboStyle == ComboStyle::DropDown)
        c.text = c.selection >= 0 ? c.entries[c.selection] : std::string();
    changed(c);
}

bool Window::selectEntry(Control& c, const std::string& entry)
{
    auto it = std::find(c.entries.begin(), c.entries.end(), entry);
    if (it == c.entries.end())
        return false;
    setSelection(c, static_cast<int>(it - c.entries.begin()));
    return true;
}

void Window::setSliderRange(Control& c, int minimum, int maximum)
{
    c.minimum = minimum;
    c.maximum = maximum;
    // std::clamp requires the minimum not to be above the maximum; the current position is pulled
    // into the new range.
    c.position = std::clamp(c.position, minimum, maximum);
    changed(c);
}

void Window::setSliderPosition(Control& c, int position)
{
    c.position = std::clamp(position, c.minimum, c.maximum);
    changed(c);
}

void Window::setProgressRange(int id, int minimum, int maximum)
{
    // Progress bars share the slider's fields; by id, this reaches the first control with that id.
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
    // With range 0..100, step 10 and position 95, the sum is 105, which wraps to 0 + 5 = 5.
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
    // Every item sharing the id is switched, and the observer is told even when no item has this
    // id.
    if (observer_)
        observer_->menuChanged();
}

bool Window::menuEnabled(int menuItemId) const
{
    for (const Menu& menu : menus_)
        for (const MenuItem& item : menu.items)
            if (item.id == menuItemId)
                return item.enabled;
    // The first item with the id decides; unknown ids read as disabled.
    return false;
}

// ---------------------------------------------------------------- radio groups

std::vector<const Control*> Window::radioGroup(const Control& anyOfGroup) const
{
    // The group includes anyOfGroup itself and keeps creation order.
    std::vector<const Control*> buttons;
    for (const Control& c : controls_)
        if (c.kind == Kind::Radio && c.radioGroup == anyOfGroup.radioGroup)
            buttons.push_back(&c);
    return buttons;
}

// By the controls themselves, not by their ids: an id may also name another control.
int Window::radioIndex(const Control& anyOfGroup) const
{
    const std::vector<const Control*> buttons = radioGroup(anyOfGroup);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->checked)
            return static_cast<int>(i);
    return -1;
}

void Window::setRadioIndex(const Control& anyOfGroup, int index)
{
    int i = 0;
    for (const Control* button : radioGroup(anyOfGroup)) {
        Control& c = *own(*button);
        // Every button of the group is rewritten and reported; an index of -1 or beyond the group
        // unchecks them all.
        c.checked = i++ == index;
        changed(c);
    }
}

} // namespace ui
