#pragma once
// The reading side of the protocol, shared by the read, the identification
// before a send and the check after it: the opening with identification and
// FMS probe, requests paced per block and the replies collected until the
// block's end marker. Internal to the link.
//
// A transfer can end deep inside a read (a stop between two bytes, a flood of
// noise, a silent console): endTransfer then unwinds to runTransfer, which
// returns it as the transfer's LinkFailure. The exception's type is known to
// reader.cpp alone. A broken line (LinkError, thrown by the SerialLine) is
// caught there too, or by sendDevice and the factory reset, which need no
// reader: every function the link offers returns a LinkFailure, none throws.

#include "link/protocol.h"
#include "model/register.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace consolelink {

// Ends the transfer inside runTransfer's body with this failure.
[[noreturn]] void endTransfer(LinkFailure failure);

// The value at offsets 6 and 7 of the register's reply line, if the line is
// there and they are two hexadecimal digits (lower case taken as upper case).
std::optional<std::string> valueIn(const std::string& reply, int number);

class Reader {
public:
    Reader(SerialLine& line, Clock& clock, TransferListener& listener) : line_(line), clock_(clock), listener_(listener)
    {}

    void write(const std::string& command);
    // Ends the transfer after the command in flight when the user wants to stop.
    void checkStop();

    // "$K7", "R100", the FMS probe: what answered. The reply text after the
    // probe is left in `reply` (the read keeps collecting into it).
    ConsoleIdentity identify(std::string& reply);

    // Requests `numbers` (ascending, one block) 40 ms apart and collects the
    // replies until the last one's line arrived; false after a second of silence.
    bool requestAll(std::string& reply, const std::vector<int>& numbers);
    // The last of `numbers` asked for once more, when only its line was lost.
    bool requestLastAgain(std::string& reply, const std::vector<int>& numbers);
    // The five bytes that may follow a block's end marker.
    void readTail(std::string& reply);
    // A register whose line is missing, asked for once more on its own.
    std::optional<std::string> askAgain(int number);

    // Ends the transfer with a failure about the last command written.
    [[noreturn]] void endTransfer(LinkFailure::Kind kind) const;

private:
    std::optional<std::uint8_t> readByte();
    void collectUntilSilence(std::string& reply, int limit);
    bool appendNonZero(std::string& reply);
    template <typename Done>
    bool readUntil(std::string& reply, Done done, std::size_t byteLimit);
    void request(int number);

    SerialLine& line_;
    Clock& clock_;
    TransferListener& listener_;
    std::string lastCommand_;
    // Which of the line's time-outs the next byte gets (line_timing.h).
    enum class Wait { ReplyBegins, InReply, Quiet };
    Wait wait_ = Wait::Quiet;
};

// Listens (and drops what comes) until the deadline, so that a line that breaks
// meanwhile ends the transfer at once; false, early, when the user wants to stop.
bool listenUntil(SerialLine& line, Clock& clock, Clock::time_point deadline, const std::string& lastCommand,
                 StopQuery& stop);

// One programming command per register, each followed by its block's pause,
// counted on from `deadline`. false when the user stopped after `lastCommand`.
bool programRegisters(SerialLine& line, Clock& clock, Clock::time_point deadline,
                      const std::vector<RegisterValue>& registers, TransferListener& listener,
                      std::string& lastCommand);

// Runs `body` and turns how it ended into a failure: a broken line ends at
// once, anything else with the closing command if the line still takes it.
// Closes the line; waits the console's time after the closing command unless
// the line broke or the user stopped.
LinkFailure runTransfer(SerialLine& line, Clock& clock, StopQuery& stop, const std::function<void()>& body);

} // namespace consolelink
