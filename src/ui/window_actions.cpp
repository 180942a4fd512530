// What the user does to a window: the renderer and the test driver both come through here.

#include "ui/window.h"

#include "ui/text_rules.h"

#include <algorithm>
#include <cctype>

namespace ui {

using detail::utf8Length;
using detail::utf8Prefix;

// ---------------------------------------------------------------- user actions

namespace {
// A control takes user actions only when it exists, is enabled and is visible; the null that
// find() returns for an unknown id also ends up here.
bool usable(const Control* c)
{
    return c && c->enabled && c->visible;
}
} // namespace

void Window::commandFor(int id, Event event)
{
    // Only clicks on the OK and Cancel ids go to onOk/onCancel; any other event from those ids
    // still reaches onCommand.
    if (event == Event::Clicked && id == idOk)
        onOk();
    else if (event == Event::Clicked && id == idCancel)
        onCancel();
    else
        onCommand(id, event);
}

Control* Window::own(const Control& control)
{
    // Callers pass a control of this window; the const reference handed out by controls() is made
    // writable again.
    return const_cast<Control*>(&control);
}

bool Window::userClick(int id)
{
    return click(find(id));
}
bool Window::userSelect(int id, int index)
{
    return select(find(id), index);
}
bool Window::userText(int id, const std::string& text)
{
    return type(find(id), text);
}
bool Window::userSlider(int id, int position)
{
    return slide(find(id), position);
}
bool Window::userTree(int id, const std::string& itemText)
{
    return chooseTreeItem(find(id), itemText);
}
bool Window::userComboDropDown(int id)
{
    return comboEvent(find(id), Event::DropDown);
}
bool Window::userComboCloseUp(int id)
{
    return comboEvent(find(id), Event::CloseUp);
}

bool Window::userClick(const Control& control)
{
    return click(own(control));
}
bool Window::userSelect(const Control& control, int index)
{
    return select(own(control), index);
}
bool Window::userText(const Control& control, const std::string& text)
{
    return type(own(control), text);
}
bool Window::userSlider(const Control& control, int position)
{
    return slide(own(control), position);
}
bool Window::userTree(const Control& control, const std::string& itemText)
{
    return chooseTreeItem(own(control), itemText);
}
bool Window::userComboDropDown(const Control& control)
{
    return comboEvent(own(control), Event::DropDown);
}
bool Window::userComboCloseUp(const Control& control)
{
    return comboEvent(own(control), Event::CloseUp);
}

bool Window::click(Control* c)
{
    // Each handler changes the state and notifies the observer before the command runs, so
    // onCommand already reads the new value.
    if (!usable(c))
        return false;
    switch (c->kind) {
    case Kind::Button:
        break;
    case Kind::CheckBox:
        c->checked = !c->checked;
        changed(*c);
        break;
    // A click on a radio unchecks every other checked button of its group; the clicked one is
    // reported only when it was not checked before, yet the command fires either way.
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
    // Other kinds take no click and raise no command.
    default:
        return false;
    }
    commandFor(c->id, Event::Clicked);
    return true;
}

bool Window::select(Control* c, int index)
{
    if (!usable(c) || (c->kind != Kind::Combo && c->kind != Kind::List) || index < 0
        || index >= static_cast<int>(c->entries.size()))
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
    // Filtering works per byte: asciiOnly drops every byte from 0x80 up, so a multi-byte character
    // vanishes whole, and digitsOnly keeps only ASCII digits.
    std::string typed;
    for (char ch : text)
        if ((!c->digitsOnly || std::isdigit(static_cast<unsigned char>(ch)))
            && (!c->asciiOnly || static_cast<unsigned char>(ch) < 0x80))
            typed += ch;
    // The limit counts characters: with maxLength 3, "äbcd" (5 bytes, 4 characters) becomes "äbc".
    if (c->maxLength > 0 && utf8Length(typed) > static_cast<size_t>(c->maxLength))
        typed = utf8Prefix(typed, c->maxLength);
    c->text = typed;
    if (c->kind == Kind::Combo) {
        // Typing into a drop-down's edit field selects the entry it spells, if any.
        auto it = std::find(c->entries.begin(), c->entries.end(), typed);
        // The match is exact and case-sensitive; with no match the selection is cleared while the
        // typed text stays.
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
    // Out-of-range positions are clamped: 15 on a 0..10 slider becomes 10.
    c->position = std::clamp(position, c->minimum, c->maximum);
    changed(*c);
    commandFor(c->id, Event::SliderMoved);
    return true;
}

bool Window::chooseTreeItem(Control* c, const std::string& itemText)
{
    if (!usable(c) || c->kind != Kind::Tree)
        return false;
    // The item text is stored as given; it is not checked against the tree's items.
    c->treeSelection = itemText;
    changed(*c);
    commandFor(c->id, Event::SelectionChanged);
    return true;
}

bool Window::comboEvent(Control* c, Event event)
{
    if (!usable(c) || c->kind != Kind::Combo)
        return false;
    // Drop-down and close-up change no state; they only reach onCommand.
    commandFor(c->id, event);
    return true;
}

bool Window::userMenu(int id)
{
    // Ids that appear in no menu count as disabled, so an unknown id returns false.
    if (!menuEnabled(id))
        return false;
    onMenu(id);
    return true;
}

void Window::userClose()
{
    // Handled like Esc, through onCancel; the window closes only if onCancel does so (by default
    // it calls close(Cancel)).
    onCancel();
}

void Window::onCommand(int, Event)
{}

} // namespace ui
