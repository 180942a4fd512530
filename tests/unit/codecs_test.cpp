/*
 * Tests the register-text codecs: two-digit hex text to an eight-character bit string and back,
 * the hex helpers, and decimal field text to a register value and back. Each table case runs under
 * a fresh NoticeCapture. Its take() yields the converter's value, while the notices the call
 * raised stay in the capture. So a case checks the value, the exact notice texts in order, and
 * each notice's title or icon. The last test walks every register value of five field formats
 * through showing and converting back.
 */
#include "editors/notice_messages.h"
#include "model/codecs.h"
#include "notice_capture.h"

#include <climits>
#include <gtest/gtest.h>

using namespace model;
using Texts = std::vector<std::string>;

namespace {

// Notice texts are compared word for word, so each must match what the codec raises; a hex text
// that is too long raises the first two, in this order.
const std::string tooLong = "hexString war länger als 2 Stellen!!";
const std::string buildFailed = "Fehler bei Erstellung von str8bit";
const std::string noStr8bit = "Kein str8bit erhalten!";
const std::string tooHigh = "Ein eingegebener Wert ist zu hoch.";
const std::string notDecimal = "Bitte geben Sie eine Dezimalzahl ein!";

struct HexToBitsCase {
    std::string reg;
    std::string bits;
    Texts messages;
};

TEST(Codecs, RegHex2str8bit)
{
    // Bits are written least significant first: 3A is 0011 1010, so bit 0 (0) comes first and bit
    // 7 (0) last, giving 01011100. Lower case reads like upper case. An empty text gives all zeros
    // without a notice, and a text over two characters gives all zeros with two notices.
    const std::vector<HexToBitsCase> cases = {
        {"01", "10000000", {}},
        {"80", "00000001", {}},
        {"0A", "01010000", {}},
        {"3A", "01011100", {}},
        {"3a", "01011100", {}},
        {"FF", "11111111", {}},
        {"00", "00000000", {}},
        {"", "00000000", {}},
        {"100", "00000000", {tooLong, buildFailed}},
        {"FFFFFFFFFFFFFFFFFFFF", "00000000", {tooLong, buildFailed}},
    };
    for (const auto& c : cases) {
        NoticeCapture capture;
        EXPECT_EQ(capture.take(regHex2str8bit(c.reg)), c.bits) << c.reg;
        EXPECT_EQ(capture.texts(), c.messages) << c.reg;
        for (const auto& n : capture.notices)
            EXPECT_EQ(editors::noticeMessage(n).title, "Fehler in regHex2str8bit");
    }
}

TEST(Codecs, Str8bit2regHex)
{
    // The same case type, read the other way. A bit string of another length than eight raises one
    // notice but still converts: its first eight characters are read, and a short one as far as it
    // goes, so 11 gives 03 and an empty one 00.
    const std::vector<HexToBitsCase> cases = {
        {"01", "10000000", {}},    {"80", "00000001", {}},
        {"3A", "01011100", {}},    {"FF", "11111111", {}},
        {"0A", "01010000", {}},    {"80", "0000000111", {noStr8bit}}, // only the first eight characters count
        {"03", "11", {noStr8bit}}, {"00", "", {noStr8bit}},
        {"05", "1x1?????", {}}, // other characters count as 0
    };
    for (const auto& c : cases) {
        NoticeCapture capture;
        EXPECT_EQ(capture.take(str8bit2regHex(c.bits)), c.reg) << c.bits;
        EXPECT_EQ(capture.texts(), c.messages) << c.bits;
        for (const auto& n : capture.notices)
            EXPECT_EQ(editors::noticeMessage(n).title, "Fehler in str8bit2regHex");
    }
}

TEST(Codecs, RoundTripOfEveryValue)
{
    // Every byte value must survive hex to bits and back; .value is read directly, since no value
    // in range raises a notice.
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(str8bit2regHex(regHex2str8bit(regText(v)).value).value, regText(v));
}

TEST(Codecs, HexHelpers)
{
    // 1G reads as 16, so a character that is no hex digit counts as 0 in its place instead of
    // ending the number.
    EXPECT_EQ(hexToInt("1G"), 16);
    EXPECT_EQ(hexToInt(""), 0);
    EXPECT_EQ(hexToInt("2ff"), 0x2FF);
    // Only upper-case digits count: 'a' gives 0, and isHexText refuses 3a while accepting 3A and
    // the empty text.
    EXPECT_EQ(hexDigitValue('a'), 0);
    EXPECT_EQ(hexDigitValue('F'), 15);
    EXPECT_EQ(hexDigitChar(10), 'A');
    EXPECT_EQ(hexDigitChar(16), 'F');
    EXPECT_FALSE(isHexText("3a"));
    EXPECT_TRUE(isHexText("3A"));
    EXPECT_TRUE(isHexText(""));
    EXPECT_EQ(padLeftZeros("5", 3), "005");
    EXPECT_EQ(padLeftZeros("1234", 3), "1234");
    EXPECT_EQ(padRightZeros("F", 2), "F0");
    EXPECT_EQ(hexText(0x9F, 3), "09F");
    EXPECT_EQ(hexText(0, 3), "000");
}

struct DecimalCase {
    std::string text;
    DecimalFormat format;
    int value;
    Texts messages;
};

TEST(Codecs, DecimalText2reg)
{
    // The expected values fit reading the text in hundredths and truncating. With threshold, 3,41
    // is 341, and 341 × 100 / 195 = 174.87 gives 174; 5 would give 256, above 255, and is refused
    // with -1. With boardThreshold, 341 × 1000 / 1333 gives 255, while 3,42 gives 256.
    const DecimalFormat threshold{1, 2, 195, 2};
    const DecimalFormat boardThreshold{1, 2, 1333, 3};
    const DecimalFormat runOn{2, 2, 5, 0};
    const DecimalFormat tenths{2, 1, 1, 0};
    const std::vector<DecimalCase> cases = {
        {"1,5", threshold, 76, {}},
        {"3,41", threshold, 174, {}},
        {"5", threshold, -1, {tooHigh}},
        {"12,75", runOn, 255, {}},
        {"5", runOn, 100, {}},
        {"3,41", boardThreshold, 255, {}},
        {"3,42", boardThreshold, -1, {tooHigh}},
        {",5", threshold, 25, {}},  // 0,50
        {"1.5", threshold, 76, {}}, // dot as separator
        {"12,5", threshold, -1, {tooHigh}},
        {"1,5x", threshold, -1, {notDecimal}},
        {"-1", threshold, -1, {tooHigh}},
        {"", threshold, 0, {}},
        {"1,599", threshold, 81, {}},           // surplus decimals are cut off, never rounded
        {"1,59x", threshold, -1, {notDecimal}}, // ... but a typing error among them still counts
        {"1,5,", threshold, -1, {notDecimal}},  // a second separator is no decimal number
        {"1,,5", threshold, -1, {notDecimal}},
        {"2,5", tenths, 25, {}},
        {"99999999999999999999", runOn, -1, {tooHigh}},
    };
    for (const auto& c : cases) {
        NoticeCapture capture;
        EXPECT_EQ(capture.take(decimalText2reg(c.text, c.format)), c.value) << c.text;
        EXPECT_EQ(capture.texts(), c.messages) << c.text;
        for (const auto& n : capture.notices) {
            EXPECT_EQ(editors::noticeMessage(n).title, "Fehler");
            EXPECT_EQ(editors::noticeMessage(n).icon, ui::Icon::Warning);
        }
    }
}

struct ShownCase {
    int value;
    DecimalFormat format;
    int offset;
    std::string text;
};

TEST(Codecs, Reg2decimalText)
{
    // Shown texts fit multiplying by the format's factor, adding the offset and keeping the
    // leading digits: 240 × 195 = 46800, plus 100 gives 46900, shown as 4,69.
    const DecimalFormat threshold{1, 2, 195, 2};
    const DecimalFormat boardThreshold{1, 2, 1333, 3};
    const DecimalFormat runOn{2, 2, 5, 0};
    const DecimalFormat tenths{2, 1, 1, 0};
    const DecimalFormat hundredths{1, 2, 1, 0};
    const std::vector<ShownCase> cases = {
        {0, tenths, 0, "00,0"},
        {5, tenths, 0, "00,5"},
        {255, tenths, 0, "25,5"},
        {0, hundredths, 0, "0,00"},
        {255, hundredths, 0, "2,55"},
        {0, runOn, 0, "00,00"},
        {20, runOn, 0, "01,00"},
        {255, runOn, 0, "12,75"},
        {0, threshold, 0, "0,00"},
        {240, threshold, 100, "4,69"},
        {255, threshold, 100, "4,98"},
        {1, boardThreshold, 0, "0,01"}, // the digits the store appends are cut off
        {255, boardThreshold, 0, "3,39"},
        // Register texts of more than two digits: the leading digits, cut to the field's decimals.
        {4095, tenths, 0, "40,9"},
        {1000, hundredths, 0, "1,00"},
        {4095, runOn, 0, "20,47"},
        {INT_MAX, boardThreshold, 0, "2,86"}, // no overflow
        {INT_MAX, threshold, 100, "4,18"},
        {-1, tenths, 0, "00,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reg2decimalText(c.value, c.format, c.offset), c.text) << c.value << " -> " << c.text;
}

// What a field shows converts back to the value it holds: OK without a change
// keeps every register value.
TEST(Codecs, Reg2decimalTextConvertsBack)
{
    struct Field {
        DecimalFormat format;
        int offset;    // for values above 0
        int storeAdds; // the field stores the conversion plus this
        int lowest;    // the lowest value the field stores
    };
    const std::vector<Field> fields = {
        {{2, 1, 1, 0}, 0, 0, 0},     {{1, 2, 1, 0}, 0, 0, 0},    {{2, 2, 5, 0}, 0, 0, 0},
        {{1, 2, 195, 2}, 100, 0, 0}, {{1, 2, 1333, 3}, 0, 1, 1},
    };
    NoticeCapture capture;
    for (const Field& f : fields)
        for (int value = f.lowest; value <= 255; ++value) {
            // The offset is passed only above 0. For boardThreshold the value 1 shows as 0,01,
            // which converts to 0, and the field's added 1 restores it.
            const std::string text = reg2decimalText(value, f.format, value == 0 ? 0 : f.offset);
            EXPECT_EQ(capture.take(decimalText2reg(text, f.format)) + f.storeAdds, value)
                << text << " divisor " << f.format.divisor;
        }
    EXPECT_EQ(capture.texts(), Texts{});
}

} // namespace
