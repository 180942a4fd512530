#pragma once
// The signal the console plays for an FMS telegram: preamble, synchronisation,
// the 40 telegram bits, 7 check bits and the final bit, as half-wave characters
// ("11" for a 1 bit, "000" for a 0 bit) packed into the key's pattern registers.

#include <cstdint>
#include <string>
#include <vector>

namespace model {

enum class FmsPreamble {
    Guideline, // "Richtlinien-Vorlauf"
    Improved,  // "Verbesserter Vorlauf": six extra "11000" groups in front
};

struct FmsSignal {
    std::string halfWaves;              // "0"/"1" characters, even length L
    int lengthCode = 0;                 // L / 2 + 1, the register after the times
    std::vector<std::string> registers; // the pattern registers in order, two hexadecimal digits each
};

// Characters other than "0".."9" and "A".."F" count as 0.
FmsSignal fmsSignal(const std::string& telegram, FmsPreamble preamble, bool finalBit1);

// The seven check bits of a telegram (character i holds bits 4i..4i+3), with
// the final bit as bit 7.
std::uint8_t fmsCheckBits(const std::string& telegram, bool finalBit1);

} // namespace model
