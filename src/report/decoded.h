#pragma once
// The configuration in words: every feature editor is opened without a display
// on a copy of the image, shown (so its run-time controls exist) and read
// control by control, page by page, nested editors included. Nothing here knows
// what a register means: a change to an editor changes the report with it. A
// control is called what its editor declared (its caption, the label named for
// it, the group boxes it belongs to), never by where it sits.

#include "editors/catalog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Register;
}
namespace ui {
class Window;
struct Control;
} // namespace ui

namespace report {

struct Line {
    std::string page;    // the list entry of an editor that shows one page at a time, else empty
    std::string group;   // caption of the group box around the control, else empty
    std::string control; // caption or label of the control, empty for a radio group without one
    std::string value;   // "an"/"aus", the chosen radio or list entry, a text, a slider position
};

struct Section {
    std::string heading; // the feature's tree entry; a nested editor adds " › " and its title
    std::vector<Line> lines;
};

using EditorFactory = editors::EditorFactory; // as the catalogue makes its windows

// One feature of the tree, in tree order.
struct Source {
    std::string heading;
    EditorFactory make;
};

// The image itself is never changed (editors work on a copy).
std::vector<Section> decode(const model::Register& image, const std::vector<Source>& sources);
// Every feature editor of the tree that the image's options allow, in tree order.
std::vector<Section> decode(const model::Register& image);

// The lines of one shown window (the current page; controls that are greyed or
// hidden are left out).
std::vector<Line> readControls(const ui::Window& window, const ui::Control* pageList = nullptr);

inline const char* const separator = " › ";

} // namespace report
