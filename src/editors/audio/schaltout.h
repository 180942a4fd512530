#pragma once
// Functions of the call keys and the S key of each circuit on the muting outputs,
// one circuit at a time; opened from the RX audio outputs editor.

#include "editors/editor.h"

namespace editors {

class SCHALTOUT : public Editor {
public:
    explicit SCHALTOUT(model::Register& image);

private:
    void adapt() override;
    void handle(int id, ui::Event event) override;
    void onOk() override;

    void loadCircuit(int circuit);
    void storeCircuit(int circuit);
    void setRegText(int reg, const std::string& text);

    int circuit_ = 1; // the circuit the key lists show
};

} // namespace editors
