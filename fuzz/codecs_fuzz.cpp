// The value codecs on arbitrary text. The first byte chooses the decimal format
// (one of those the editors use) and gives a number for the numeric codecs; the
// rest is the text. Notices go nowhere.

#include "fuzz_check.h"

#include "model/codecs.h"

#include <cstdint>
#include <string>

namespace {

// The formats of the editors' decimal fields.
constexpr model::DecimalFormat formats[] = {
    {1, 2, 1333, 3}, // switching matrix: threshold
    {2, 2, 5, 0},    // switching matrix: run-on in 50 ms steps
    {1, 2, 1, 0},    // switching matrix: 10 ms steps
    {1, 2, 195, 2},  // headset threshold
    {2, 1, 1, 0},    // tape control: tenths
};

bool isBits(const std::string& text)
{
    return text.size() == 8 && text.find_first_not_of("01") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int selector = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string upper = model::toUpper(text);
    FUZZ_CHECK(upper.size() == text.size());
    FUZZ_CHECK(model::toUpper(upper) == upper);

    const int value = model::hexToInt(text);
    FUZZ_CHECK(value >= 0);
    FUZZ_CHECK(value == model::hexToInt(upper));
    if (upper.size() <= 6 && model::isHexText(upper))
        FUZZ_CHECK(model::hexText(value, upper.size()) == model::padLeftZeros(upper, upper.size()) || upper.empty());

    const std::string bits = model::regHex2str8bit(text).value;
    FUZZ_CHECK(isBits(bits));
    const std::string reg = model::str8bit2regHex(text).value;
    FUZZ_CHECK(reg.size() == 2 && model::isHexText(reg));

    // Round trips: two hexadecimal digits through the bit string, and a bit string through its register text.
    if (upper.size() == 2 && model::isHexText(upper))
        FUZZ_CHECK(model::str8bit2regHex(bits).value == upper);
    if (isBits(text))
        FUZZ_CHECK(model::regHex2str8bit(reg).value == text);

    const int number = selector;
    FUZZ_CHECK(model::regText(number).size() == 2);
    FUZZ_CHECK(model::hexToInt(model::regText(number)) == number);
    FUZZ_CHECK(model::hexToInt(model::hexText(number * 3, 3)) == number * 3);
    FUZZ_CHECK(model::hexDigitValue(model::hexDigitChar(number & 0xF)) == (number & 0xF));

    const model::DecimalFormat format = formats[selector % std::size(formats)];
    const model::Noticed<int> decimal = model::decimalText2reg(text, format);
    FUZZ_CHECK(decimal.value == -1 || (decimal.value >= 0 && decimal.value <= 255));
    FUZZ_CHECK((decimal.value == -1) == (decimal.notices.size() == 1)); // a refusal says why, once

    FUZZ_CHECK(model::padLeftZeros(text, 4).size() == std::max<std::size_t>(text.size(), 4));
    FUZZ_CHECK(model::padRightZeros(text, 4).size() == std::max<std::size_t>(text.size(), 4));
    return 0;
}
