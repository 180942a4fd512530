#pragma once
// Per FMS key: the telegram, the circuits it is sent on, the transmitter's lead
// and trail times, the preamble and the final bit; stores the signal pattern
// the console plays. One key at a time, stored when another key is chosen.

#include "editors/editor.h"

#include <string>

namespace editors {

class FMSOption : public Editor {
public:
    explicit FMSOption(model::Register& image);

private:
    void adapt() override;
    void handle(int id, ui::Event event) override;
    void onOk() override;

    void openDetail();
    bool telegramComplete(const std::string& telegram);
    void loadKey();
    bool storeKey();
    void setRegText(int reg, const std::string& text);

    int key_ = 0; // the key whose values the window shows
};

} // namespace editors
