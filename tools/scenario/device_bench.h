#pragma once
// The serial side of a case: by default no port at all; with a console
// attached, an in-process console at /dev/ttyS0 in virtual time. Transfers
// run at once on the script's thread, so a command that starts one returns
// when it has ended.

#include "app/device_controller.h"
#include "link/clock.h"
#include "link/console_model.h"

#include <memory>
#include <string>
#include <vector>

namespace scenario {

class DeviceBench {
public:
    inline static const char* const consolePort = "/dev/ttyS0";

    app::DeviceServices services();
    void attach(consolelink::ConsoleModel::Options options);
    consolelink::ConsoleModel* console() { return console_.get(); }

private:
    std::vector<std::string> ports_;
    std::shared_ptr<consolelink::VirtualClock> clock_ = std::make_shared<consolelink::VirtualClock>();
    std::unique_ptr<consolelink::ConsoleModel> console_;
};

} // namespace scenario
