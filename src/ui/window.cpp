/*
 * Holds a window's controls, title, size and menus, builds its template controls and runs its
 * lifecycle: show() runs onShown once, and close() records the first result and tells the
 * observer. Controls live in a deque, so push_back leaves references to earlier controls valid,
 * and the Control& each add...() returns stays usable as more controls are added. Template
 * controls added before an observer is set are not announced; only addRuntime() reports a new
 * control at once.
 */
#include "ui/window.h"

#include "ui/host.h"
#include "ui/text_rules.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

using detail::lessNoCase;

Window::Window(std::string title, int widthDlu, int heightDlu)
    : title_(std::move(title)), width_(widthDlu), height_(heightDlu)
{}

Window::~Window() = default;

// Linear search in creation order, so when ids are shared the earliest control wins and later ones
// are reachable only by reference.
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
    // attach() must come first; until then any call that needs the host, such as showHelp(),
    // throws.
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
    // Only the first close counts: a Cancel after an Ok keeps Ok and does not notify the observer
    // a second time.
    if (result_ != Result::None)
        return;
    result_ = result;
    if (observer_)
        observer_->windowClosed();
}

// ---------------------------------------------------------------- building

Control& Window::add(Control control)
{
    // A radio added without a group joins the most recent one; when none exists yet it opens group
    // 0 and the counter moves to 1.
    if (control.kind == Kind::Radio && control.radioGroup < 0) // joins the current group
        control.radioGroup = radioGroups_ > 0 ? radioGroups_ - 1 : radioGroups_++;
    // A stable sort keeps entries that differ only in case in their given order.
    if (control.kind == Kind::Combo && control.sorted)
        std::stable_sort(control.entries.begin(), control.entries.end(), lessNoCase);
    controls_.push_back(std::move(control));
    return controls_.back();
}

Control& Window::addButton(int id, const std::string& caption, Rect rect)
{
    return add(makeControl(id, Kind::Button, caption, rect));
}

Control& Window::addCheck(int id, const std::string& caption, Rect rect)
{
    return add(makeControl(id, Kind::CheckBox, caption, rect));
}

Control& Window::addRadio(int id, const std::string& caption, Rect rect, bool startsGroup)
{
    Control c = makeControl(id, Kind::Radio, caption, rect);
    // A new group is opened when asked or when no group exists yet; with the counter at 2 and
    // startsGroup false, the button gets group 1. add() then keeps this group because it is not
    // negative.
    c.radioGroup = (startsGroup || radioGroups_ == 0) ? radioGroups_++ : radioGroups_ - 1;
    return add(std::move(c));
}

Control& Window::addGroupBox(int id, const std::string& caption, Rect rect)
{
    return add(makeControl(id, Kind::GroupBox, caption, rect));
}

Control& Window::addLabel(int id, const std::string& caption, Rect rect)
{
    return add(makeControl(id, Kind::Label, caption, rect));
}

Control& Window::addEdit(int id, Rect rect, int maxLength)
{
    Control c = makeControl(id, Kind::Edit, "", rect);
    c.maxLength = maxLength;
    return add(std::move(c));
}

Control& Window::addCombo(int id, Rect rect, ComboStyle style, bool sorted)
{
    Control c = makeControl(id, Kind::Combo, "", rect);
    c.comboStyle = style;
    c.sorted = sorted;
    return add(std::move(c));
}

Control& Window::addSlider(int id, Rect rect, int minimum, int maximum)
{
    Control c = makeControl(id, Kind::Slider, "", rect);
    c.minimum = minimum;
    c.maximum = maximum;
    c.position = minimum;
    return add(std::move(c));
}

Control& Window::addTree(int id, Rect rect, std::vector<TreeItem> items)
{
    Control c = makeControl(id, Kind::Tree, "", rect);
    c.items = std::move(items);
    return add(std::move(c));
}

Control& Window::addProgress(int id, Rect rect)
{
    return add(makeControl(id, Kind::Progress, "", rect));
}

Control& Window::addList(int id, Rect rect, std::vector<std::string> columns)
{
    Control c = makeControl(id, Kind::List, "", rect);
    c.columns = std::move(columns);
    return add(std::move(c));
}

Control& Window::addTextBox(int id, Rect rect)
{
    return add(makeControl(id, Kind::TextBox, "", rect));
}

Control& Window::addRuntime(Control control)
{
    // Run-time controls are measured in pixels rather than dialog units, and the observer is told
    // at once so that the renderer creates the widget.
    control.pixels = true;
    Control& added = add(std::move(control));
    if (observer_)
        observer_->controlAdded(added);
    return added;
}

// ---------------------------------------------------------------- help

void Window::showHelp(const std::string& topic, const std::string& text)
{
    host().message({text, "Hilfe: " + topic, Icon::Information, Buttons::Ok}, this);
}

} // namespace ui
