/*
 * A SerialLine whose write() passes each command straight to the ConsoleModel. filtered() applies
 * the configured faults to the answer, and the answer's bytes are queued in input_, from which
 * readByte() hands out one byte per call. Time passes only through the shared VirtualClock, and an
 * empty read advances it by the timeout. Counters of writes, "R" commands and bytes read decide
 * when a fault starts.
 */
#include "simulator/fake_line.h"

#include "model/codecs.h"

namespace simulator {

using consolelink::LinkError;
using consolelink::maxCommandLength;
using consolelink::OpenFailure;

FakeLine::FakeLine(ConsoleModel& console, VirtualClock& clock) : FakeLine(console, clock, Faults{})
{}

FakeLine::FakeLine(ConsoleModel& console, VirtualClock& clock, Faults faults)
    : console_(console), clock_(clock), faults_(std::move(faults))
{}

OpenFailure FakeLine::open(const std::string& devicePath)
{
    // Opening a line that is already open succeeds without counting the open or clearing input.
    if (open_)
        return {};
    if (faults_.openFailure)
        return faults_.openFailure;
    if (devicePath.empty())
        return {OpenFailure::Unknown, {}};
    path_ = devicePath;
    open_ = true;
    ++opens_;
    input_.clear(); // a freshly opened port starts with an empty buffer
    return {};
}

void FakeLine::write(const std::string& command)
{
    // Commands that are too long, and writes to a closed line, are ignored silently.
    if (!open_ || command.size() > maxCommandLength)
        return;
    // The failing write is counted but neither recorded nor passed to the console; -1 never
    // matches because writes_ starts at 0.
    if (writes_++ == faults_.failWriteAt)
        throw LinkError(LinkError::Write, command);
    sent_.push_back({clock_.elapsedMs(), command});
    std::string cmd = command;
    if (!cmd.empty() && cmd.back() == '\r')
        cmd.pop_back();
    // The console gets the command with its '\r' so that the command completes; the fault checks
    // compare it without the '\r'.
    std::string answer = console_.receive(command);
    answer = filtered(cmd, std::move(answer));
    input_.insert(input_.end(), answer.begin(), answer.end());
}

std::string FakeLine::filtered(const std::string& command, std::string answer)
{
    // Faults are checked in this order, so silent and garbage override the rest and skip the "R"
    // count.
    if (faults_.silent)
        return {};
    if (faults_.garbage)
        return std::string("\x13\xff#~kq", 6) + command + "?%";
    if (command == "$K7" && faults_.banner)
        return *faults_.banner;
    if (command.size() == 4 && command[0] == 'R') {
        int earlier = reads_++;
        if (faults_.silentAfterReads >= 0 && earlier >= faults_.silentAfterReads)
            return {};
        if (faults_.noiseAfterReads >= 0 && earlier >= faults_.noiseAfterReads) {
            noisy_ = true;
            return {};
        }
        int number = model::hexToInt(command.substr(1));
        auto drop = faults_.dropReply.find(number);
        if (drop != faults_.dropReply.end() && drop->second > 0) {
            --drop->second;
            return {};
        }
        auto raw = faults_.rawValue.find(number);
        // Replaces the vv at index 6 and 7 of ">nnn: vv\r\n"; the length check leaves "?\r\n" as
        // it is.
        if (raw != faults_.rawValue.end() && answer.size() >= 8)
            answer.replace(6, 2, raw->second);
    }
    return answer;
}

std::optional<std::uint8_t> FakeLine::readByte(std::chrono::milliseconds timeout)
{
    if (!open_)
        throw LinkError(LinkError::Read, {});
    if (faults_.failReadAfter >= 0 && bytesRead_ >= faults_.failReadAfter)
        throw LinkError(LinkError::Read, {});
    // Noise starts only once the queued answers have been read.
    if (input_.empty() && noisy_) {
        clock_.advance(std::chrono::milliseconds(500));
        return static_cast<std::uint8_t>('~');
    }
    if (input_.empty()) {
        clock_.advance(timeout);
        return std::nullopt;
    }
    ++bytesRead_;
    char c = input_.front();
    input_.pop_front();
    return static_cast<std::uint8_t>(c);
}

void FakeLine::close()
{
    // Closing a line that is already closed keeps the earlier time.
    if (open_)
        closedAtMs_ = clock_.elapsedMs();
    open_ = false;
}

} // namespace simulator
