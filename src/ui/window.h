#pragma once
// A window as a plain object: its controls, title, size, menu and handlers.
// Renderers (Qt, the scenario driver) draw it and feed user actions into the
// user*() entry points; the window's own code only sets and reads control state.

#include "ui/control.h"

#include <deque>
#include <string>
#include <vector>

namespace ui {

class Host;

enum class Result { None = 0, Ok = 1, Cancel = 2 };

// The buttons whose click ends a window with OK or Cancel (onOk, onCancel).
inline constexpr int idOk = 1;
inline constexpr int idCancel = 2;

enum class Event { Clicked, SelectionChanged, TextChanged, DropDown, CloseUp, SliderMoved };

struct MenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

// Told about every change of a window's state so that the widgets follow it.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void controlChanged(const Control& control) = 0;
    virtual void controlAdded(const Control& control) = 0;
    virtual void windowClosed() = 0;
    virtual void menuChanged() = 0;
};

class Window {
public:
    Window(std::string title, int widthDlu, int heightDlu);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- what a renderer reads
    const std::string& title() const { return title_; }
    int width() const { return width_; }   // dialog units
    int height() const { return height_; } // dialog units
    const std::deque<Control>& controls() const { return controls_; }
    const std::vector<Menu>& menus() const { return menus_; }
    bool hasId(int id) const { return find(id) != nullptr; }
    const Control* find(int id) const; // first control created with this id
    Control* find(int id);
    const Control& control(int id) const; // throws when the id is unknown

    // --- lifecycle, driven by the Host
    void attach(Host& host) { host_ = &host; }
    void setObserver(Observer* observer) { observer_ = observer; }
    void show(); // runs onShown once, when the window appears
    void close(Result result);
    bool isClosed() const { return result_ != Result::None; }
    Result result() const { return result_; }
    Host& host() const;

    // --- user actions, from a renderer or a test script; false when the
    // control cannot take the action (unknown, disabled, hidden, no such entry)
    bool userClick(int id);
    bool userSelect(int id, int index);
    bool userText(int id, const std::string& text);
    bool userSlider(int id, int position);
    bool userTree(int id, const std::string& itemText);
    bool userComboDropDown(int id);
    bool userComboCloseUp(int id);
    // The same for one particular control of this window: renderers use these,
    // because a few run-time controls share their id with another control.
    bool userClick(const Control& control);
    bool userSelect(const Control& control, int index);
    bool userText(const Control& control, const std::string& text);
    bool userSlider(const Control& control, int position);
    bool userTree(const Control& control, const std::string& itemText);
    bool userComboDropDown(const Control& control);
    bool userComboCloseUp(const Control& control);
    bool userMenu(int id);
    void userClose(); // close box, Esc

    // --- state access for the window's own code
    // By id: the first control created with that id (a few run-time controls
    // share their id with an earlier one). By reference: exactly that control.
    bool checked(int id) const { return control(id).checked; }
    void setChecked(int id, bool on) { setChecked(mutableControl(id), on); }
    void setChecked(Control& control, bool on);
    void setEnabled(int id, bool on) { setEnabled(mutableControl(id), on); }
    void setEnabled(Control& control, bool on);
    bool isEnabled(int id) const { return control(id).enabled; }
    void setVisible(int id, bool on) { setVisible(mutableControl(id), on); }
    void setVisible(Control& control, bool on);
    void setCaption(int id, const std::string& caption) { setCaption(mutableControl(id), caption); }
    void setCaption(Control& control, const std::string& caption);
    std::string text(int id) const { return control(id).text; }
    void setText(int id, const std::string& text) { setText(mutableControl(id), text); }
    void setText(Control& control, const std::string& text);
    void setEntries(int id, std::vector<std::string> entries) { setEntries(mutableControl(id), std::move(entries)); }
    void setEntries(Control& control, std::vector<std::string> entries);
    void addEntry(int id, const std::string& entry) { addEntry(mutableControl(id), entry); }
    void addEntry(Control& control, const std::string& entry); // keeps a sorted list sorted
    void removeEntry(int id, int index) { removeEntry(mutableControl(id), index); }
    void removeEntry(Control& control, int index);
    int selection(int id) const { return control(id).selection; }
    std::string selectedEntry(int id) const { return selectedEntry(control(id)); }
    static std::string selectedEntry(const Control& control); // empty when nothing is selected
    void setSelection(int id, int index) { setSelection(mutableControl(id), index); }
    void setSelection(Control& control, int index); // -1 clears
    bool selectEntry(int id, const std::string& entry) { return selectEntry(mutableControl(id), entry); }
    bool selectEntry(Control& control, const std::string& entry); // false when absent
    int sliderPosition(int id) const { return control(id).position; }
    void setSliderRange(int id, int minimum, int maximum) { setSliderRange(mutableControl(id), minimum, maximum); }
    void setSliderRange(Control& control, int minimum, int maximum);
    void setSliderPosition(int id, int position) { setSliderPosition(mutableControl(id), position); }
    void setSliderPosition(Control& control, int position);
    void setProgressRange(int id, int minimum, int maximum);
    void setProgressPosition(int id, int position);
    void stepProgress(int id);
    void clearTreeSelection(int id);
    void setMenuEnabled(int menuItemId, bool on);
    bool menuEnabled(int menuItemId) const;

    // Radio groups: index of the checked button among the group's buttons in
    // creation order, -1 when none is checked.
    int radioIndex(int anyIdOfGroup) const { return radioIndex(control(anyIdOfGroup)); }
    int radioIndex(const Control& anyOfGroup) const;
    void setRadioIndex(int anyIdOfGroup, int index) { setRadioIndex(control(anyIdOfGroup), index); }
    void setRadioIndex(const Control& anyOfGroup, int index);
    std::vector<const Control*> radioGroup(const Control& anyOfGroup) const; // in creation order

protected:
    // --- building the template (dialog units) and run-time controls (pixels)
    Control& add(Control control);
    Control& addButton(int id, const std::string& caption, Rect rect);
    Control& addCheck(int id, const std::string& caption, Rect rect);
    Control& addRadio(int id, const std::string& caption, Rect rect, bool startsGroup);
    Control& addGroupBox(int id, const std::string& caption, Rect rect);
    Control& addLabel(int id, const std::string& caption, Rect rect);
    Control& addEdit(int id, Rect rect, int maxLength = 0);
    Control& addCombo(int id, Rect rect, ComboStyle style, bool sorted);
    Control& addSlider(int id, Rect rect, int minimum, int maximum);
    Control& addTree(int id, Rect rect, std::vector<TreeItem> items);
    Control& addProgress(int id, Rect rect);
    Control& addList(int id, Rect rect, std::vector<std::string> columns);
    Control& addTextBox(int id, Rect rect);
    Control& addRuntime(Control control);            // pixels; the renderer creates it at once
    int startRadioGroup() { return radioGroups_++; } // for a radio button built by hand
    void addMenu(Menu menu) { menus_.push_back(std::move(menu)); }

    // --- handlers
    virtual void onShown() {}
    virtual void onCommand(int id, Event event);
    virtual void onMenu(int id) { (void)id; }
    virtual void onOk() { close(Result::Ok); }
    virtual void onCancel() { close(Result::Cancel); }

    // Help box: owned by this window, information icon, OK.
    void showHelp(const std::string& topic, const std::string& text);

private:
    void changed(Control& control);
    void commandFor(int id, Event event);
    Control* own(const Control& control); // a control of this window, writable
    Control& mutableControl(int id) { return *own(control(id)); }
    bool click(Control* c);
    bool select(Control* c, int index);
    bool type(Control* c, const std::string& text);
    bool slide(Control* c, int position);
    bool chooseTreeItem(Control* c, const std::string& itemText);
    bool comboEvent(Control* c, Event event);

    std::string title_;
    int width_, height_;
    std::deque<Control> controls_;
    std::vector<Menu> menus_;
    int radioGroups_ = 0;
    Host* host_ = nullptr;
    Observer* observer_ = nullptr;
    Result result_ = Result::None;
    bool shown_ = false;
};

} // namespace ui
