#pragma once
// The application: creates the main window and runs it modally.

#include "model/notice.h"

#include <optional>
#include <string>

namespace ui {
class Host;
}

namespace app {

// Readies the host for the program's windows: the program's title on boxes without one.
void prepareHost(ui::Host& host);

// Shows the model layer's notices as message boxes without an owner window, in order.
void showNotices(ui::Host& host, const model::Notices& notices);

class CKRTX4a8aApp {
public:
    // file: a configuration file named on the command line, opened once the
    // main window is shown.
    int run(ui::Host& host, const std::optional<std::string>& file = std::nullopt);
};

} // namespace app
