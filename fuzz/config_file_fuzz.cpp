// The configuration file reader on arbitrary bytes: applyConfig and
// mislabelledLines. A file the reader accepts, written again and read back,
// gives the same registers; a file it refuses leaves the image untouched.

#include "fuzz_check.h"

#include "model/codecs.h"
#include "model/config_file.h"
#include "model/register.h"

#include <cstdint>
#include <string>

namespace {

bool sameRegisters(const model::Register& a, const model::Register& b)
{
    for (int n = 0; n < model::registerCount; ++n)
        if (a.reg(n) != b.reg(n))
            return false;
    return a.board == b.board && a.fms == b.fms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();

    const model::Register before;
    model::Register image;
    const bool accepted = model::applyConfig(image, bytes).value;
    const std::vector<model::MislabelledLine> mislabelled = model::mislabelledLines(bytes);
    for (const model::MislabelledLine& line : mislabelled) {
        FUZZ_CHECK(line.line >= 2);
        FUZZ_CHECK(line.label.size() <= 4);
        FUZZ_CHECK(line.reg >= 0 && line.reg < model::registerCount);
    }

    if (!accepted) {
        FUZZ_CHECK(sameRegisters(image, before));
        return 0;
    }

    // Every register the file carries is two upper-case hexadecimal digits.
    for (int n : model::registerNumbers(image.board, image.fms)) {
        const std::string& text = image.reg(n);
        FUZZ_CHECK(text.size() == 2 && model::isHexText(text));
    }

    // Written again and read back: the same registers, and every line labelled as it should be.
    const std::string again = model::formatConfig(image);
    model::Register reread;
    FUZZ_CHECK(model::applyConfig(reread, again).value);
    FUZZ_CHECK(reread.board == image.board && reread.fms == image.fms);
    for (int n : model::registerNumbers(image.board, image.fms))
        FUZZ_CHECK(reread.reg(n) == image.reg(n));
    FUZZ_CHECK(model::mislabelledLines(again).empty());
    FUZZ_CHECK(model::formatConfig(reread) == again);
    return 0;
}
