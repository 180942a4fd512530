#pragma once
// Functions of the call keys and the S key of each circuit on the muting outputs,
// one circuit at a time; opened from the RX audio outputs editor.

#include "editors/editor.h"

namespace editors {

class SCHALTOUT : public Editor {
public:
    static constexpr const char* className = "SCHALTOUT";
    static constexpr model::Feature edits = model::Feature::MutingPerKey;
    explicit SCHALTOUT(model::Register& image);

private:
    void adapt() override;
    ui::Result okResult() override;

    void bindKey(int index); // of the three keys: RUF 1, RUF 2, S
    void bindDisableOthers();
};

} // namespace editors
