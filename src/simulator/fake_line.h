#pragma once
// An in-process line to a ConsoleModel in virtual time, with the ways a
// console or a cable can misbehave. Used by the fast tests and the scenarios.

#include "link/serial_line.h"
#include "simulator/console_model.h"
#include "simulator/virtual_clock.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace simulator {

class FakeLine : public consolelink::SerialLine {
public:
    // How the far end misbehaves.
    struct Faults {
        consolelink::OpenFailure openFailure; // open() fails with this
        bool silent = false;                  // nothing attached
        bool garbage = false;                 // answers noise to every command
        int silentAfterReads = -1;            // stops answering after this many "R" commands (>= 0)
        int noiseAfterReads = -1;             // the same, and then the line gives a noise byte every 500 ms
        std::map<int, int> dropReply;         // register -> how many of its reply lines are lost
        int failWriteAt = -1;                 // the write with this index (from 0) fails
        int failReadAfter = -1;               // reads fail once this many bytes have been read
        std::optional<std::string> banner;    // answer to "$K7" instead of the console's
        std::map<int, std::string> rawValue;  // register -> the two value characters its line carries
    };

    struct Sent {
        long long atMs; // virtual time of the write
        std::string command;
    };

    FakeLine(ConsoleModel& console, VirtualClock& clock);
    FakeLine(ConsoleModel& console, VirtualClock& clock, Faults faults);

    consolelink::OpenFailure open(const std::string& devicePath) override;
    bool isOpen() const override { return open_; }
    void write(const std::string& command) override;
    std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout) override;
    void close() override;

    const std::vector<Sent>& sent() const { return sent_; }
    const std::string& openedPath() const { return path_; }
    int openCount() const { return opens_; }
    // Virtual time at which the open line was last closed; -1 while it never was.
    long long closedAtMs() const { return closedAtMs_; }

private:
    std::string filtered(const std::string& command, std::string answer);

    ConsoleModel& console_;
    VirtualClock& clock_;
    Faults faults_;
    std::vector<Sent> sent_;
    std::deque<char> input_;
    std::string path_;
    bool open_ = false;
    int opens_ = 0;
    int writes_ = 0;
    int reads_ = 0; // "R" commands written
    bool noisy_ = false;
    long long bytesRead_ = 0;
    long long closedAtMs_ = -1;
};

} // namespace simulator
