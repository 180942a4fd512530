#pragma once
// RX audio outputs and muting outputs per circuit; opens the muting outputs per key.

#include "editors/editor.h"

namespace editors {

class RXNFOut : public Editor {
public:
    explicit RXNFOut(model::Register& image);
};

} // namespace editors
