#pragma once
// Reads and writes one register of the image by its number. Works on the image
// only; a change reaches the console with the next send.

#include "model/register_map.h"
#include "ui/window.h"

namespace model {
class Register;
}

namespace editors {

class EinzelnesRegister : public ui::Window {
public:
    static constexpr const char* className = "EinzelnesRegister";
    static constexpr model::Feature edits = model::Feature::None; // any register by number
    explicit EinzelnesRegister(model::Register& image);

private:
    void onCommand(int id, ui::Event event) override;
    void read();
    void write();
    // Back to register 0x018, for numbers outside the image's blocks.
    void showDefaultRegister(std::string& number, std::string& content) const;
    bool boardRegisterMissing(int number) const;

    model::Register& image_;
};

} // namespace editors
