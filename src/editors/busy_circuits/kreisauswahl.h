#pragma once
// How circuits are selected: one at a time or several, the selection at start
// (fixed or the last one) and the loudspeaker switched with the circuit keys.

#include "editors/editor.h"

namespace editors {

class Kreisauswahl : public Editor {
public:
    static constexpr const char* className = "Kreisauswahl";
    static constexpr model::Feature edits = model::Feature::CircuitSelection;
    explicit Kreisauswahl(model::Register& image);

protected:
    void adapt() override;

private:
    int startCombo() const; // the combo box in use for the model
    void loadStart();
    bool takeStart();

    CircuitBoxes startBoxes_{};
};

} // namespace editors
