#pragma once
// The loudspeaker: start volumes, start state, handset and indicator options and
// the transmit sources that switch it on; opens the muting editor.

#include "editors/editor.h"

namespace editors {

class Lautsprecher : public Editor {
public:
    static constexpr const char* className = "Lautsprecher";
    static constexpr model::Feature edits = model::Feature::Loudspeaker;
    explicit Lautsprecher(model::Register& image);

protected:
    void adapt() override;

private:
    std::vector<ui::Control*> addPttSources();
};

} // namespace editors
