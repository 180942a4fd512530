#pragma once
// Reads and writes one register of the image by its number.

#include "ui/window.h"

namespace model {
class Register;
}

namespace link {

class EinzelnesRegister : public ui::Window {
public:
    explicit EinzelnesRegister(model::Register& image);

private:
    model::Register& image_;
};

} // namespace link
