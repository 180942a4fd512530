#include "app/application.h"

#include "app/device_controller.h"
#include "app/main_window.h"
#include "app/product.h"
#include "ui/host.h"

#include <future>
#include <memory>

namespace app {

void prepareHost(ui::Host& host)
{
    host.setApplicationTitle(programTitle);
}

PortList listedAhead(PortList list)
{
    auto first = std::make_shared<std::future<std::vector<std::string>>>(std::async(std::launch::async, list));
    return [list = std::move(list), first] {
        if (first->valid())
            return first->get();
        return list();
    };
}

int CKRTX4a8aApp::run(ui::Host& host, const std::optional<std::string>& file)
{
    prepareHost(host);
    CKRTX4a8aDlg mainWindow;
    // Listing the serial ports takes a few milliseconds of system calls; they
    // run beside building the window, which shows them once it is shown.
    DeviceServices services = systemDeviceServices();
    services.listPorts = listedAhead(std::move(services.listPorts));
    mainWindow.device().setServices(std::move(services));
    if (file)
        mainWindow.openWhenShown(*file);
    host.runModal(mainWindow);
    return 0;
}

} // namespace app
