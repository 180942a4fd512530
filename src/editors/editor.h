#pragma once
// The shared pattern of the feature editors.

#include "ui/window.h"

namespace model {
class Register;
}

namespace editors {

class Editor : public ui::Window {
public:
    Editor(model::Register& image, std::string title, int widthDlu, int heightDlu);

protected:
    model::Register& image_;
};

} // namespace editors
