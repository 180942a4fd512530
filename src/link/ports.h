#pragma once
// The ports offered in the port list and the names they are shown by.
// posix_ports.cpp: the serial ports Qt finds and the pseudo-terminals that
// running zarvo-sim instances publish (simulator_links.h); windows_ports.cpp:
// the system's serial-port map, "\\.\COMn" shown as "COMn".

#include <string>
#include <vector>

namespace consolelink {

// Natural order of device names: ttyS2 before ttyS10, ttyS10 before ttyUSB0,
// COM2 before COM10.
bool naturalLess(const std::string& a, const std::string& b);

// Device paths, without duplicates, in natural order of their names.
std::vector<std::string> listPorts();

// What the port list shows for a device path: without "/dev/"; on Windows
// without "\\.\", followed by the device's name where the system has one
// ("COM3 (USB Serial Port)"). A network port as it was typed.
std::string portDisplayName(const std::string& devicePath);

// The device path for a text typed into the port list or chosen from it
// ("ttyUSB3" or "/dev/pts/4"; "COM12", "\\.\COM12" or "COM3 (USB Serial Port)");
// a network port ("rfc2217://host:4001", network_port.h) stays as typed.
std::string typedPortPath(const std::string& typed);

} // namespace consolelink
