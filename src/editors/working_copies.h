#pragma once
// The editor's own copy of each register it edits, taken from the image when
// first used and written back on OK. Fields that share a register share its copy,
// so bits owned by another field (or by nobody) keep their value.

#include "model/notice.h"

#include <functional>
#include <map>
#include <string>

namespace model {
class Register;
}

namespace editors {

class WorkingCopies {
public:
    // tell receives what the conversions between texts and bits have to say,
    // at once and in order.
    using Tell = std::function<void(const model::Notice&)>;
    explicit WorkingCopies(model::Register& image, Tell tell = {}) : image_(image), tell_(std::move(tell)) {}

    // The register's text as loaded (two characters as a rule).
    std::string& text(int reg);
    // The register as a bit string (character i = bit i), converted once.
    std::string& bits(int reg);
    // A register value 0..255 read as hexadecimal.
    int value(int reg);
    void setValue(int reg, int value);

    // Into the image; true when the register's text changed.
    bool write(int reg);

private:
    struct Copy {
        std::string text;
        std::string bits;
        bool asBits = false; // edited bit by bit: written back from the bit string
    };
    Copy& copy(int reg);
    std::string told(model::Noticed<std::string> converted);

    model::Register& image_;
    Tell tell_;
    std::map<int, Copy> copies_;
};

} // namespace editors
