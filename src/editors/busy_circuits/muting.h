#pragma once
// Muting of earpiece and loudspeaker per circuit while no carrier is received;
// opened from the loudspeaker editor.

#include "editors/editor.h"

namespace editors {

class Muting : public Editor {
public:
    static constexpr const char* className = "Muting";
    static constexpr model::Feature edits = model::Feature::MutingNoCarrier;
    explicit Muting(model::Register& image);
};

} // namespace editors
