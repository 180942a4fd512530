#pragma once
// The main window's device commands: the port list, "Lesen", "Senden" and
// "Werkseinstellungen". Transfers run through DeviceServices: the real ones
// use the serial ports, a worker thread and the steady clock; tests put a fake
// console, a synchronous runner and virtual time there.

#include "app/device_view.h"
#include "app/recent_ports.h"
#include "app/transfer_history.h"
#include "link/clock.h"
#include "link/protocol.h"
#include "link/serial_line.h"
#include "link/transfer_service.h"
#include "ui/window.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace app {

// How the six controls stand while a transfer runs, after a read that found a
// console (or a send), and after one that did not.
inline constexpr ControlState controlsLocked{};
inline constexpr ControlState controlsIdentified{
    .send = true, .read = true, .version = true, .factoryReset = true, .portList = true, .tree = true};
inline constexpr ControlState controlsUnidentified{.read = true, .factoryReset = true, .portList = true};

struct DeviceServices {
    // The serial ports; the network ports that worked follow them (none without recentPorts).
    std::function<std::vector<std::string>()> listPorts;
    std::shared_ptr<RecentPorts> recentPorts;
    // The line for a port, called in the thread that then talks through it.
    std::function<std::unique_ptr<consolelink::SerialLine>(const std::string& port)> makeLine;
    std::shared_ptr<consolelink::Clock> clock;
    // Runs a transfer: the real one on a worker thread, tests at once.
    std::function<void(std::function<void()>)> runTransfer;
    // Where every read and send is kept; empty: nothing is kept (tests that do not look at it).
    std::string historyFolder;
    // The date and time an entry is named by.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
};

DeviceServices systemDeviceServices();

class DeviceController {
public:
    explicit DeviceController(DeviceView& view);
    // Waits for a worker that is still on its last lines.
    ~DeviceController();

    void setServices(DeviceServices services) { services_ = std::move(services); }

    void windowShown();
    void portListEvent(ui::Event event);
    void read();
    void send();
    // "Änderungen senden": only what differs from what the console on the selected port holds, then checked.
    void sendChanges();
    bool canSendChanges() const;
    // "Mit Gerät vergleichen...": the console read into an image of its own.
    void compareWithDevice();
    void factoryReset();
    bool running() const { return running_; }

    const std::vector<std::string>& offeredPorts() const { return offered_; }
    const std::string& selectedPort() const { return selected_; }
    const std::string& historyFolder() const { return services_.historyFolder; }

private:
    void scanPorts();
    void takePortSelection();
    void takeTypedPort();
    void startRead(bool afterFactoryReset);
    // Hands a transfer to the worker and notes when it has left everything of ours behind.
    void runWorker(std::function<void()> body);
    // Locks the six controls and the file commands; returns how the controls stood.
    ControlState lockControls();
    // On the user-interface thread: a port that did not open ends the transfer before it began.
    void openFailed(const consolelink::OpenFailure& failure, const ControlState& before, bool afterFactoryReset);
    consolelink::TransferSetup setup() const;
    void startSend(consolelink::SendKind kind);
    void sent(const consolelink::SendRequest& request, const consolelink::SendOutcome& outcome,
              const std::string& port);
    void knowConsoleAfterRead(const consolelink::ReadOutcome& outcome, const std::string& port);
    // A network port where a transfer went through is offered from now on.
    void portWorked(const std::string& port);
    // On the user-interface thread, once the transfer has ended as it always does.
    void kept(const KeptTransfer& transfer);

    DeviceView& view_;
    DeviceServices services_;
    std::vector<std::string> offered_;
    std::string selected_;
    bool preselected_ = false;
    bool running_ = false; // only touched on the user-interface thread
    std::mutex workerMutex_;
    std::condition_variable workerEnded_;
    bool workerActive_ = false;
};

} // namespace app
