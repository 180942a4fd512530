#pragma once
// What the device controller needs of the window it works for: the progress
// bar, the port list, the communication controls, message boxes, the image and
// the transfers to remember. The main window implements it; the controller
// knows no control ids.

#include "app/transfer_history.h"

#include "model/register.h"
#include "ui/host.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// The six communication controls that a transfer locks and gives back: enabled or not.
struct ControlState {
    bool send = false;
    bool read = false;
    bool version = false;
    bool factoryReset = false;
    bool portList = false;
    bool tree = false;
    bool operator==(const ControlState&) const = default;
};

class DeviceView {
public:
    virtual ~DeviceView() = default;

    // The toolkit: the controller's worker reaches the user-interface thread through it.
    virtual ui::Host& userInterface() const = 0;
    // A message box owned by the window.
    virtual ui::Answer tell(const ui::Message& message) = 0;

    virtual model::Register& image() = 0;
    // What "Änderungen anzeigen..." compares with.
    virtual void rememberTransfer(const KeptTransfer& transfer) = 0;
    // What "Änderungen senden" starts from; nullopt: what the console holds is not known.
    virtual void knowConsole(std::optional<ConsoleBase> base) = 0;
    virtual const ConsoleBase* consoleBase() const = 0;
    // "Mit Gerät vergleichen...": what the console on `port` holds against the image.
    virtual void showDeviceComparison(const KeptTransfer& read) = 0;

    // The progress bar.
    virtual void progressRange(int maximum) = 0;
    virtual void progressStep() = 0;
    virtual void progressPosition(int position) = 0;

    // The port list: the names offered, the entry chosen (-1: none) and the text typed.
    virtual void offerPorts(const std::vector<std::string>& names) = 0;
    virtual int chosenPort() const = 0;
    virtual void choosePort(int index) = 0;
    virtual std::string typedPort() const = 0;

    // The six controls that a transfer locks, and the file commands it blocks.
    virtual void setCommunicationEnabled(const ControlState& controls) = 0;
    virtual ControlState communicationEnabled() const = 0;
    virtual void setTransferRunning(bool running) = 0;
};

} // namespace app
