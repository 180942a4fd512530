#pragma once
// Circuits configured for TETRA digital radio, optionally aligning the RX audio outputs.

#include "editors/editor.h"

namespace editors {

class TetraFunktion : public Editor {
public:
    static constexpr const char* className = "TetraFunktion";
    static constexpr model::Feature edits = model::Feature::Tetra;
    explicit TetraFunktion(model::Register& image);

private:
    void store() override;
};

} // namespace editors
