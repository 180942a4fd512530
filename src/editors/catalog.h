#pragma once
// The catalogue: every window the main window's feature tree opens, and the
// editors those open, in one table. An entry holds the item's caption, its
// place in the tree (the group item it sits under; the table's order is the
// tree's order), the option it needs and how its window is made. The main
// window, the configuration report, the test scripts, the screenshot tool and
// the benchmarks all start here.

#include "model/register_map.h"
#include "ui/control.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Register;
}
namespace ui {
class Window;
}

namespace editors {

enum class Requires { Nothing, Board, Fms };

// Every editor gets the register image; those with run-time controls also use the main window.
using EditorFactory = std::function<std::unique_ptr<ui::Window>(model::Register& image, ui::Window& mainWindow)>;

// A row names its window class once, as a template argument (row<Kreisauswahl>):
// the class name and the feature it edits come from the class itself
// (its className and edits), so they cannot differ from what make() builds.
struct Entry {
    const char* caption;    // the tree item's text, unique; nullptr: opened only from another editor
    const char* group;      // caption of the group item it sits under; nullptr: top level
    const char* className;  // the window's class; nullptr for a group item
    model::Feature feature; // whose registers its window edits; None for a group item
    Requires requires_;
    EditorFactory make; // empty for a group item
    bool inTree() const { return caption != nullptr; }
    bool opensWindow() const { return className != nullptr; }
};

// In the order of the tree; an editor opened from another one follows that one.
const std::vector<Entry>& catalog();

// The main window's tree: group items with their children, in order.
std::vector<ui::TreeItem> treeItems();

// The tree entry with exactly this caption, or nullptr.
const Entry* findFeature(const std::string& caption);

// The entry of this window class, or nullptr.
const Entry* findEditor(const std::string& className);

// Whether the image's options allow the entry's window (board, FMS).
bool available(const Entry& entry, const model::Register& image);

} // namespace editors
