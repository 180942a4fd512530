#include "model/fms_signal.h"

#include "model/codecs.h"

namespace model {

namespace {

void appendBits(std::string& halfWaves, unsigned value, int count)
{
    for (int i = 0; i < count; ++i) // least significant bit first
        halfWaves += (value >> i) & 1 ? "11" : "000";
}

// The values of the telegram's first ten characters. Texts are UTF-8: a
// character beyond ASCII takes several bytes but is one digit, worth 0.
std::vector<int> digitValues(const std::string& telegram)
{
    std::vector<int> values;
    for (char c : telegram) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) // continuation byte
            continue;
        if (values.size() == 10)
            break;
        values.push_back(hexDigitValue(c));
    }
    return values;
}

} // namespace

std::uint8_t fmsCheckBits(const std::string& telegram, bool finalBit1)
{
    const std::vector<int> digits = digitValues(telegram);
    std::uint64_t c = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        c |= static_cast<std::uint64_t>(digits[i]) << (4 * i);
    for (int i = 0; i < 40; ++i) {
        if (c & 1)
            c ^= 0xA2;
        c >>= 1;
    }
    return static_cast<std::uint8_t>((c & 0x7F) | (finalBit1 ? 0x80 : 0));
}

FmsSignal fmsSignal(const std::string& telegram, FmsPreamble preamble, bool finalBit1)
{
    FmsSignal signal;
    std::string& s = signal.halfWaves;
    if (preamble == FmsPreamble::Improved)
        for (int i = 0; i < 6; ++i)
            s += "11000";
    s += std::string(24, '1');
    s += "000000000111100011000";
    for (int digit : digitValues(telegram))
        appendBits(s, static_cast<unsigned>(digit), 4);
    appendBits(s, fmsCheckBits(telegram, finalBit1), 8);
    if (s.size() % 2)
        s += '0';
    const int length = static_cast<int>(s.size());
    signal.lengthCode = length / 2 + 1;

    // The last character goes into bit 0 of the first register; seven zeros in
    // front fill the top of the last register.
    const std::string padded = std::string(7, '0') + s;
    const int m = static_cast<int>(padded.size());
    for (int c = 0; c < (length + 7) / 8; ++c) {
        int value = 0;
        for (int j = 0; j < 8; ++j)
            if (padded[m - 1 - 8 * c - j] == '1')
                value |= 1 << j;
        signal.registers.push_back(regText(value));
    }
    return signal;
}

} // namespace model
