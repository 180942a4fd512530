#pragma once
// Which circuits close the tape-recorder contact of each Trelo4 box, and for
// how long it stays closed after; the circuit boxes are created when shown.

#include "editors/editor.h"

namespace editors {

class Tonbandsteuerung : public Editor {
public:
    static constexpr const char* className = "Tonbandsteuerung";
    static constexpr model::Feature edits = model::Feature::TapeControl;
    Tonbandsteuerung(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;

private:
    const ui::Control* groups_[2] = {}; // the run-time boxes of Trelo4 Nr.1 and Nr.2 belong to these
};

} // namespace editors
