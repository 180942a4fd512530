#pragma once
// When a circuit's audio reaches the earpiece, and its muting while transmitting.

#include "editors/editor.h"

namespace editors {

class Hoerkapseln : public Editor {
public:
    explicit Hoerkapseln(model::Register& image);

private:
    void adapt() override;
    bool validate() override;
    void store() override;

    std::string bits02A_; // as loaded; only bit 4 belongs to this editor
};

} // namespace editors
