#include "editors/editor.h"

namespace editors {

Editor::Editor(model::Register& image, std::string title, int widthDlu, int heightDlu)
    : ui::Window(std::move(title), widthDlu, heightDlu), image_(image)
{
}

} // namespace editors
