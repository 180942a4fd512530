#pragma once
// The application: creates the main window and runs it modally.

namespace ui {
class Host;
}

namespace app {

// Shows the model layer's notices as message boxes without an owner window.
void routeNoticesTo(ui::Host& host);

class CKRTX4a8aApp {
public:
    int run(ui::Host& host);
};

} // namespace app
