// Plays the pattern registers of a key as the console would and lets a real FMS
// decoder (multimon-ng) read the telegram back.

#include "model/fms_signal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <unistd.h>

using model::FmsPreamble;

namespace {

constexpr int sampleRate = 22050; // what multimon-ng expects of raw input

// The half-wave characters back from the registers: L from the length code, the
// last character in bit 0 of the first register, and so on towards the front.
std::string halfWavesFromRegisters(const model::FmsSignal& signal)
{
    const size_t length = 2 * static_cast<size_t>(signal.lengthCode - 1);
    std::string s(length, '0');
    for (size_t i = 0; i < length; ++i) { // i counts from the end
        const int value = std::stoi(signal.registers.at(i / 8), nullptr, 16);
        s[length - 1 - i] = (value >> (i % 8)) & 1 ? '1' : '0';
    }
    return s;
}

// Each character is one half-wave, alternating in sign: "1" half a period of
// 1200 Hz, "0" half a period of 1800 Hz; 16-bit signed mono with silence around.
std::vector<std::int16_t> render(const std::string& halfWaves)
{
    std::vector<std::int16_t> samples(sampleRate / 10, 0);
    double start = 0; // of the current half-wave, in seconds
    long n = 0;       // samples of the signal so far
    double sign = 1;
    for (char c : halfWaves) {
        const double duration = c == '1' ? 1.0 / 2400 : 1.0 / 3600;
        for (; static_cast<double>(n) / sampleRate < start + duration; ++n) {
            const double phase = std::numbers::pi * (static_cast<double>(n) / sampleRate - start) / duration;
            samples.push_back(static_cast<std::int16_t>(std::lround(sign * 12000 * std::sin(phase))));
        }
        start += duration;
        sign = -sign;
    }
    samples.resize(samples.size() + sampleRate / 10, 0);
    return samples;
}

std::string decode(const std::vector<std::int16_t>& samples)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("fms_decoder_test_" + std::to_string(getpid()) + ".raw");
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    }
    std::string output;
    if (FILE* pipe = popen(("multimon-ng -q -a FMSFSK -t raw '" + path.string() + "' 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    std::filesystem::remove(path);
    return output;
}

struct DecoderCase {
    std::string telegram;
    int checkBits; // with final bit 0, worked out separately
};

// multimon-ng prints "FMS: " and 12 lower-case hex digits: first the check byte
// (final bit as its top bit), then the ten telegram digits from the last to the
// first, because it shifts each received bit in from the top of a 64-bit word.
// So "0123456789" with check byte 0x20 reads "FMS: 209876543210". Its check
// covers all 48 bits, so a final bit 1 shows as "CRC INCORRECT".
std::string decoderDigits(const std::string& telegram, int checkBits)
{
    char check[3];
    std::snprintf(check, sizeof check, "%02x", checkBits);
    std::string digits(telegram.rbegin(), telegram.rend());
    std::transform(digits.begin(), digits.end(), digits.begin(), [](unsigned char c) { return std::tolower(c); });
    return check + digits;
}

TEST(FmsDecoder, ReadsTheTelegramFromThePatternRegisters)
{
    ASSERT_EQ(std::system("command -v multimon-ng >/dev/null 2>&1"), 0)
        << "multimon-ng is not installed; scripts/test installs it (package multimon-ng)";

    const std::vector<DecoderCase> cases = {
        {"0000000000", 0x00}, {"FFFFFFFFFF", 0x1D}, {"0123456789", 0x20},
        {"8000000000", 0x76}, {"6823471131", 0x73}, // fire brigade, Lower Saxony, place 23, vehicle 4711, status 3
    };
    for (const auto& c : cases) {
        for (FmsPreamble preamble : {FmsPreamble::Guideline, FmsPreamble::Improved}) {
            for (bool finalBit1 : {false, true}) {
                SCOPED_TRACE(c.telegram + (preamble == FmsPreamble::Improved ? " improved" : " guideline")
                             + (finalBit1 ? " 1" : " 0"));
                const std::string pattern = halfWavesFromRegisters(model::fmsSignal(c.telegram, preamble, finalBit1));
                // Twice in a row helps the decoder lock on.
                const std::string output = decode(render(pattern + pattern));
                const std::string expected = "FMS: " + decoderDigits(c.telegram, c.checkBits | (finalBit1 ? 0x80 : 0));

                int telegrams = 0;
                std::istringstream lines(output);
                for (std::string line; std::getline(lines, line);) {
                    if (line.rfind("FMS:", 0) != 0)
                        continue;
                    ++telegrams;
                    EXPECT_EQ(line.substr(0, expected.size()), expected);
                    if (finalBit1)
                        EXPECT_NE(line.find(") CRC INCORRECT"), std::string::npos) << line;
                    else
                        EXPECT_TRUE(line.ends_with(") CRC correct")) << line;
                }
                EXPECT_GE(telegrams, 1) << output;
            }
        }
    }
}

} // namespace
