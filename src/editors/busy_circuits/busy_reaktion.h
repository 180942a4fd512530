#pragma once
// How the console reacts to an active busy line of each circuit.

#include "editors/editor.h"

namespace editors {

class BusyReaktion : public Editor {
public:
    static constexpr const char* className = "BusyReaktion";
    static constexpr model::Feature edits = model::Feature::BusyReaction;
    explicit BusyReaktion(model::Register& image);
};

} // namespace editors
