#pragma once
// The serial side of a case: by default no port at all; with a console
// attached, an in-process console at the platform's first serial port
// (/dev/ttyS0, \\.\COM1) in virtual time. Transfers
// run at once on the script's thread, so a command that starts one returns
// when it has ended; one that is held waits, the window as during a transfer,
// until the script releases it.

#include "app/device_controller.h"
#include "simulator/console_model.h"
#include "simulator/virtual_clock.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

class DeviceBench {
public:
    // The console's device path.
    static std::string consolePort();

    // A temporary history folder of its own, removed with the bench.
    DeviceBench();
    ~DeviceBench();
    DeviceBench(const DeviceBench&) = delete;
    DeviceBench& operator=(const DeviceBench&) = delete;

    app::DeviceServices services();
    void attach(const simulator::ConsoleModel::Options& options);
    simulator::ConsoleModel* console() { return console_.get(); }

    // The next transfer waits, once it has started, until releaseTransfer runs it to its end.
    void holdNextTransfer() { holdNext_ = true; }
    bool holdsNextTransfer() const { return holdNext_; }
    bool holdsTransfer() const { return static_cast<bool>(held_); }
    void releaseTransfer();

    // Where the transfers are kept, and the time their entries are named by
    // (the real time until one is set).
    const std::string& historyFolder() const { return historyFolder_; }
    void setHistoryFolder(std::string folder) { historyFolder_ = std::move(folder); }
    void setHistoryTime(std::chrono::system_clock::time_point time) { historyTime_ = time; }

private:
    std::vector<std::string> ports_;
    std::shared_ptr<simulator::VirtualClock> clock_ = std::make_shared<simulator::VirtualClock>();
    std::unique_ptr<simulator::ConsoleModel> console_;
    std::filesystem::path ownHistory_;
    std::string historyFolder_;
    std::optional<std::chrono::system_clock::time_point> historyTime_;
    bool holdNext_ = false;
    std::function<void()> held_;
};

} // namespace scenario
