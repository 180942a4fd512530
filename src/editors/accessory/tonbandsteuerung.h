#pragma once
// Which circuits close the tape-recorder contact of each Trelo4 box, and for
// how long it stays closed after; the circuit boxes are created when shown.

#include "editors/editor.h"

namespace editors {

class Tonbandsteuerung : public Editor {
public:
    Tonbandsteuerung(model::Register& image, ui::Window& mainWindow);

protected:
    void createRuntime() override;
};

} // namespace editors
