#pragma once
// The ports offered in the port list: the platform's serial ports and the
// pseudo-terminals that running zarvo-sim instances publish. ports.cpp lists
// them, posix_ports.cpp keeps the simulators' links.

#include <string>
#include <vector>

namespace consolelink {

// Natural order of device names: ttyS2 before ttyS10, ttyS10 before ttyUSB0.
bool naturalLess(const std::string& a, const std::string& b);

// Device paths, without duplicates, in natural order of their names.
std::vector<std::string> listPorts();

// What the port list shows for a device path: without "/dev/".
std::string portDisplayName(const std::string& devicePath);

// The device path for a text typed into the port list ("ttyUSB3" or "/dev/pts/4").
std::string typedPortPath(const std::string& typed);

// The folder where zarvo-sim publishes a link to its pseudo-terminal: one per
// user, created with owner-only access. Empty when it cannot be used safely.
std::string simulatorFolder(bool create);

// The links of running simulators, resolved to their device paths.
std::vector<std::string> publishedSimulators();

// Publishes or withdraws this process's link to `devicePath`; the link's name carries the process id.
std::string publishSimulator(const std::string& devicePath);
void withdrawSimulator(const std::string& linkPath);

} // namespace consolelink
