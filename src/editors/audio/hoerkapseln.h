#pragma once
// When a circuit's audio reaches the earpiece, and its muting while transmitting.

#include "editors/editor.h"

namespace editors {

class Hoerkapseln : public Editor {
public:
    static constexpr const char* className = "Hoerkapseln";
    static constexpr model::Feature edits = model::Feature::Earpieces;
    explicit Hoerkapseln(model::Register& image);
};

} // namespace editors
