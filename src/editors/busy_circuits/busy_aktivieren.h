#pragma once
// When the console activates the busy line of each circuit.

#include "editors/editor.h"

namespace editors {

class BusyAktivieren : public Editor {
public:
    static constexpr const char* className = "BusyAktivieren";
    static constexpr model::Feature edits = model::Feature::BusyActivation;
    explicit BusyAktivieren(model::Register& image);
};

} // namespace editors
