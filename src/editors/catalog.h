#pragma once
// The feature editors by name, and the feature tree: every entry of the main
// window's tree, in order, with the editor class it opens and the option it needs.
// The main window, the test scripts and the configuration report all start here.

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

struct Feature {
    int level;             // 0: top level, 1: child of the last top-level item
    const char* text;      // item text, unique
    const char* editor;    // editor class name; nullptr for group items
    Requires requires_;
};

const std::vector<Feature>& features();

// The entry with exactly this text, or nullptr.
const Feature* findFeature(const std::string& text);

// Whether the image's options allow the entry's editor (board, FMS).
bool available(const Feature& feature, const model::Register& image);

// Every editor gets the register image; those with run-time controls also use the main window.
using EditorFactory = std::function<std::unique_ptr<ui::Window>(model::Register& image, ui::Window& mainWindow)>;

// The feature editors and the editors they open; nullptr for any other name.
const EditorFactory* findEditor(const std::string& className);

} // namespace editors
