#pragma once
// Conversions between register texts ("3A"), bit strings ("01011100", character
// i is bit i) and numbers. The three that can meet bad input return a defined
// result with the notices for the user.

#include "model/notice.h"

#include <string>

namespace model {

int hexDigitValue(char c);               // "0"-"9", "A"-"F"; anything else 0
char hexDigitChar(int value);            // 0-15; above 15 gives 'F'
int hexToInt(const std::string& text);   // upper-cased first; non-digits count 0 in place
bool isHexText(const std::string& text); // upper case only; empty is true
std::string padLeftZeros(const std::string& text, size_t width);
std::string padRightZeros(const std::string& text, size_t width);
std::string toUpper(std::string text);

Noticed<std::string> regHex2str8bit(const std::string& regText);
Noticed<std::string> str8bit2regHex(const std::string& bits);

// Two upper-case hexadecimal digits for 0..255.
std::string regText(int value);
// Upper-case hexadecimal, left-padded with "0" to the width ("09F" for 0x9F, 3).
std::string hexText(int value, size_t width);

// A decimal entry ("1,5", "0.25") as a register value: integer digits, decimals,
// divisor and appended zeros as the caller's unit needs. -1 with a notice.
struct DecimalFormat {
    int integerDigits;
    int decimals;
    int divisor;
    int appendedZeros;
};
Noticed<int> decimalText2reg(const std::string& text, DecimalFormat format);

// Its inverse for a field that shows a stored value: value x divisor + offset,
// zero-padded to the format's digits, with "," after the integer digits; the
// digits the conversion appends are cut off, never rounded. A value too large
// for the digits keeps the leading ones (4095 in "00,0" shows "40,9").
// A negative value shows as 0.
std::string reg2decimalText(int value, DecimalFormat format, int offset = 0);

} // namespace model
