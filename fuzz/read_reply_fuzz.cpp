// The read of a console whose line answers with the fuzz input, in virtual time.
// The input is what the line delivers, byte after byte, whatever was written:
// 0xFF n (n from 1) stands for n read time-outs (silence of n x 102 ms), 0xFF 0x00
// for the byte 0xFF itself. Once the input is used up the line stays silent.
// The read must end (its time-outs bound it in virtual time) with a result that
// holds together. FUZZ_VERBOSE=1 prints the outcome of each input.

#include "fuzz_check.h"

#include "link/protocol.h"
#include "model/codecs.h"
#include "model/register.h"
#include "simulator/virtual_clock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

// One byte at 19200 baud, 8N1.
constexpr std::chrono::microseconds byteTime{521};

class ReplyLine : public consolelink::SerialLine {
public:
    ReplyLine(const std::uint8_t* data, std::size_t size, simulator::VirtualClock& clock)
        : data_(data), size_(size), clock_(clock)
    {}

    consolelink::OpenFailure open(const std::string&) override
    {
        open_ = true;
        return {};
    }
    bool isOpen() const override { return open_; }
    void write(const std::string& command) override
    {
        FUZZ_CHECK(open_);
        FUZZ_CHECK(!command.empty() && command.size() <= consolelink::maxCommandLength);
        ++writes;
    }
    std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout) override
    {
        FUZZ_CHECK(open_);
        ++reads;
        // However the line answers, a read ends: far fewer reads than this.
        FUZZ_CHECK(reads < 2'000'000);
        if (silence_ == 0 && at_ < size_) {
            std::uint8_t byte = data_[at_++];
            if (byte == 0xFF && at_ < size_) {
                std::uint8_t count = data_[at_++];
                if (count == 0) {
                    clock_.advance(byteTime);
                    return byte;
                }
                silence_ = count;
            } else {
                clock_.advance(byteTime);
                return byte;
            }
        }
        if (silence_ > 0)
            --silence_;
        clock_.advance(timeout);
        return std::nullopt;
    }
    void close() override { open_ = false; }

    long long writes = 0;
    long long reads = 0;

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    int silence_ = 0;
    simulator::VirtualClock& clock_;
    bool open_ = false;
};

struct QuietListener : consolelink::TransferListener {
    void progressRange(int maximum) override { FUZZ_CHECK(maximum > 0); }
    void progressStep(int) override {}
    void progressPosition(int) override {}
    void report(const consolelink::LinkFailure& failure) override
    {
        FUZZ_CHECK(failure.kind == consolelink::LinkFailure::Kind::NoConsole);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    simulator::VirtualClock clock;
    ReplyLine line(data, size, clock);
    QuietListener listener;
    FUZZ_CHECK(!line.open("/dev/ttyFUZZ"));

    consolelink::ReadResult result = consolelink::readDevice(line, clock, listener);

    FUZZ_CHECK(!line.isOpen());
    if (std::getenv("FUZZ_VERBOSE"))
        std::fprintf(stderr, "  identified %d, 8a %d, board %d, fms %d, failure %d, %zu registers, %lld ms\n",
                     result.identified, result.model8a, result.board, result.fms, static_cast<int>(result.failure.kind),
                     result.registers.size(), clock.elapsedMs());
    // Bounded in virtual time: every register asked for twice with its silences
    // still ends within an hour.
    FUZZ_CHECK(clock.elapsedMs() < 3600LL * 1000);
    if (result.failure) {
        FUZZ_CHECK(!result.identified && result.registers.empty());
        return 0;
    }
    FUZZ_CHECK(!result.board || (result.identified && result.model8a));
    if (!result.identified) {
        FUZZ_CHECK(result.registers.empty());
        return 0;
    }
    const std::vector<int> numbers = model::registerNumbers(result.board, result.fms);
    FUZZ_CHECK(result.registers.size() == numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        FUZZ_CHECK(result.registers[i].number == numbers[i]);
        const std::string& text = result.registers[i].text;
        FUZZ_CHECK(text.size() == 2 && model::isHexText(text));
    }

    // What the read gives lands in the image as it came.
    model::Register image;
    consolelink::applyRead(result, image);
    for (const consolelink::RegisterValue& value : result.registers)
        FUZZ_CHECK(image.reg(value.number) == value.text);
    return 0;
}
