#pragma once
// Which keys of which circuit the console obeys: a grid of check boxes, one
// column per circuit, one row per key, created when the window is shown.

#include "editors/editor.h"

namespace editors {

class Tastenaktivierung : public Editor {
public:
    static constexpr const char* className = "Tastenaktivierung";
    static constexpr model::Feature edits = model::Feature::KeyActivation;
    Tastenaktivierung(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;
};

} // namespace editors
