// The ports on Linux and other POSIX systems: the serial ports Qt finds and the
// pseudo-terminals of running simulators.

#include "link/network_port.h"
#include "link/ports.h"
#include "link/simulator_links.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace consolelink {

namespace {
const std::string devPrefix = "/dev/";
} // namespace

std::string portDisplayName(const std::string& devicePath)
{
    // rfind at position 0 tests for the prefix: "/dev/ttyUSB0" shows as "ttyUSB0", and
    // "/dev/pts/4" as "pts/4".
    if (devicePath.rfind(devPrefix, 0) == 0)
        return devicePath.substr(devPrefix.size());
    return devicePath;
}

std::string typedPortPath(const std::string& typed)
{
    std::string text = typed;
    // find_first_not_of gives npos for an all-space text, and std::min clamps it so the whole text
    // is erased.
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // Only spaces are trimmed. Absolute paths, network names and empty text stay as they are,
    // while "ttyUSB3" becomes "/dev/ttyUSB3".
    if (text.empty() || text[0] == '/' || isNetworkPortName(text))
        return text;
    return devPrefix + text;
}

std::vector<std::string> listPorts()
{
    std::vector<std::string> paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.push_back(info.systemLocation().toStdString());
    for (const std::string& path : publishedSimulators())
        paths.push_back(path);
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        return naturalLess(portDisplayName(a), portDisplayName(b));
    });
    // std::unique removes only adjacent equal paths, so it has to follow the sort.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

} // namespace consolelink
