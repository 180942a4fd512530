/*
 * Builds the main window's controls and menus, then the DeviceController that drives transfers
 * through the DeviceView overrides. Buttons and tree events arrive in onCommand and menu items in
 * onMenu; both end with updateSendChanges. transferRunning_, set through setTransferRunning, makes
 * refuseDuringTransfer block file commands and exit. Files come into image_ through openPath and
 * settingsLoaded and leave through writeTo, and the editors opened from the tree work on the same
 * image_.
 */
#include "app/main_window.h"

#include "app/about_box.h"
#include "app/application.h"
#include "app/device_controller.h"
#include "app/history_commands.h"
#include "app/product.h"
#include "app/take_settings.h"
#include "editors/catalog.h"
#include "editors/notice_messages.h"
#include "model/config_file.h"
#include "report/decoded.h"
#include "report/document.h"
#include "ui/host.h"

#include <ctime>

namespace app {

namespace {

const char* const helpText = "Lesen Sie bitte vor dem Ändern der Einstellungen die aktuellen\n"
                             "Geräteeinstellungen aus oder laden Sie zuvor gespeicherte Ein-\n"
                             "stellungen über \"Datei\"->\"Öffnen\".\n"
                             "So lange keine sinnvollen Einstellungen geladen wurden, ist die\n"
                             "Schaltfläche \"Senden\" deaktiviert, um ein versehentliches\n"
                             "Überschreiben der bisherigen Einstellungen zu verhindern.\n\n"
                             "Vorgenommene Einstellungen können über \"Datei\"->\"Speichern\"\n"
                             "als Datei für die spätere Wiederherstellung gesichert werden.\n";

} // namespace

CKRTX4a8aDlg::CKRTX4a8aDlg() : ui::Window(programTitle, 258, 312)
{
    // The image starts from its reset state. Send, Version and the tree stay disabled below until
    // settingsLoaded or the device controller enables them, or the Info box is cancelled.
    image_.reset();

    addGroupBox(-1, "Kommunikation mit Zarvo", {12, 10, 235, 54});
    addButton(idSend, "Senden", {17, 24, 70, 14}).enabled = false;
    addButton(idRead, "Lesen", {17, 42, 70, 14});
    addButton(idVersion, "Version des Zarvos", {93, 24, 70, 14}).enabled = false;
    addButton(idFactoryReset, "Werkseinstellungen", {93, 42, 70, 14});
    addLabel(-1, "Verbindung über Port:", {172, 27, 72, 8});
    addCombo(idPortList, {183, 43, 46, 124}, ui::ComboStyle::DropDown, false);
    ui::Control& progress = addProgress(idProgress, {12, 74, 235, 14});
    // Only the starting range; progressRange replaces it when the device controller sets a new
    // one.
    progress.maximum = 160;
    progress.step = 1;
    addTree(idTree, {12, 99, 235, 200}, editors::treeItems()).enabled = false;

    // "Änderungen senden" starts disabled, and only updateSendChanges turns it on.
    addMenu({"&Datei",
             {{menuOpen, "Ö&ffnen..."},
              {menuSave, "&Speichern"},
              {menuSaveAs, "Speichern &unter..."},
              {menuReport, "Bericht drucken..."},
              {menuHistory, "Verlauf..."},
              {menuChanges, "Änderungen anzeigen..."},
              {menuSendChanges, "Änderungen senden", false},
              {menuCompareDevice, "Mit Gerät vergleichen..."},
              {menuTakeSettings, "Einstellungen übernehmen..."},
              {menuExit, "&Beenden"}}});
    addMenu({"&Info", {{menuHelp, "&Hilfe..."}, {menuInfo, "I&nfo..."}}});

    // Created last, after every control exists, because the controller is handed this window.
    // updateSendChanges tests device_ for null, so a call before this line does no harm.
    device_ = std::make_unique<DeviceController>(*this);
}

// Defined here because device_ is a unique_ptr to a type that the header only forward-declares.
CKRTX4a8aDlg::~CKRTX4a8aDlg() = default;

void CKRTX4a8aDlg::setCommunicationEnabled(const ControlState& controls)
{
    setEnabled(idSend, controls.send);
    setEnabled(idRead, controls.read);
    setEnabled(idVersion, controls.version);
    setEnabled(idFactoryReset, controls.factoryReset);
    setEnabled(idPortList, controls.portList);
    setEnabled(idTree, controls.tree);
}

ui::Answer CKRTX4a8aDlg::tell(const ui::Message& message)
{
    return host().message(message, this);
}

void CKRTX4a8aDlg::offerPorts(const std::vector<std::string>& names)
{
    setEntries(idPortList, names);
    // A new port list never keeps a selection: no port counts as chosen until the user or
    // choosePort picks one.
    setSelection(idPortList, -1);
}

ControlState CKRTX4a8aDlg::communicationEnabled() const
{
    return {.send = isEnabled(idSend),
            .read = isEnabled(idRead),
            .version = isEnabled(idVersion),
            .factoryReset = isEnabled(idFactoryReset),
            .portList = isEnabled(idPortList),
            .tree = isEnabled(idTree)};
}

void CKRTX4a8aDlg::setTransferRunning(bool running)
{
    // Help and Info are not blocked below, and "Änderungen senden" is left to updateSendChanges,
    // which also reads transferRunning_.
    transferRunning_ = running;
    // A half-written console is worse than a blocked menu: no file command and no exit meanwhile.
    for (int id : {menuOpen, menuSave, menuSaveAs, menuReport, menuHistory, menuChanges, menuCompareDevice,
                   menuTakeSettings, menuExit})
        setMenuEnabled(id, !running);
    updateSendChanges();
}

void CKRTX4a8aDlg::updateSendChanges()
{
    // Enabled only with no transfer running, a controller present and the controller agreeing; the
    // menu is touched only when its state differs.
    const bool on = !transferRunning_ && device_ && device_->canSendChanges();
    if (menuEnabled(menuSendChanges) != on)
        setMenuEnabled(menuSendChanges, on);
}

void CKRTX4a8aDlg::knowConsole(std::optional<ConsoleBase> base)
{
    // Passing an empty optional forgets the base; either way the send-changes item is checked
    // again.
    transfers_.setBase(std::move(base));
    updateSendChanges();
}

void CKRTX4a8aDlg::showDeviceComparison(const KeptTransfer& read)
{
    showComparisonWithDevice(*this, read);
}

bool CKRTX4a8aDlg::refuseDuringTransfer()
{
    // Returns true after telling the user, and every caller then stops without doing its command.
    if (!transferRunning_)
        return false;
    host().message({"Bitte warten Sie, bis die Übertragung zum Zarvo abgeschlossen ist.", "Hinweis",
                    ui::Icon::Information, ui::Buttons::Ok},
                   this);
    return true;
}

void CKRTX4a8aDlg::onShown()
{
    device_->windowShown();
    // std::exchange empties fileToOpen_ before opening, so a file named on the command line opens
    // at most once even if the window is shown again.
    if (std::optional<std::string> path = std::exchange(fileToOpen_, std::nullopt))
        openPath(*path);
}

void CKRTX4a8aDlg::onCommand(int id, ui::Event event)
{
    switch (id) {
    case idTree:
        // Only a selection change opens a feature; other tree events are ignored.
        if (event == ui::Event::SelectionChanged)
            openFeature(control(idTree).treeSelection);
        break;
    case idSend:
        device_->send();
        break;
    case idRead:
        device_->read();
        break;
    case idVersion:
        host().message({image_.versionText, "Version:", ui::Icon::Information, ui::Buttons::Ok}, this);
        break;
    case idFactoryReset:
        device_->factoryReset();
        break;
    case idPortList:
        // The port list passes every event on, and the controller decides what each one means.
        device_->portListEvent(event);
        break;
    default:
        break;
    }
    // A command may change the image, the port or the known console, so the menu item is checked
    // again after each one.
    updateSendChanges();
}

void CKRTX4a8aDlg::onMenu(int id)
{
    // Open, Save, Save As, Report and Exit check for a running transfer inside their own
    // functions; the four cases below that call refuseDuringTransfer check it here.
    switch (id) {
    case menuOpen:
        openFile();
        break;
    case menuSave:
        save();
        break;
    case menuSaveAs:
        saveAs();
        break;
    case menuReport:
        printReport();
        break;
    case menuHistory:
        if (!refuseDuringTransfer())
            showHistory(*this);
        break;
    case menuChanges:
        if (!refuseDuringTransfer())
            showChanges(*this);
        break;
    case menuSendChanges:
        device_->sendChanges();
        break;
    case menuCompareDevice:
        if (!refuseDuringTransfer())
            device_->compareWithDevice();
        break;
    case menuTakeSettings:
        if (!refuseDuringTransfer())
            takeSettings(*this);
        break;
    case menuExit:
        closePrompt();
        break;
    case menuHelp:
        host().message({helpText, "Hilfe", ui::Icon::Information, ui::Buttons::Ok}, this);
        break;
    case menuInfo:
        showInfo();
        break;
    default:
        break;
    }
    updateSendChanges();
}

// The settings in memory as the printable report, decoded from the editors.
void CKRTX4a8aDlg::printReport()
{
    if (refuseDuringTransfer())
        return;
    // The header carries today's date as day.month.year; those ten characters plus the terminator
    // fit the 16-byte buffer.
    const std::time_t now = std::time(nullptr);
    char date[16];
    std::strftime(date, sizeof date, "%d.%m.%Y", std::localtime(&now));
    host().printPreview(report::html(report::headerFor(image_, image_.filePath, date), report::decode(image_)), this);
}

void CKRTX4a8aDlg::openFeature(const std::string& itemText)
{
    const editors::Entry* feature = editors::findFeature(itemText);
    // Group items and unknown texts open nothing, but the selection is still cleared below.
    if (feature && feature->opensWindow()) {
        if (!editors::available(*feature, image_)) {
            // Any requirement other than FMS gets the board message.
            const char* const text = feature->requires_ == editors::Requires::Fms
                                         ? "Diese Einstellungen sind nur bei vorhandener \"Option FMS\" verfügbar."
                                         : "Diese Einstellungen sind ohne eingebautes Koppelfeld (nur KRTX8) nicht "
                                           "verfügbar.";
            host().message({text, "Fehler", ui::Icon::Warning, ui::Buttons::Ok}, this);
        } else {
            // The editor gets image_ and this window, runs modally, and is destroyed when this
            // block ends.
            std::unique_ptr<ui::Window> editor = feature->make(image_, *this);
            host().runModal(*editor);
        }
    }
    // So that choosing the same entry again opens it again.
    clearTreeSelection(idTree);
}

void CKRTX4a8aDlg::showInfo()
{
    AboutBox about;
    // Closing the Info box by cancelling unlocks the editors without a console, but
    // not while a transfer runs: an editor opened during a read would write values
    // from before the read over those the read brings.
    if (host().runModal(about) == ui::Result::Cancel && !transferRunning_) {
        // Enables the tree and sets the 8a model and both option flags with no console involved.
        setEnabled(idTree, true);
        image_.model8a = true;
        image_.board = true;
        image_.fms = true;
    }
}

bool CKRTX4a8aDlg::systemCommand(int id)
{
    // The low four bits are masked off before the comparison, so ids 16 to 31 all count as the
    // Info item; any other id goes to the toolkit.
    if ((id & 0xFFF0) != systemInfoId)
        return false;
    CAboutDlg about;
    host().runModal(about);
    return true;
}

// ---------------------------------------------------------------- file commands

void CKRTX4a8aDlg::openFile()
{
    if (refuseDuringTransfer())
        return;
    if (std::optional<std::string> path = host().openFile(configFileDialog(), this))
        openPath(*path);
}

void CKRTX4a8aDlg::openPath(const std::string& path)
{
    // A file that cannot be read changes nothing at all.
    const model::Noticed<bool> read = model::readConfigFile(image_, path);
    // Notices are shown whether or not the read succeeded; on failure filePath and the loaded
    // state stay untouched.
    editors::showNotices(host(), read.notices);
    if (!read.value)
        return;
    image_.filePath = path;
    // A plain file carries no variant, so settingsLoaded may ask for the model.
    settingsLoaded(nullptr);
}

void CKRTX4a8aDlg::settingsLoaded(const model::Variant* variant)
{
    setEnabled(idSend, true);
    setEnabled(idTree, true);
    image_.changed = false;
    // A known variant sets the model. Otherwise the user is asked only while the image still has
    // the default version text; any other version text leaves model8a as it was. Yes selects 8a,
    // and any other answer selects 4a.
    if (variant) {
        image_.model8a = variant->model8a;
    } else if (image_.versionText == model::defaultVersionText) {
        ui::Answer answer = host().message(
            {"Ist die eingelesene Datei für einen Zarvo BOS 8a vorgesehen?\n\n(bei \"Nein\" wird Zarvo BOS 4a "
             "angenommen)",
             "Datei öffnen...", ui::Icon::Warning, ui::Buttons::YesNo},
            this);
        image_.model8a = answer == ui::Answer::Yes;
    }
}

bool CKRTX4a8aDlg::writeTo(const std::string& path)
{
    // The window shows what it saves: the texts as the file holds them.
    model::upperCaseFileTexts(image_);
    // The texts are upper-cased before the write, so they stay upper-cased even when the write
    // fails.
    const model::Noticed<bool> written = model::writeConfigFile(image_, path);
    editors::showNotices(host(), written.notices);
    if (!written.value)
        return false; // the path and the changed flag stay as they were
    image_.filePath = path;
    image_.changed = false;
    return true;
}

bool CKRTX4a8aDlg::save()
{
    if (refuseDuringTransfer())
        return false;
    // A file that already has a name is written again with no dialog and no confirmation box.
    if (!image_.filePath.empty())
        return writeTo(image_.filePath);
    std::optional<std::string> path = host().saveFile(configFileDialog(), this);
    // False for a cancelled dialog as well as a failed write; closePrompt relies on this to stay
    // open.
    if (!path || !writeTo(*path))
        return false;
    // Reported once the file is really there.
    host().message({"gespeichert in: " + *path, "", ui::Icon::None, ui::Buttons::Ok}, this);
    return true;
}

void CKRTX4a8aDlg::saveAs()
{
    if (refuseDuringTransfer())
        return;
    // Always asks for a name; writeTo shows its own notices, so its result is not needed here.
    if (std::optional<std::string> path = host().saveFile(configFileDialog(), this))
        writeTo(*path);
}

void CKRTX4a8aDlg::closePrompt()
{
    if (refuseDuringTransfer())
        return;
    // With no changes, or after the answer No, the program closes without saving.
    if (image_.changed) {
        ui::Answer answer = host().message({"Wollen Sie vor dem Schließen der Anwendung die Änderungen speichern?",
                                            "Änderungen Speichern", ui::Icon::Question, ui::Buttons::YesNo},
                                           this);
        // Unsaved changes are never thrown away because a dialog was cancelled or a write failed.
        if (answer == ui::Answer::Yes && !save())
            return;
    }
    // The window closes first, and then the whole process ends with exit code 0.
    close(ui::Result::Ok);
    host().exitProcess(0);
}

} // namespace app
