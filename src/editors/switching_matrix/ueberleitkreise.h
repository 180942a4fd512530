#pragma once
// The eight relay sets that a long press on a loudspeaker key selects, and per
// circuit whether the relay also goes back to the source circuit (RS1). All
// check boxes are created when the window is shown.

#include "editors/editor.h"

#include <vector>

namespace editors {

class Ueberleitkreise : public Editor {
public:
    static constexpr const char* className = "Ueberleitkreise";
    static constexpr model::Feature edits = model::Feature::RelayCircuits;
    Ueberleitkreise(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;

private:
    void bindMask(int reg, const std::vector<ui::Control*>& boxes);
};

} // namespace editors
