#pragma once
// How long the loudspeaker of a circuit stays on when its KZL module switches
// DEC1; the eight fields are created when the window is shown.

#include "editors/editor.h"

namespace editors {

class LautsprecherEinschaltdauer : public Editor {
public:
    static constexpr const char* className = "LautsprecherEinschaltdauer";
    static constexpr model::Feature edits = model::Feature::LoudspeakerOnTime;
    LautsprecherEinschaltdauer(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;
};

} // namespace editors
