#pragma once
// The application: creates the main window and runs it modally.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Host;
}

namespace app {

// Readies the host for the program's windows: the program's title on boxes without one.
void prepareHost(ui::Host& host);

// A port list whose first call returns what `list` found on a thread of its
// own, started at once; later calls list anew. Start-up lists the serial ports
// while the main window is being built, so the window need not wait for them.
using PortList = std::function<std::vector<std::string>()>;
PortList listedAhead(PortList list);

class CKRTX4a8aApp {
public:
    // file: a configuration file named on the command line, opened once the
    // main window is shown.
    int run(ui::Host& host, const std::optional<std::string>& file = std::nullopt);
};

} // namespace app
