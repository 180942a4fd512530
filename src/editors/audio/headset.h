#pragma once
// Which push-to-talk keys which microphone, and how the console detects a headset.

#include "editors/editor.h"

namespace editors {

class Headset : public Editor {
public:
    static constexpr const char* className = "Headset";
    static constexpr model::Feature edits = model::Feature::Microphones;
    explicit Headset(model::Register& image);

private:
    void loadDetection();
    bool takeDetection();
};

} // namespace editors
