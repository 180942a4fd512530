#pragma once
// The register image: the one in-memory copy of the console's EEPROM registers,
// each held as a two-digit hexadecimal text, with the facts about the console
// that decide which registers exist.

#include "model/variant.h"

#include <array>
#include <string>
#include <vector>

namespace model {

struct Block {
    int first;
    int last; // inclusive
    int count() const { return last - first + 1; }
    bool contains(int number) const { return number >= first && number <= last; }
};

inline constexpr Block baseBlock{0x000, 0x09F};
inline constexpr Block boardBlock{0x100, 0x19F}; // switching-matrix board, model 8a only
inline constexpr Block fmsBlock{0x200, 0x2FF};   // FMS option
inline constexpr int registerCount = 0x300;

// The blocks of a console with these options, in register order: the base
// block, the switching-matrix block with the board, the FMS block with the
// option. Reads, sends, files and the simulator all walk the registers this way.
std::vector<Block> blocksFor(bool board, bool fms);
// Every register number of those blocks, in order.
std::vector<int> registerNumbers(bool board, bool fms);

inline const char* const defaultVersionText = "Für Version muss Gerät zunächst ausgelesen werden.";

class Register {
public:
    Register();
    virtual ~Register() = default;

    // Back to the start state; the FMS flag stays as it is.
    void reset();

    const std::string& reg(int number) const { return registers_.at(number); }
    void setReg(int number, std::string text) { registers_.at(number) = std::move(text); }

    std::string versionText;
    std::string filePath;
    bool changed = false;
    bool model8a = false; // true: eight circuits
    bool board = false;   // switching-matrix board fitted
    bool fms = false;     // FMS option present

    const Variant& variant() const { return variantOf(model8a); }

private:
    std::array<std::string, registerCount> registers_;
};

} // namespace model
