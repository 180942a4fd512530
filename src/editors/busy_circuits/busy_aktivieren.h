#pragma once
// When the console activates the busy line of each circuit.

#include "editors/editor.h"

namespace editors {

class BusyAktivieren : public Editor {
public:
    explicit BusyAktivieren(model::Register& image);
};

} // namespace editors
