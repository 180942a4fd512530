#include "app/device_controller.h"

#include "app/main_window.h"

namespace app {

// The serial link is not wired up yet: the commands are there with their
// enabled states and do nothing.
void DeviceController::windowShown() {}
void DeviceController::portListEvent(ui::Event) {}
void DeviceController::read() {}
void DeviceController::send() {}
void DeviceController::factoryReset() {}

} // namespace app
