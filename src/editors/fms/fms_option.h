#pragma once
// Per FMS key: the telegram, the circuits it is sent on, the transmitter's lead
// and trail times, the preamble and the final bit; stores the signal pattern
// the console plays. One key at a time (a page), stored when another key is chosen.

#include "editors/editor.h"

#include <string>

namespace editors {

class FMSOption : public Editor {
public:
    static constexpr const char* className = "FMSOption";
    static constexpr model::Feature edits = model::Feature::FmsKeys;
    explicit FMSOption(model::Register& image);

private:
    void adapt() override;

    void openDetail();
    bool telegramComplete(const std::string& telegram);
    void bindTelegram();
    void bindKind();
    void bindCircuitMask(const CircuitBoxes& boxes);
    void bindTime(int id, int reg);
    void bindSignal();
};

} // namespace editors
