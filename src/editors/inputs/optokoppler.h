#pragma once
// What the console does when its optocoupler input is activated.

#include "editors/editor.h"

namespace editors {

class Optokoppler : public Editor {
public:
    static constexpr const char* className = "Optokoppler";
    static constexpr model::Feature edits = model::Feature::Optocoupler;
    explicit Optokoppler(model::Register& image);

protected:
    void adapt() override;
};

} // namespace editors
