#pragma once
// The serial side of a case: by default no port at all; with a console
// attached, an in-process console at the platform's first serial port
// (/dev/ttyS0, \\.\COM1) in virtual time. Transfers
// run at once on the script's thread, so a command that starts one returns
// when it has ended.

#include "app/device_controller.h"
#include "simulator/console_model.h"
#include "simulator/virtual_clock.h"

#include <memory>
#include <string>
#include <vector>

namespace scenario {

class DeviceBench {
public:
    // The console's device path.
    static std::string consolePort();

    app::DeviceServices services();
    void attach(simulator::ConsoleModel::Options options);
    simulator::ConsoleModel* console() { return console_.get(); }

private:
    std::vector<std::string> ports_;
    std::shared_ptr<simulator::VirtualClock> clock_ = std::make_shared<simulator::VirtualClock>();
    std::unique_ptr<simulator::ConsoleModel> console_;
};

} // namespace scenario
