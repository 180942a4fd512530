#pragma once
// RX audio outputs and muting outputs per circuit; opens the muting outputs per key.

#include "editors/editor.h"

namespace editors {

class RXNFOut : public Editor {
public:
    static constexpr const char* className = "RXNFOut";
    static constexpr model::Feature edits = model::Feature::RxAudioOutputs;
    explicit RXNFOut(model::Register& image);
};

} // namespace editors
