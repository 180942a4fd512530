#pragma once
// A console on a fake line in virtual time, and a listener that records what a
// transfer reports.

#include "link/protocol.h"
#include "model/register.h"
#include "simulator/console_model.h"
#include "simulator/fake_line.h"

#include <string>
#include <vector>

struct RecordingListener : consolelink::TransferListener {
    RecordingListener() = default;
    explicit RecordingListener(simulator::VirtualClock& c) : clock(&c) {}
    simulator::VirtualClock* clock = nullptr; // when set, the time of the last position change is kept
    std::vector<int> ranges;
    int steps = 0;
    int position = -1;
    long long positionAtMs = -1;
    std::vector<consolelink::LinkFailure> reports;
    void progressRange(int maximum) override { ranges.push_back(maximum); }
    void progressStep(int) override { ++steps; }
    void progressPosition(int p) override
    {
        position = p;
        if (clock)
            positionAtMs = clock->elapsedMs();
    }
    void report(const consolelink::LinkFailure& f) override { reports.push_back(f); }
};

// Distinct values so that a register read from the wrong line shows.
inline std::uint8_t patternValue(int number)
{
    return static_cast<std::uint8_t>((number * 7 + 3) & 0xFF);
}

inline void fillPattern(simulator::ConsoleModel& console)
{
    for (int n = 0; n < 0x300; ++n)
        if (console.exists(n))
            console.setReg(n, patternValue(n));
}

inline std::vector<std::string> commandsOf(const simulator::FakeLine& line)
{
    std::vector<std::string> out;
    for (const auto& sent : line.sent())
        out.push_back(sent.command);
    return out;
}

// The requests a read of these blocks is expected to write, in order.
inline std::vector<std::string> blockRequests(bool board, bool fms)
{
    std::vector<std::string> out;
    for (int n : model::registerNumbers(board, fms))
        out.push_back(consolelink::readCommand(n));
    return out;
}

// Port names as the platform has them (posix_/windows_link_ports_test.cpp),
// for the tests that go through the port list.
struct PlatformPorts {
    std::vector<std::string> paths; // a first scan, in the order the list shows them
    std::vector<std::string> shown; // ... as the list shows them
    std::vector<std::string> later; // a second scan
    std::string typedPath;          // a device path typed in full: the port as it is
    std::string typedName;          // a name typed short ...
    std::string typedNamePath;      // ... and its device path
};
extern const PlatformPorts platformPorts;
