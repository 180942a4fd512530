#pragma once
// Which radio circuit each KZL module of the two Trelo4 boxes evaluates;
// its radio groups are created when the window is shown.

#include "editors/editor.h"

namespace editors {

class Sprechkreiszuordnung : public Editor {
public:
    static constexpr const char* className = "Sprechkreiszuordnung";
    static constexpr model::Feature edits = model::Feature::SpeechCircuits;
    Sprechkreiszuordnung(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;
};

} // namespace editors
