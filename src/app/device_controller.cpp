/*
 * Carries out the main window's device commands through a DeviceView and replaceable
 * DeviceServices. Read, send and compare lock the controls on the user-interface thread, hand the
 * transfer to runTransfer, and come back through host.invoke, where the controls, the known
 * console and the kept transfer are updated. running_ keeps a second transfer from starting, while
 * workerActive_ and its condition variable let the destructor wait until the worker's closure is
 * done. A factory reset runs its whole sequence on the user-interface thread and then starts a
 * read. The port list offers the listed ports followed by remembered network ports, and selected_
 * holds the path the next transfer uses.
 */
#include "app/device_controller.h"

#include "app/link_messages.h"
#include "editors/notice_messages.h"
#include "link/network_port.h"
#include "link/outcome_texts.h"
#include "link/ports.h"
#include "link/protocol.h"
#include "link/texts.h"
#include "link/worker.h"
#include "model/history.h"
#include "ui/host.h"

#include <algorithm>

namespace app {

namespace {

// Progress and messages of a worker reach the window only through the host.
class WindowListener : public consolelink::TransferListener {
public:
    explicit WindowListener(DeviceView& view) : host_(view.userInterface()), view_(view) {}

    void progressRange(int maximum) override
    {
        DeviceView* v = &view_;
        // The lambda captures the view, not the listener, because the listener lives only as long
        // as the worker's body while a posted call may run later.
        host_.post([v, maximum] { v->progressRange(maximum); });
    }
    void progressStep(int) override
    {
        DeviceView* v = &view_;
        host_.post([v] { v->progressStep(); });
    }
    void progressPosition(int position) override
    {
        DeviceView* v = &view_;
        host_.post([v, position] { v->progressPosition(position); });
    }
    void report(const consolelink::LinkFailure& failure) override
    {
        // The failure is captured by reference, so this relies on invoke running the box before it
        // returns, unlike the posted progress calls.
        host_.invoke([&] { view_.tell(failureMessage(failure)); });
    }

private:
    ui::Host& host_;
    DeviceView& view_;
};

class ResetDialogues : public consolelink::ResetQuestions {
public:
    explicit ResetDialogues(DeviceView& view) : view_(view) {}

    bool resetBoardRegisters() override
    {
        // Only Yes includes the board registers; closing the box any other way returns false.
        return view_.tell({"Koppelfeldregister (ab Reg.Nr. 100) ebenfalls zurücksetzen?", "Werkseinstellungen",
                           ui::Icon::Warning, ui::Buttons::YesNo})
               == ui::Answer::Yes;
    }
    void confirmPowerCycle() override
    {
        // The answer is not used: the box only holds the sequence until the user has power-cycled
        // the console.
        view_.tell({std::string(consolelink::powerCycleText) + "\nDann mit OK fortfahren.", "Werkseinstellungen",
                    ui::Icon::None, ui::Buttons::Ok});
    }

private:
    DeviceView& view_;
};

} // namespace

DeviceServices systemDeviceServices()
{
    // The real services; now keeps its default of the system clock.
    DeviceServices services;
    services.listPorts = consolelink::listPorts;
    services.recentPorts = settingsRecentPorts();
    services.makeLine = consolelink::makeLine;
    services.clock = std::make_shared<consolelink::SteadyClock>();
    services.runTransfer = consolelink::startWorker;
    services.historyFolder = model::defaultHistoryFolder();
    return services;
}

// setServices can replace these later, as run does to list the ports ahead.
DeviceController::DeviceController(DeviceView& view) : view_(view), services_(systemDeviceServices())
{}

// The worker gives the controls back in its last call to the user-interface
// thread, so the window may close while the worker is still returning from it.
DeviceController::~DeviceController()
{
    std::unique_lock lock(workerMutex_);
    // The worker clears workerActive_ only after its body and that body's captures are gone, so
    // nothing of this controller is used once the wait returns.
    workerEnded_.wait(lock, [this] { return !workerActive_; });
}

void DeviceController::runWorker(std::function<void()> body)
{
    {
        std::lock_guard lock(workerMutex_);
        // Set before the hand-off, so a destructor that runs at once still waits even if the
        // worker has not started yet.
        workerActive_ = true;
    }
    services_.runTransfer([this, body = std::move(body)]() mutable {
        body();
        // Without this, the body's captures would be destroyed together with the outer lambda,
        // after workerActive_ is cleared and possibly after the controller is gone.
        body = nullptr; // its captures go while the window is still there
        std::lock_guard lock(workerMutex_);
        workerActive_ = false;
        workerEnded_.notify_all();
    });
}

// ---------------------------------------------------------------- port list

void DeviceController::windowShown()
{
    // Listing first fills offered_ and may preselect the first port; taking the selection then
    // makes selected_ match what the list shows.
    scanPorts();
    takePortSelection();
}

void DeviceController::portListEvent(ui::Event event)
{
    // Opening the drop-down lists anew, closing it takes the entry, and a change of selection or
    // text may be a typed path.
    switch (event) {
    case ui::Event::DropDown:
        scanPorts();
        break;
    case ui::Event::CloseUp:
        takePortSelection();
        break;
    case ui::Event::SelectionChanged:
    case ui::Event::TextChanged:
        takeTypedPort();
        break;
    default:
        break;
    }
}

void DeviceController::scanPorts()
{
    // Listed ports come first, then each remembered port not already among them. Example: listed
    // {A, B}, remembered {B, N} gives {A, B, N}.
    offered_ = services_.listPorts();
    if (services_.recentPorts)
        for (const std::string& port : services_.recentPorts->list())
            if (std::find(offered_.begin(), offered_.end(), port) == offered_.end())
                offered_.push_back(port);
    std::vector<std::string> names;
    for (const std::string& path : offered_)
        names.push_back(consolelink::portDisplayName(path));
    // The view gets display names, while offered_ keeps the paths at the same indices, so a chosen
    // index maps back to a path.
    view_.offerPorts(names);
    // Only the first scan that finds ports preselects; later scans leave the user's choice alone.
    if (!preselected_ && !offered_.empty()) {
        selected_ = offered_.front();
        view_.choosePort(0);
        preselected_ = true;
    }
}

void DeviceController::takePortSelection()
{
    int index = view_.chosenPort();
    // With no entry chosen, the first offered port is chosen; with nothing offered, selected_
    // stays as it was.
    if (index < 0) {
        if (offered_.empty())
            return;
        index = 0;
        view_.choosePort(0);
    }
    // An index beyond offered_ leaves selected_ unchanged.
    if (index < static_cast<int>(offered_.size()))
        selected_ = offered_[index];
}

// A chosen entry, or a device path typed into the edit field.
void DeviceController::takeTypedPort()
{
    int index = view_.chosenPort();
    if (index >= 0 && index < static_cast<int>(offered_.size())) {
        selected_ = offered_[index];
        return;
    }
    // Reached only when no listed entry is chosen; an empty result keeps the previous selection.
    std::string typed = consolelink::typedPortPath(view_.typedPort());
    if (!typed.empty())
        selected_ = typed;
}

// ---------------------------------------------------------------- transfers

consolelink::TransferSetup DeviceController::setup() const
{
    // The clock is passed as a raw pointer; services_ keeps owning it.
    return {services_.makeLine, services_.clock.get(), services_.historyFolder, services_.now};
}

void DeviceController::kept(const KeptTransfer& transfer)
{
    view_.rememberTransfer(transfer);
    // Every kept transfer is remembered, but the history warning appears only when its outcome is
    // not ok.
    if (!transfer.outcome.ok())
        view_.tell(historyWarning(services_.historyFolder, transfer));
}

void DeviceController::openFailed(const consolelink::OpenFailure& failure, const ControlState& before,
                                  bool afterFactoryReset)
{
    view_.setTransferRunning(false);
    // The factory reset had locked the controls; they come back as after a read that found nothing.
    view_.setCommunicationEnabled(afterFactoryReset ? controlsUnidentified : before);
    view_.tell(openFailureMessage(failure));
    running_ = false;
}

// Locked at once, not only once the worker has the port: meanwhile no editor
// may open on the image the read is about to fill.
ControlState DeviceController::lockControls()
{
    // Returned so that a port that fails to open can restore exactly these controls.
    ControlState before = view_.communicationEnabled();
    view_.setCommunicationEnabled(controlsLocked);
    view_.setTransferRunning(true);
    return before;
}

void DeviceController::read()
{
    startRead(false);
}

void DeviceController::startRead(bool afterFactoryReset)
{
    // A command given while a transfer runs is ignored, not queued.
    if (running_)
        return;
    running_ = true;
    // The image is emptied before the worker starts; applyRead fills it once the outcome is back.
    view_.image().reset();
    ControlState before = lockControls();
    ui::Host& host = view_.userInterface();
    // Copied, so changing the selection during the transfer does not affect it.
    std::string port = selected_;
    runWorker([this, &host, port, before, afterFactoryReset] {
        WindowListener listener(view_);
        const consolelink::ReadOutcome outcome = consolelink::readTransfer(setup(), port, listener);
        host.invoke([&] {
            if (outcome.openFailure) {
                openFailed(outcome.openFailure, before, afterFactoryReset);
                return;
            }
            if (outcome.read.failure)
                view_.tell(failureMessage(outcome.read.failure));
            // applyRead runs whether or not the read failed; the failure box is shown first.
            consolelink::applyRead(outcome.read, view_.image());
            // A read that is not ok gives back only read, factory reset and the port list.
            view_.setCommunicationEnabled(outcome.ok() ? controlsIdentified : controlsUnidentified);
            view_.setTransferRunning(false);
            running_ = false;
            knowConsoleAfterRead(outcome, port);
            if (outcome.kept)
                kept(*outcome.kept);
        });
    });
}

void DeviceController::knowConsoleAfterRead(const consolelink::ReadOutcome& outcome, const std::string& port)
{
    if (outcome.ok()) {
        // The port is recorded so that canSendChanges can check that the selection still points to
        // this console.
        view_.knowConsole(ConsoleBase{outcome.image, consolelink::identityOf(outcome.read), port});
        portWorked(port);
    } else {
        view_.knowConsole(std::nullopt);
    }
}

void DeviceController::portWorked(const std::string& port)
{
    // Only network ports are stored; serial ports are listed by the system on each scan.
    if (services_.recentPorts && consolelink::isNetworkPortName(port))
        services_.recentPorts->store(withWorked(services_.recentPorts->list(), port));
}

bool DeviceController::canSendChanges() const
{
    const ConsoleBase* base = view_.consoleBase();
    // Example: the base was read on port A and B is now selected, so this is false. It is also
    // false while a transfer runs or when no register differs.
    return !running_ && base && base->port == selected_
           && !consolelink::changedRegisters(base->image, view_.image()).empty();
}

void DeviceController::send()
{
    startSend(consolelink::SendKind::Plain);
}

void DeviceController::sendChanges()
{
    if (canSendChanges())
        startSend(consolelink::SendKind::Changes);
}

void DeviceController::startSend(consolelink::SendKind kind)
{
    if (running_)
        return;
    running_ = true;
    ControlState before = lockControls();
    // The worker sends a copy; the image stays the window's.
    consolelink::SendRequest request{kind, view_.image(), view_.image().model8a, false, {}, {}};
    // A base is attached only to a Changes send; a plain send carries none even when a console is
    // known.
    if (const ConsoleBase* base = view_.consoleBase(); base && kind == consolelink::SendKind::Changes) {
        request.base = base->image;
        request.baseConsole = consolelink::baseOf(base->console);
    }
    ui::Host& host = view_.userInterface();
    std::string port = selected_;
    runWorker([this, &host, port, before, request = std::move(request)] {
        WindowListener listener(view_);
        const consolelink::SendOutcome outcome = consolelink::sendTransfer(setup(), port, request, listener);
        host.invoke([&] {
            if (outcome.openFailure) {
                openFailed(outcome.openFailure, before, false);
                return;
            }
            sent(request, outcome, port);
        });
    });
}

// On the user-interface thread: the send's box, the controls back, what the console now holds.
void DeviceController::sent(const consolelink::SendRequest& request, const consolelink::SendOutcome& outcome,
                            const std::string& port)
{
    const bool plain = request.kind == consolelink::SendKind::Plain;
    // A plain send shows a box only when it fails; a Changes send always shows its outcome text,
    // either as information or as an error.
    if (plain && outcome.send.failure)
        view_.tell(failureMessage(outcome.send.failure));
    else if (!plain && outcome.ok())
        view_.tell({consolelink::sendOutcomeText(outcome), "", ui::Icon::Information, ui::Buttons::Ok});
    else if (!plain)
        view_.tell(editors::errorMessage(consolelink::sendOutcomeText(outcome)));
    // The full set comes back whatever the outcome.
    view_.setCommunicationEnabled(controlsIdentified);
    view_.setTransferRunning(false);
    running_ = false;
    if (outcome.ok())
        portWorked(port);
    // A refused send wrote nothing: what was known stays known.
    if (!outcome.send.refusal.empty())
        return;
    // Only a successful Changes send makes the sent image the known console; any other send leaves
    // it unknown.
    if (!plain && outcome.ok())
        view_.knowConsole(ConsoleBase{request.image, outcome.send.console, port});
    else
        view_.knowConsole(std::nullopt);
    if (outcome.kept)
        kept(*outcome.kept);
}

void DeviceController::compareWithDevice()
{
    if (running_)
        return;
    running_ = true;
    ControlState before = lockControls();
    ui::Host& host = view_.userInterface();
    std::string port = selected_;
    runWorker([this, &host, port, before] {
        WindowListener listener(view_);
        const consolelink::ReadOutcome outcome = consolelink::readTransfer(setup(), port, listener);
        host.invoke([&] {
            if (outcome.openFailure) {
                openFailed(outcome.openFailure, before, false);
                return;
            }
            if (outcome.read.failure)
                view_.tell(failureMessage(outcome.read.failure));
            // The image in memory is not touched: the controls stand as before.
            view_.setCommunicationEnabled(before);
            view_.setTransferRunning(false);
            running_ = false;
            knowConsoleAfterRead(outcome, port);
            // Without a kept transfer there is nothing to compare against, so no comparison is
            // shown.
            if (!outcome.kept)
                return;
            kept(*outcome.kept);
            view_.showDeviceComparison(*outcome.kept);
        });
    });
}

// Runs on the user-interface thread, its closing wait included; the read that
// follows runs as a normal read.
void DeviceController::factoryReset()
{
    if (running_)
        return;
    if (view_.tell({"Gerät auf Werkseinstellungen zurücksetzen?", "Werkseinstellungen", ui::Icon::Warning,
                    ui::Buttons::OkCancel})
        != ui::Answer::Ok)
        return;
    std::unique_ptr<consolelink::SerialLine> line = services_.makeLine(selected_);
    // The line is made in every case, but open is called only when a port is selected; an empty
    // selection counts as an Unknown failure.
    if (consolelink::OpenFailure failure = selected_.empty()
                                               ? consolelink::OpenFailure{consolelink::OpenFailure::Unknown, {}}
                                               : line->open(selected_)) {
        view_.tell({consolelink::resetPortFailureText(failure), "Fehler", ui::Icon::Stop, ui::Buttons::Ok});
        return;
    }
    // Only the port list keeps its state while the console resets.
    view_.setCommunicationEnabled({.portList = view_.communicationEnabled().portList});
    view_.setTransferRunning(true);
    ResetDialogues dialogues(view_);
    // This blocks the user-interface thread, and the dialogues are shown from inside the sequence.
    consolelink::LinkFailure failure =
        consolelink::factoryResetSequence(*line, *services_.clock, view_.image().board, dialogues);
    // Released before startRead, whose transfer makes its own line for the port.
    line.reset();
    view_.setTransferRunning(false);
    // Whatever the console held before, it is not known any more.
    view_.knowConsole(std::nullopt);
    if (failure) {
        view_.tell(failureMessage(failure));
        // A failed reset gives back only read, factory reset and the port list.
        view_.setCommunicationEnabled(controlsUnidentified);
        return;
    }
    // true: if the port then fails to open, the controls come back as unidentified rather than as
    // the locked state this reset left them in.
    startRead(true);
}

} // namespace app
