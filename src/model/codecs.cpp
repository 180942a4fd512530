/*
 * Converts between hexadecimal register texts, eight-character bit strings and numbers, and
 * between decimal entries and register values. Small helpers for digit values, padding and ASCII
 * upper-casing feed the larger conversions. regHex2str8bit, str8bit2regHex and decimalText2reg
 * always return a value, together with notices, instead of failing.
 */
#include "model/codecs.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace model {

// Lower-case letters fall to 0 like any non-digit, which is why hexToInt upper-cases its text
// first.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

char hexDigitChar(int value)
{
    if (value < 0)
        value = 0;
    // Clamping at both ends keeps the table index within 0..15.
    return value > 15 ? 'F' : "0123456789ABCDEF"[value];
}

int hexToInt(const std::string& text)
{
    // Saturates instead of overflowing: every caller only asks whether it is above a limit.
    long long value = 0;
    for (char c : toUpper(text)) {
        // A non-digit counts as 0 in its place: "1G" gives 1*16+0 = 16. Clamping at every step
        // keeps value*16+15 well inside long long.
        value = value * 16 + hexDigitValue(c);
        if (value > INT_MAX)
            value = INT_MAX;
    }
    return static_cast<int>(value);
}

bool isHexText(const std::string& text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

std::string padLeftZeros(const std::string& text, size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), '0') + text;
}

std::string padRightZeros(const std::string& text, size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), '0');
}

std::string toUpper(std::string text)
{
    // ASCII only: the desktop's locale must not touch the other bytes of a UTF-8 text.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

Noticed<std::string> regHex2str8bit(const std::string& regText)
{
    const std::string source = "regHex2str8bit";
    Noticed<std::string> result{"00000000", {}};
    std::string& bits = result.value;
    int v = hexToInt(regText);
    if (v > 255)
        result.notices.push_back({"hexString war länger als 2 Stellen!!", Severity::Fault, source});
    for (int i = 7; i >= 0; --i) {
        // The quotient is 1 only when bit i is the highest bit still set. A v above 255 never
        // matches, since 256/128 = 2. The loop then clears nothing, v stays nonzero, and the
        // second notice follows the first.
        if (v / (1 << i) == 1) {
            bits[i] = '1';
            v -= 1 << i;
        }
    }
    if (v != 0)
        result.notices.push_back({"Fehler bei Erstellung von str8bit", Severity::Fault, source});
    return result;
}

Noticed<std::string> str8bit2regHex(const std::string& bits)
{
    const std::string source = "str8bit2regHex";
    Notices notices;
    if (bits.size() != 8)
        notices.push_back({"Kein str8bit erhalten!", Severity::Fault, source});
    int sum = 0;
    // Characters other than '1' count as 0. A short string still converts the characters it has
    // after the notice, and characters past index 7 are ignored.
    for (int i = 7; i >= 0; --i)
        if (i < static_cast<int>(bits.size()) && bits[i] == '1')
            sum += 1 << i;
    if (sum < 0 || sum > 255)
        notices.push_back({"Errechneter Reg-Wert zu groß!", Severity::Fault, source});
    return {regText(sum), notices};
}

std::string regText(int value)
{
    std::string text;
    // Only the low eight bits are used, so 0x1FF gives "FF".
    text += hexDigitChar((value >> 4) & 0xF);
    text += hexDigitChar(value & 0xF);
    return text;
}

std::string hexText(int value, size_t width)
{
    // Unsigned, so that a negative value cannot shift forever.
    unsigned rest = static_cast<unsigned>(value);
    std::string text;
    do {
        // Digits are prepended from the lowest nibble up. Through the unsigned copy, -1 becomes an
        // "F" for every nibble of unsigned.
        text.insert(text.begin(), hexDigitChar(static_cast<int>(rest & 0xF)));
        rest >>= 4;
    } while (rest > 0);
    return padLeftZeros(text, width);
}

// Example with 2 integer digits, 1 decimal, divisor 1 and no appended zeros: "1,25" keeps fraction
// "2", checks surplus "5", joins "01"+"2" to "012", and returns 12.
Noticed<int> decimalText2reg(const std::string& text, DecimalFormat format)
{
    auto digitsOnly = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    std::string joined;
    bool valid = true;
    size_t separator = text.find_first_of(",.");
    if (separator != std::string::npos) {
        std::string integer = text.substr(0, separator);
        std::string fraction = text.substr(separator + 1);
        // Surplus decimals are cut off (the value is truncated to the caller's unit
        // anyway), but they must be digits too: "1,25x" and a second separator
        // ("1,5,") are typing errors, not 1,25 or 0.
        std::string surplus =
            fraction.size() > static_cast<size_t>(format.decimals) ? fraction.substr(format.decimals) : std::string();
        fraction.resize(std::min(fraction.size(), static_cast<size_t>(format.decimals)));
        // An integer part longer than integerDigits is kept whole, so it scales the value up and
        // can fail the range check.
        joined = padLeftZeros(integer, format.integerDigits) + padRightZeros(fraction, format.decimals);
        valid = digitsOnly(surplus);
    } else {
        // An empty text pads to all zeros and gives 0.
        joined = padLeftZeros(text, format.integerDigits) + std::string(format.decimals, '0');
    }
    joined += std::string(format.appendedZeros, '0');
    valid = valid && digitsOnly(joined);

    // Leading white space, a sign, then digits up to the first non-digit.
    size_t i = 0;
    while (i < joined.size() && std::isspace(static_cast<unsigned char>(joined[i])))
        ++i;
    bool negative = false;
    if (i < joined.size() && (joined[i] == '+' || joined[i] == '-'))
        negative = joined[i++] == '-';
    long long n = 0;
    for (; i < joined.size() && std::isdigit(static_cast<unsigned char>(joined[i])); ++i)
        if (n < LLONG_MAX / 100)
            n = n * 10 + (joined[i] - '0');
    if (negative)
        n = -n;
    long long v = n / format.divisor;

    // The range check runs before the digit check, so "999x" reports "zu hoch", not the request
    // for a decimal number.
    if (v < 0 || v > 255)
        return {-1, {{"Ein eingegebener Wert ist zu hoch.", Severity::Error}}};
    if (!valid)
        return {-1, {{"Bitte geben Sie eine Dezimalzahl ein!", Severity::Error}}};
    return {static_cast<int>(v), {}};
}

std::string reg2decimalText(int value, DecimalFormat format, int offset)
{
    // In 64 bits: a saturated register value times the divisor must not overflow.
    const long long scaled = std::max(0LL, static_cast<long long>(value) * format.divisor + offset);
    const size_t integerDigits = static_cast<size_t>(format.integerDigits);
    const size_t decimals = static_cast<size_t>(format.decimals);
    // Example: value 150 with 2 integer digits, 2 decimals, divisor 10 and 1 appended zero gives
    // scaled 1500, padded to "01500", shown as "01,50".
    const std::string digits =
        padLeftZeros(std::to_string(scaled), integerDigits + decimals + static_cast<size_t>(format.appendedZeros));
    return digits.substr(0, integerDigits) + "," + digits.substr(integerDigits, decimals);
}

} // namespace model
