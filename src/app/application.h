#pragma once
// The application: creates the main window and runs it modally.

#include <optional>
#include <string>

namespace ui {
class Host;
}

namespace app {

// Readies the host for the program's windows: the program's title on boxes without one.
void prepareHost(ui::Host& host);

class CKRTX4a8aApp {
public:
    // file: a configuration file named on the command line, opened once the
    // main window is shown.
    int run(ui::Host& host, const std::optional<std::string>& file = std::nullopt);
};

} // namespace app
