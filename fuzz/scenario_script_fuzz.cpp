// The scenario-file parser on arbitrary text (parsed only, never run). Every
// line it splits without an error, written again word by word, splits into the
// same words.

#include "fuzz_check.h"

#include "script.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    const std::vector<scenario::Line> lines = scenario::parseScript(text);
    int previous = 0;
    for (const scenario::Line& line : lines) {
        FUZZ_CHECK(line.number > previous);
        previous = line.number;
        if (!line.error.empty())
            continue;
        FUZZ_CHECK(!line.words.empty());
        std::string again;
        bool plain = true;
        for (const scenario::Word& word : line.words) {
            FUZZ_CHECK(word.quoted || !word.text.empty());
            // A carriage return in an unquoted word cannot be written back as it stands.
            if (!word.quoted && word.text.find('\r') != std::string::npos)
                plain = false;
            if (!again.empty())
                again += ' ';
            again += word.quoted ? scenario::quote(word.text) : word.text;
        }
        if (!plain)
            continue;
        const std::vector<scenario::Line> reparsed = scenario::parseScript(again);
        FUZZ_CHECK(reparsed.size() == 1);
        FUZZ_CHECK(reparsed[0].error.empty());
        FUZZ_CHECK(reparsed[0].words.size() == line.words.size());
        for (std::size_t i = 0; i < line.words.size(); ++i) {
            FUZZ_CHECK(reparsed[0].words[i].text == line.words[i].text);
            FUZZ_CHECK(reparsed[0].words[i].quoted == line.words[i].quoted);
        }
    }
    return 0;
}
