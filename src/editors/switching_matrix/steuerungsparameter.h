#pragma once
// How the switching-matrix board starts a relay per circuit (audio detection or
// carrier), the audio threshold and run-on time, and two key timings. Most
// controls are created when the window is shown.

#include "editors/editor.h"

namespace editors {

class Steuerungsparameter : public Editor {
public:
    static constexpr const char* className = "Steuerungsparameter";
    static constexpr model::Feature edits = model::Feature::MatrixParameters;
    Steuerungsparameter(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;

private:
    // Ids of circuit c: edit firstId + c, label firstId + 20 + c, unit firstId + 40 + c.
    struct ValueRow {
        int firstId;
        const char* unit;
        int maxLength;
    };
    ui::Control& addCircuitValue(const ValueRow& row, int c, int shift);
    void bindThreshold(ui::Control& edit, int reg);
};

} // namespace editors
