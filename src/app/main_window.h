#pragma once
// The main window: the communication buttons, port list, progress bar, feature
// tree and menu, the file commands and the close prompt. It owns the register image.

#include "app/device_view.h"
#include "app/transfer_history.h"
#include "model/register.h"
#include "ui/window.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace app {

class DeviceController;

// Control ids of the main window.
enum MainId {
    idTree = 1000,
    idProgress = 1001,
    idPortList = 1032,
    idRead = 1037,
    idVersion = 1040,
    idSend = 1103,
    idFactoryReset = 1106,
};

// Menu command ids.
enum MenuId {
    menuSave = 32773,
    menuSaveAs = 32774,
    menuExit = 32775,
    menuOpen = 32776,
    menuHelp = 32777,
    menuInfo = 32778,
    menuReport = 32779,
    menuHistory = 32780,
    menuChanges = 32781,
    menuSendChanges = 32782,
    menuCompareDevice = 32783,
    menuTakeSettings = 32784,
};

// The Info item the main window adds to its system menu, and its command id.
inline const char* const systemInfoText = "&Info über KRTX4a8a...";
inline constexpr int systemInfoId = 16;

class CKRTX4a8aDlg : public ui::Window, public DeviceView {
public:
    CKRTX4a8aDlg();
    ~CKRTX4a8aDlg() override;

    model::Register& image() override { return image_; }
    DeviceController& device() { return *device_; }
    TransferHistory& transfers() { return transfers_; }

    // The six controls that a transfer locks, and the file commands it blocks.
    void setCommunicationEnabled(const ControlState& controls) override;
    ControlState communicationEnabled() const override;
    void setTransferRunning(bool running) override;
    bool transferRunning() const { return transferRunning_; }

    // The close prompt of Exit and of every other way of closing.
    void closePrompt();

    // A system-menu command; false when it is left to the toolkit's default handling.
    bool systemCommand(int id);

    // The file commands; true when the image was saved.
    void openFile();
    bool save();
    void saveAs();
    void printReport();

    // A configuration has been read into the image from a file or a history
    // entry: the editors and "Senden" become available, nothing counts as
    // changed, and the model is asked for unless it is known (or a console was read).
    void settingsLoaded(const model::Variant* variant);

    // A file named on the command line: opened once the window is shown, as
    // "Öffnen..." opens the file chosen in its dialog.
    void openWhenShown(std::string path) { fileToOpen_ = std::move(path); }

    // What the device controller sees of the window.
    ui::Host& userInterface() const override { return host(); }
    ui::Answer tell(const ui::Message& message) override;
    void rememberTransfer(const KeptTransfer& transfer) override { transfers_.remember(transfer); }
    void knowConsole(std::optional<ConsoleBase> base) override;
    const ConsoleBase* consoleBase() const override { return transfers_.base(); }
    void showDeviceComparison(const KeptTransfer& read) override;
    void progressRange(int maximum) override { setProgressRange(idProgress, 0, maximum); }
    void progressStep() override { stepProgress(idProgress); }
    void progressPosition(int position) override { setProgressPosition(idProgress, position); }
    void offerPorts(const std::vector<std::string>& names) override;
    int chosenPort() const override { return selection(idPortList); }
    void choosePort(int index) override { setSelection(idPortList, index); }
    std::string typedPort() const override { return text(idPortList); }

protected:
    void onShown() override;
    void onCommand(int id, ui::Event event) override;
    void onMenu(int id) override;
    void onOk() override { closePrompt(); }
    void onCancel() override { closePrompt(); }

private:
    void openFeature(const std::string& itemText);
    void showInfo();
    bool refuseDuringTransfer();
    bool writeTo(const std::string& path);
    void openPath(const std::string& path);
    // "Änderungen senden" follows the image, the port chosen and what the console is known to hold.
    void updateSendChanges();

    model::Register image_;
    std::unique_ptr<DeviceController> device_;
    TransferHistory transfers_;
    bool transferRunning_ = false;
    std::optional<std::string> fileToOpen_;
};

} // namespace app
