#include "app/editor_registry.h"

#include "ui/window.h"

#include <map>

namespace app {

namespace {

template <class Editor>
EditorFactory plain()
{
    return [](model::Register& image, ui::Window&) { return std::make_unique<Editor>(image); };
}

const std::map<std::string, EditorFactory>& registry()
{
    static const std::map<std::string, EditorFactory> editors = {
    };
    return editors;
}

} // namespace

const EditorFactory* findEditor(const std::string& className)
{
    auto it = registry().find(className);
    return it == registry().end() ? nullptr : &it->second;
}

} // namespace app
