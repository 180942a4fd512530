#pragma once
// The main window's device commands: the port list, "Lesen", "Senden" and
// "Werkseinstellungen".

#include "ui/window.h"

namespace app {

class CKRTX4a8aDlg;

class DeviceController {
public:
    explicit DeviceController(CKRTX4a8aDlg& mainWindow) : main_(mainWindow) {}

    void windowShown();
    void portListEvent(ui::Event event);
    void read();
    void send();
    void factoryReset();

private:
    CKRTX4a8aDlg& main_;
};

} // namespace app
