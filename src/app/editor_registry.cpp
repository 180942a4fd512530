#include "app/editor_registry.h"

#include "app/einzelnes_register.h"

namespace app {

const EditorFactory* findEditor(const std::string& className)
{
    // The one window of the tree that talks to the console lives here, beside the device controller.
    static const EditorFactory singleRegister = [](model::Register& image, ui::Window&) {
        return std::make_unique<EinzelnesRegister>(image);
    };
    if (className == "EinzelnesRegister")
        return &singleRegister;
    return editors::findEditor(className);
}

} // namespace app
