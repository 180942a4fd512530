#pragma once
// One control of a toolkit-neutral window: everything a renderer needs to draw it
// and everything a test needs to inspect it.

#include <string>
#include <vector>

namespace ui {

// List: a list box of rows, each row's cells separated by tabs under the
// column headings; TextBox: a read-only text of many lines.
enum class Kind { Button, CheckBox, Radio, GroupBox, Label, Edit, Combo, Slider, Tree, Progress, List, TextBox };

// Template rectangles are in dialog units; run-time controls carry pixels.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

enum class Align { Left, Center, Right };

enum class ComboStyle {
    DropDownList, // choose only
    DropDown,     // with an edit field
};

struct TreeItem {
    std::string text;
    std::vector<TreeItem> children;
};

struct Control {
    int id = -1;
    Kind kind = Kind::Label;
    std::string caption;
    // What a value control (edit field, list, slider) is called where no label
    // next to it says so; read by the configuration report.
    std::string label;
    // The group box the control belongs to, as its window declares it (the
    // configuration report names settings by it, never by where they sit).
    const Control* groupBox = nullptr;
    Rect rect;
    bool pixels = false;         // rect in pixels (created at run time), else dialog units
    bool mainWindowFont = false; // drawn with the main window's font, not the dialog's

    bool enabled = true;
    bool visible = true;
    bool checked = false; // check box, radio button

    // Edit field and the edit part of a drop-down combo box.
    std::string text;
    int maxLength = 0; // 0: no limit (counted in characters)
    Align align = Align::Left;
    bool digitsOnly = false;
    bool asciiOnly = false; // typed characters beyond ASCII are dropped (hexadecimal texts)
    bool multiLine = false; // check box captions that wrap

    // Combo box and list box (whose entries are its rows).
    ComboStyle comboStyle = ComboStyle::DropDownList;
    bool sorted = false; // case-insensitive ascending, whatever order entries are added in
    std::vector<std::string> entries;
    int selection = -1;

    // List box: the column headings; no headings, one column without a heading.
    std::vector<std::string> columns;

    // Slider and progress bar.
    int minimum = 0, maximum = 100, position = 0;
    int step = 1;

    // Radio buttons: the group they belong to; groups are numbered in creation order.
    int radioGroup = -1;

    // Tree view.
    std::vector<TreeItem> items;
    std::string treeSelection; // text of the selected item, empty when none

    bool defaultButton = false;
};

// A control of that kind with its id, caption and rectangle, all else at its default.
inline Control makeControl(int id, Kind kind, const std::string& caption, Rect rect)
{
    Control c;
    c.id = id;
    c.kind = kind;
    c.caption = caption;
    c.rect = rect;
    return c;
}

} // namespace ui
