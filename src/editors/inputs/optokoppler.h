#pragma once
// What the console does when its optocoupler input is activated.

#include "editors/editor.h"

namespace editors {

class Optokoppler : public Editor {
public:
    explicit Optokoppler(model::Register& image);

protected:
    void adapt() override;
};

} // namespace editors
