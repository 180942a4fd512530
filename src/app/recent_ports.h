#pragma once
// The network ports ("rfc2217://", "tcp://") that worked in the window, newest
// first and at most eight, kept per user in the platform's settings store
// (the only setting the program keeps), so that the port list offers them
// again after the serial ports.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace app {

inline constexpr std::size_t recentPortsKept = 8;

class RecentPorts {
public:
    virtual ~RecentPorts() = default;
    virtual std::vector<std::string> list() const = 0;
    virtual void store(const std::vector<std::string>& ports) = 0;
};

// `ports` with `port` first and nowhere else, cut to the eight newest.
std::vector<std::string> withWorked(std::vector<std::string> ports, const std::string& port);

// In the user's settings: ~/.config/zarvo/zarvo.conf, HKEY_CURRENT_USER\Software\zarvo on Windows.
std::shared_ptr<RecentPorts> settingsRecentPorts();

} // namespace app
