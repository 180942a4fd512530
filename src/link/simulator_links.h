#pragma once
// The links that running zarvo-sim instances publish to their pseudo-terminals
// (POSIX only: the Windows build has no simulator).

#include <string>
#include <vector>

namespace consolelink {

// The folder where zarvo-sim publishes a link to its pseudo-terminal: one per
// user, created with owner-only access. Empty when it cannot be used safely.
std::string simulatorFolder(bool create);

// The links of running simulators, resolved to their device paths.
std::vector<std::string> publishedSimulators();

// Publishes or withdraws this process's link to `devicePath`; the link's name carries the process id.
std::string publishSimulator(const std::string& devicePath);
void withdrawSimulator(const std::string& linkPath);

} // namespace consolelink
