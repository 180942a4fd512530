#pragma once
// The simulator's end of the line: a new pseudo-terminal or a given serial
// device, raw at 19200 baud.

#include <string>

namespace sim {

struct Terminal {
    int fd = -1;       // where the console reads and writes
    int keepOpen = -1; // our own handle on the pty's other end, so it never hangs up
    std::string path;  // what the tool opens
    std::string error; // why it failed
};

Terminal openPseudoTerminal();
Terminal openDevice(const std::string& path);
void closeTerminal(Terminal& terminal);

// Waits up to timeoutMs for bytes; returns what arrived (empty on time-out), -1 in `failed` on error.
std::string readSome(int fd, int timeoutMs, bool& failed);
bool writeAll(int fd, const std::string& bytes);

} // namespace sim
