#include "model/fms_signal.h"

#include <gtest/gtest.h>

#include <cstdio>

using model::FmsPreamble;

namespace {

constexpr FmsPreamble Guideline = FmsPreamble::Guideline;
constexpr FmsPreamble Improved = FmsPreamble::Improved;

const std::string improvedPreamble = "110001100011000110001100011000";
const std::string preambleAndSync = std::string(24, '1') + "000000000111100011000";

std::string signalText(const std::string& telegram, FmsPreamble preamble, bool finalBit1)
{
    return model::fmsSignal(telegram, preamble, finalBit1).halfWaves;
}

// The registers as the bytes of S read as one binary number, least significant
// byte first: built up character by character, independently of the coding.
std::vector<std::string> bytesOfBinaryNumber(const std::string& s)
{
    std::vector<int> bytes((s.size() + 7) / 8, 0);
    for (char c : s) {
        int carry = c == '1';
        for (int& b : bytes) {
            b = b * 2 + carry;
            carry = b >> 8;
            b &= 0xFF;
        }
    }
    std::vector<std::string> texts;
    for (int b : bytes) {
        char text[3];
        std::snprintf(text, sizeof text, "%02X", b);
        texts.push_back(text);
    }
    return texts;
}

// Reads the 48 bits after the preamble and synchronisation back from the
// half-wave groups ("11" = 1, "000" = 0) as ten digits and the check byte.
struct Sent {
    std::string digits;
    int checkBits = -1;
};

Sent readBack(const std::string& s, size_t pos)
{
    std::vector<int> bits;
    while (bits.size() < 48 && pos < s.size()) {
        const bool one = s.compare(pos, 2, "11") == 0;
        if (!one && s.compare(pos, 3, "000") != 0)
            return {};
        bits.push_back(one);
        pos += one ? 2 : 3;
    }
    if (bits.size() < 48 || s.size() - pos > 1 || s.find('1', pos) != std::string::npos)
        return {};
    Sent sent;
    for (int d = 0; d < 10; ++d)
        sent.digits +=
            "0123456789ABCDEF"[bits[4 * d] | bits[4 * d + 1] << 1 | bits[4 * d + 2] << 2 | bits[4 * d + 3] << 3];
    sent.checkBits = 0;
    for (int i = 0; i < 8; ++i)
        sent.checkBits |= bits[40 + i] << i;
    return sent;
}

struct SignalCase {
    std::string telegram;
    FmsPreamble preamble;
    bool finalBit1;
    std::string sent; // the digits as coded
    size_t length;    // L
    int lengthCode;   // B+9
    int checkBits;
};

// Check bits worked out separately: the 7 bits that leave no remainder of
// x^7 + x^6 + x^2 + 1 over the 47 bits in send order; L = 45 + 2 per 1 bit +
// 3 per 0 bit, made even, + 30 for the improved preamble.
TEST(FmsSignal, CodesTelegrams)
{
    const std::vector<SignalCase> cases = {
        {"0000000000", Guideline, false, "0000000000", 190, 0x60, 0x00},
        {"0000000000", Guideline, true, "0000000000", 188, 0x5F, 0x80},
        {"0000000000", Improved, false, "0000000000", 220, 0x6F, 0x00},
        {"0000000000", Improved, true, "0000000000", 218, 0x6E, 0x80},
        {"FFFFFFFFFF", Guideline, false, "FFFFFFFFFF", 146, 0x4A, 0x1D},
        {"FFFFFFFFFF", Guideline, true, "FFFFFFFFFF", 144, 0x49, 0x9D},
        {"FFFFFFFFFF", Improved, false, "FFFFFFFFFF", 176, 0x59, 0x1D},
        {"0123456789", Guideline, false, "0123456789", 174, 0x58, 0x20},
        {"0123456789", Improved, true, "0123456789", 202, 0x66, 0xA0},
        {"6823471131", Guideline, false, "6823471131", 170, 0x56, 0x73},
        {"8000000000", Guideline, false, "8000000000", 184, 0x5D, 0x76},
        {"1000000000", Guideline, true, "1000000000", 184, 0x5D, 0xA6},
        {"6a21124835", Guideline, false, "6021124835", 174, 0x58, 0x6C},
        {"G-z?123456", Guideline, false, "0000123456", 178, 0x5A, 0x29},
        {"ä12345678F", Guideline, false, "012345678F", 170, 0x56, 0x34}, // ten characters, eleven bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.telegram + (c.preamble == Improved ? " improved" : " guideline") + (c.finalBit1 ? " 1" : " 0"));
        const auto signal = model::fmsSignal(c.telegram, c.preamble, c.finalBit1);
        const std::string& s = signal.halfWaves;
        EXPECT_EQ(static_cast<int>(model::fmsCheckBits(c.telegram, c.finalBit1)), c.checkBits);
        EXPECT_EQ(s.size(), c.length);
        EXPECT_EQ(signal.lengthCode, c.lengthCode);
        EXPECT_EQ(s.find_first_not_of("01"), std::string::npos);
        EXPECT_EQ(signal.registers, bytesOfBinaryNumber(s));

        const std::string front = (c.preamble == Improved ? improvedPreamble : "") + preambleAndSync;
        ASSERT_EQ(s.substr(0, front.size()), front);
        const Sent sent = readBack(s, front.size());
        EXPECT_EQ(sent.digits, c.sent);
        EXPECT_EQ(sent.checkBits, c.checkBits);

        if (c.preamble == Guideline) {
            EXPECT_GE(s.size(), 142u);
            EXPECT_LE(s.size(), 190u);
        } else {
            EXPECT_EQ(s, improvedPreamble + signalText(c.telegram, Guideline, c.finalBit1));
        }
    }
}

// Register B+0x0A holds the last 8 characters with the very last in bit 0; the
// last register holds what is left of the front in its low bits.
TEST(FmsSignal, PacksTheLastCharacterIntoBit0OfTheFirstRegister)
{
    struct PackingCase {
        std::string telegram;
        FmsPreamble preamble;
        bool finalBit1;
        std::vector<std::string> registers;
    };
    const std::vector<PackingCase> cases = {
        // S ends in 145 "0" (the last one added to make L even); the front "111111" is left for the last register
        {"0000000000", Guideline, false, {"00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00",
                                          "00", "00", "00", "00", "00", "00", "30", "1E", "C0", "FF", "FF", "3F"}},
        // S ends in "000000" + "11" (the final bit); the front "1111" is left
        {"0000000000", Guideline, true, {"03", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00", "00",
                                         "00", "00", "00", "00", "00", "00", "8C", "07", "F0", "FF", "FF", "0F"}},
        // L = 202: the front "11" is left
        {"0123456789", Improved, true, {"63", "00", "C0", "C0", "03", "C0", "8F", "07", "C6", "18", "00", "1E", "18",
                                        "00", "06", "00", "8C", "07", "F0", "FF", "FF", "8F", "31", "C6", "18", "03"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::fmsSignal(c.telegram, c.preamble, c.finalBit1).registers, c.registers) << c.telegram;
}

// Anything but "0".."9" and "A".."F" is a 0 digit, one per character, also
// when a character takes more than one byte.
TEST(FmsSignal, OtherCharactersCodeAsZero)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abcdefABCD", "000000ABCD"},
        {" 1x2Z3-4.5", "0102030405"},
        {"ÄÖÜäöüß€12", "0000000012"},
        {"1234567°9F", "123456709F"},
    };
    for (const auto& [telegram, digits] : cases) {
        for (bool finalBit1 : {false, true}) {
            const auto signal = model::fmsSignal(telegram, Guideline, finalBit1);
            const auto expected = model::fmsSignal(digits, Guideline, finalBit1);
            EXPECT_EQ(signal.halfWaves, expected.halfWaves) << telegram;
            EXPECT_EQ(signal.registers, expected.registers) << telegram;
            EXPECT_EQ(static_cast<int>(model::fmsCheckBits(telegram, finalBit1)),
                      static_cast<int>(model::fmsCheckBits(digits, finalBit1)))
                << telegram;
        }
    }
}

} // namespace
