#pragma once
// Editor classes by name: how the feature tree and the test scripts construct them.

#include <functional>
#include <memory>
#include <string>

namespace model {
class Register;
}
namespace ui {
class Window;
}

namespace app {

// Every editor gets the register image; those with run-time controls also use the main window.
using EditorFactory = std::function<std::unique_ptr<ui::Window>(model::Register& image, ui::Window& mainWindow)>;

// nullptr when no editor of that class exists.
const EditorFactory* findEditor(const std::string& className);

} // namespace app
