// The main window's device commands with the in-process console: port list,
// "Lesen", "Senden", "Werkseinstellungen", and what the window shows meanwhile.

#include "link_support.h"

#include "app/device_controller.h"
#include "app/main_window.h"
#include "app/product.h"
#include "app/text_window.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/history.h"
#include "script_host.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace consolelink;
using namespace simulator;
using app::CKRTX4a8aDlg;
using app::controlsIdentified;
using app::controlsLocked;
using app::ControlState;
using app::controlsUnidentified;

namespace {

// Hands every transfer the same fake line, whatever thread would create it.
class SharedLine : public SerialLine {
public:
    // Every makeLine call wraps this same FakeLine, so consecutive transfers, such as a reset and
    // the read after it, meet the same console and faults state.
    SharedLine(FakeLine& line, std::vector<OpenFailure>& failures, std::vector<std::string>& opened)
        : line_(line), failures_(failures), opened_(opened)
    {}
    // Each open records its path and consumes the front failure, if any. A default entry converts
    // to false and lets that open through, so {{}, {InUse, {}}} lets the first open succeed and
    // fails the second.
    OpenFailure open(const std::string& path) override
    {
        opened_.push_back(path);
        if (!failures_.empty()) {
            OpenFailure f = failures_.front();
            failures_.erase(failures_.begin());
            if (f)
                return f;
        }
        return line_.open(path);
    }
    bool isOpen() const override { return line_.isOpen(); }
    void write(const std::string& c) override { line_.write(c); }
    std::optional<std::uint8_t> readByte(std::chrono::milliseconds t) override { return line_.readByte(t); }
    void close() override { line_.close(); }

private:
    FakeLine& line_;
    std::vector<OpenFailure>& failures_;
    std::vector<std::string>& opened_;
};

class DeviceWindow : public ::testing::Test {
protected:
    // The order matters: the console must exist before the FakeLine made on it, and the window is
    // attached to the host and given its services before it is shown.
    void start(ConsoleModel::Options options, FakeLine::Faults faults = {})
    {
        console = std::make_unique<ConsoleModel>(options);
        fillPattern(*console);
        line = std::make_unique<FakeLine>(*console, *clock, faults);
        window.attach(host);
        host.setApplicationTitle(app::programTitle); // as at start-up
        app::DeviceServices services;
        // Returns ports at the time of the call, so a test can change ports after start and have
        // the next scan of the list see the change.
        services.listPorts = [this] { return ports; };
        // The path is ignored here. SharedLine::open records it in opened instead.
        services.makeLine = [this](const std::string&) {
            return std::make_unique<SharedLine>(*line, openFailures, opened);
        };
        services.clock = clock;
        services.historyFolder = historyFolder;
        // Runs the task at once by default, so userClick returns after the whole transfer. With
        // deferTransfers set, the task is held in pending, and the test can inspect the window
        // before the worker runs.
        services.runTransfer = [this](std::function<void()> task) {
            if (deferTransfers)
                pending = std::move(task); // the test runs it when it wants the worker to go
            else
                task();
        };
        window.device().setServices(services);
        window.show();
    }

    std::vector<std::string> messageTexts()
    {
        std::vector<std::string> out;
        for (const auto& m : host.messages())
            out.push_back(m.message.text);
        return out;
    }

    TempDir historyRoot;
    // A subfolder of the temporary root. The unwritable-history test points it below a plain file
    // instead, before calling start.
    std::string historyFolder = (historyRoot.path / "verlauf").string();
    std::vector<std::string> ports = platformPorts.paths;
    std::vector<OpenFailure> openFailures;
    std::vector<std::string> opened;
    bool deferTransfers = false;
    std::function<void()> pending;
    // Held by shared_ptr because the services take a copy while the test reads elapsedMs from its
    // own.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    std::unique_ptr<ConsoleModel> console;
    std::unique_ptr<FakeLine> line;
    scenario::ScriptHost host;
    // Declared last, so it is destroyed first, before the host, line and console it uses.
    CKRTX4a8aDlg window;
};

TEST_F(DeviceWindow, portListOffersThePortsAndTakesTheChoice)
{
    const PlatformPorts& p = platformPorts;
    start({});
    EXPECT_EQ(window.control(app::idPortList).entries, p.shown);
    EXPECT_EQ(window.selectedEntry(app::idPortList), p.shown[0]);
    EXPECT_EQ(window.device().selectedPort(), p.paths[0]);

    // A later scan leaves no entry chosen; closing the list takes the first.
    ports = p.later;
    window.userComboDropDown(app::idPortList);
    // After the rescan no entry is selected (-1) until the list closes. Closing it then takes the
    // first new port.
    EXPECT_EQ(window.selection(app::idPortList), -1);
    window.userComboCloseUp(app::idPortList);
    EXPECT_EQ(window.device().selectedPort(), p.later[0]);

    window.userSelect(app::idPortList, 1);
    EXPECT_EQ(window.device().selectedPort(), p.later[1]);

    // A typed device path is the port.
    window.userText(app::idPortList, p.typedPath);
    EXPECT_EQ(window.device().selectedPort(), p.typedPath);
    window.userText(app::idPortList, p.typedName);
    EXPECT_EQ(window.device().selectedPort(), p.typedNamePath);
    window.userClick(app::idRead);
    EXPECT_EQ(opened, (std::vector<std::string>{p.typedNamePath}));
}

TEST_F(DeviceWindow, noPortsLeavesTheSelectionEmpty)
{
    ports.clear();
    start({});
    EXPECT_TRUE(window.control(app::idPortList).entries.empty());
    EXPECT_EQ(window.device().selectedPort(), "");
    window.userClick(app::idRead);
    // With no port chosen, a read ends in the port initialisation message alone.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Port konnte nicht initialisiert werden!"}));
}

struct ReadCase {
    const char* name;
    ConsoleModel::Options console;
    FakeLine::Faults faults;
    // The control state expected once the read has ended.
    ControlState after;
    // Whether the read replaced the image. This also decides whether a history entry and the
    // console's values are expected.
    bool changed;
    const char* version;
    const char* message; // "" none
    const char* title;
    ui::Icon icon;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds faults from its three arguments in order: silentAfterReads, failReadAfter and silent.
FakeLine::Faults hostile(int silentAfter, int failRead, bool silent)
{
    FakeLine::Faults f;
    f.silentAfterReads = silentAfter;
    f.failReadAfter = failRead;
    f.silent = silent;
    return f;
}

// Each failing case expects the controls back as unidentified, the version placeholder text, and a
// message beginning with the given text.
const ReadCase readCases[] = {
    {"fullConsole",
     {true, true, true},
     {},
     controlsIdentified,
     true,
     " KRTX8a V3.07 12.03.2004\n mit Koppelfeldplatine\n mit Option FMS",
     "",
     "",
     ui::Icon::None},
    {"plain4a",
     {false, false, false},
     {},
     controlsIdentified,
     true,
     " KRTX4a V3.07 12.03.2004",
     "",
     "",
     ui::Icon::None},
    {"nothingAttached",
     {true, false, false},
     hostile(-1, -1, true),
     controlsUnidentified,
     false,
     "Für Version muss Gerät zunächst ausgelesen werden.",
     "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.",
     app::programTitle,
     ui::Icon::None},
    {"stopsInTheMiddle",
     {true, true, true},
     hostile(200, -1, false),
     controlsUnidentified,
     false,
     "Für Version muss Gerät zunächst ausgelesen werden.",
     "Der Zarvo antwortet nicht mehr (keine Antwort auf „R19F“)",
     "Fehler",
     ui::Icon::Warning},
    {"adapterUnplugged",
     {true, true, false},
     hostile(-1, 1500, false),
     controlsUnidentified,
     false,
     "Für Version muss Gerät zunächst ausgelesen werden.",
     "Die Verbindung zum Zarvo ist unterbrochen",
     "Fehler",
     ui::Icon::Warning},
};

class DeviceRead : public DeviceWindow, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DeviceRead, controlsImageAndMessages)
{
    const ReadCase& c = GetParam();
    start(c.console, c.faults);
    // A send-enabled window with an edited image: the test sees whether a read replaces that image
    // or clears it.
    window.setEnabled(app::idSend, true); // as after opening a file
    window.image().setReg(0x010, "AB");
    window.image().changed = true;

    // What the window shows while the console is being read.
    ControlState during{};
    bool menusDuring = true;
    std::string refusal;
    // Fires mid-read on "R050". It records the controls and the menus, then tries to close the
    // window, which must be refused with the wait message while the program keeps running.
    console->onCommand = [&](const std::string& cmd) {
        if (cmd != "R050")
            return;
        during = window.communicationEnabled();
        menusDuring = window.menuEnabled(app::menuOpen) || window.menuEnabled(app::menuSave)
                      || window.menuEnabled(app::menuSaveAs) || window.menuEnabled(app::menuReport)
                      || window.menuEnabled(app::menuHistory) || window.menuEnabled(app::menuChanges)
                      || window.menuEnabled(app::menuExit);
        window.userClose();
        refusal = host.messages().empty() ? "" : host.messages().back().message.text;
    };

    window.userClick(app::idRead);

    // A silent console never receives "R050", so the mid-read checks apply only to the other
    // cases.
    if (std::string(c.name) != "nothingAttached") {
        EXPECT_EQ(during, controlsLocked);
        EXPECT_FALSE(menusDuring);
        EXPECT_EQ(refusal, "Bitte warten Sie, bis die Übertragung zum Zarvo abgeschlossen ist.");
        EXPECT_FALSE(host.exited());
    }
    EXPECT_EQ(window.communicationEnabled(), c.after);
    EXPECT_TRUE(window.menuEnabled(app::menuExit));
    EXPECT_TRUE(window.menuEnabled(app::menuReport));
    EXPECT_TRUE(window.menuEnabled(app::menuHistory));
    EXPECT_FALSE(window.transferRunning());
    EXPECT_EQ(window.image().changed, c.changed);
    EXPECT_EQ(window.image().versionText, c.version);
    // The progress bar spans 160 steps and is back at 0 after the read, whether or not it
    // succeeded.
    EXPECT_EQ(window.control(app::idProgress).maximum, 160);
    EXPECT_EQ(window.control(app::idProgress).position, 0);
    // A read that identified the console is kept once, as it was read; any other read not at all.
    std::vector<model::HistoryEntry> entries = model::listHistory(historyFolder);
    ASSERT_EQ(entries.size(), c.changed ? 1u : 0u);
    if (c.changed) {
        const model::HistoryRecord& kept = entries[0].record;
        EXPECT_EQ(kept.transfer, model::Transfer::Read);
        EXPECT_EQ(kept.model8a, c.console.model8a);
        EXPECT_EQ(kept.board, c.console.board);
        EXPECT_EQ(kept.fms, c.console.fms);
        EXPECT_EQ(kept.versionText, c.version);
        // The port is kept as the list shows it, not as the device path.
        EXPECT_EQ(kept.port, platformPorts.shown[0]);
        model::Register back;
        ASSERT_TRUE(model::readEntry(entries[0], back));
        // Every register the console's options cover reads back from the history entry exactly as
        // the window's image holds it.
        for (int n : model::registerNumbers(c.console.board, c.console.fms))
            ASSERT_EQ(back.reg(n), window.image().reg(n)) << n;
    }
    if (c.changed) {
        EXPECT_EQ(window.image().model8a, c.console.model8a);
        EXPECT_EQ(window.image().reg(0x010), model::regText(patternValue(0x010)));
        if (c.console.fms) {
            EXPECT_EQ(window.image().reg(0x2FF), model::regText(patternValue(0x2FF)));
        }
    } else {
        // Nothing half-read stands in the image.
        EXPECT_EQ(window.image().reg(0x010), "00");
        EXPECT_FALSE(window.image().board);
    }
    std::vector<ui::Message> shown;
    for (const auto& m : host.messages())
        if (m.message.text != "Bitte warten Sie, bis die Übertragung zum Zarvo abgeschlossen ist.")
            shown.push_back(m.message);
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(shown.empty());
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.rfind(c.message, 0), 0u) << shown[0].text;
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].icon, c.icon);
        EXPECT_EQ(shown[0].buttons, ui::Buttons::Ok);
    }
}

INSTANTIATE_TEST_SUITE_P(Link, DeviceRead, ::testing::ValuesIn(readCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A read that found no console must not pass for a device read: opening a file
// afterwards still asks whether it is meant for an 8a (else 4a editors would
// clear the bits of circuits 5 to 8).
TEST_F(DeviceWindow, fileOpenedAfterAReadWithoutConsoleAsksForTheModel)
{
    // A line that answers with garbage, so the read fails and Send stays disabled.
    FakeLine::Faults f;
    f.garbage = true;
    start({true, false, false}, f);
    window.userClick(app::idRead);
    ASSERT_FALSE(window.isEnabled(app::idSend));

    model::Register saved;
    std::string path = ::testing::TempDir() + "link_after_failed_read.rkx4a8a";
    ASSERT_TRUE(model::writeConfigFile(saved, path).value);
    host.queueFile(path);
    // Answering Yes to the model question must mark the opened image as an 8a.
    host.queueAnswer(ui::Answer::Yes);
    window.userMenu(app::menuOpen);

    EXPECT_EQ(messageTexts().back(),
              "Ist die eingelesene Datei für einen Zarvo BOS 8a vorgesehen?\n\n(bei \"Nein\" wird Zarvo BOS 4a "
              "angenommen)");
    EXPECT_TRUE(window.image().model8a);
    std::remove(path.c_str());
}

TEST_F(DeviceWindow, readWithPortThatDoesNotOpenClearsImageOnly)
{
    start({});
    window.setEnabled(app::idSend, true);
    window.image().setReg(0x010, "AB");
    // The open fails for lack of rights. The message names the group "dialout" passed with the
    // failure.
    openFailures = {{OpenFailure::NoPermission, "dialout"}};
    ControlState before = window.communicationEnabled();

    window.userClick(app::idRead);

    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"Port konnte nicht initialisiert werden!\n\nKeine Berechtigung für den Port. "
                                        "Der Benutzer muss Mitglied der Gruppe „dialout“ sein, der das Gerät gehört, "
                                        "und sich danach neu anmelden."}));
    EXPECT_EQ(host.messages()[0].message.title, "Fehler");
    // The controls are as before the click and the image is reset to "00", while the console's
    // register keeps its pattern value.
    EXPECT_EQ(window.communicationEnabled(), before);
    EXPECT_EQ(window.image().reg(0x010), "00");
    EXPECT_FALSE(window.transferRunning());
    EXPECT_TRUE(console->reg(0x010) == patternValue(0x010));
}

// The controls lock when the button is pressed, before the worker has the port
// (no editor may open on the image meanwhile); a port that then does not open
// gives them back as they were.
TEST_F(DeviceWindow, controlsLockBeforeTheWorkerHasThePort)
{
    start({true, false, false});
    deferTransfers = true;
    window.setEnabled(app::idSend, true); // as after opening a file
    // Each button is tried once with a port taken and once with a port that opens. The controls
    // must lock at the click, before the worker runs.
    for (int button : {app::idRead, app::idSend}) {
        for (bool opens : {false, true}) {
            SCOPED_TRACE(std::to_string(button) + (opens ? " port opens" : " port taken"));
            ControlState before = window.communicationEnabled();
            // Only the open in this round fails. The list is emptied by that open, so the next
            // round opens normally.
            if (!opens)
                openFailures = {{OpenFailure::InUse, {}}};
            window.userClick(button);
            EXPECT_EQ(window.communicationEnabled(), controlsLocked);
            EXPECT_TRUE(window.transferRunning());
            ASSERT_TRUE(pending);
            // pending is moved out and then cleared, so the next round's ASSERT_TRUE(pending) sees
            // only a task queued by that round's click.
            std::function<void()> worker = std::move(pending);
            pending = nullptr;
            worker();
            // A port that opened leaves the console identified. A taken port restores exactly the
            // state from before the click.
            EXPECT_EQ(window.communicationEnabled(), opens ? controlsIdentified : before);
            EXPECT_FALSE(window.transferRunning());
        }
    }
}

TEST_F(DeviceWindow, sendWritesTheImageAndGivesTheControlsBack)
{
    start({true, true, false});
    // With board set, the image covers 320 registers, including the board's block. "P100 00", the
    // board block's first command, is where the locked state is sampled.
    window.image().board = true;
    window.image().setReg(0x024, "5C");
    window.image().setReg(0x150, "E1");
    ControlState during{};
    console->onCommand = [&](const std::string& cmd) {
        if (cmd == "P100 00")
            during = window.communicationEnabled();
    };

    window.setEnabled(app::idSend, true); // as after opening a file
    window.userClick(app::idSend);

    EXPECT_EQ(during, controlsLocked);
    EXPECT_EQ(window.communicationEnabled(), controlsIdentified);
    EXPECT_EQ(console->reg(0x024), 0x5C);
    EXPECT_EQ(console->reg(0x150), 0xE1);
    // The image's unset 0x010 is "00" and overwrote the console's pattern value: the whole image
    // is sent, not just edited registers.
    EXPECT_EQ(console->reg(0x010), 0x00);
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_EQ(window.control(app::idProgress).maximum, 320);
    EXPECT_EQ(window.control(app::idProgress).position, 0);
    // 1000 ms before programming, 30 ms for each of the 320 registers, and 3000 ms more: 1000 +
    // 9600 + 3000 = 13600.
    EXPECT_EQ(clock->elapsedMs(), 1000 + 320 * 30 + 3000);
}

TEST_F(DeviceWindow, sendWithBrokenLineEndsWithAMessage)
{
    FakeLine::Faults f;
    // By the numbering in SendCase, write 30 is the 29th register, 0x01D, which the message names.
    f.failWriteAt = 30;
    start({true, false, false}, f);
    window.setEnabled(app::idSend, true);
    window.userClick(app::idSend);
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0].rfind("Die Verbindung zum Zarvo ist unterbrochen: der Befehl „P01D 00“", 0), 0u);
    // A broken send still hands back the identified controls and ends the running transfer.
    EXPECT_EQ(window.communicationEnabled(), controlsIdentified);
    EXPECT_FALSE(window.transferRunning());
}

struct SendCase {
    const char* name;
    int failWriteAt; // the write that fails: 0 "$K7", 1 + n the n-th register, 161 "X"
    model::Transfer transfer;
    // The register at which the kept record says the send broke off, or -1 when it was not inside
    // the registers.
    int brokenAt;
    const char* message; // the start of the one message, "" for none
    const char* note;    // what "Änderungen anzeigen..." says of the send ($PORT: the port as the list shows it)
};

void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << c.name;
}

// With the plain 4a console, writes 1 to 160 are its 160 registers, so 161 is the closing "X".
// brokenAtTheOpening reports register 000 because no register was written yet.
const SendCase sendCases[] = {
    {"complete", -1, model::Transfer::Sent, -1, "", "an den Zarvo gesendet wurde (Port $PORT).\n\n"},
    {"brokenAtTheOpening", 0, model::Transfer::SendBroken, 0x000,
     "Die Verbindung zum Zarvo ist unterbrochen: der Befehl „$K7“",
     "\nDas Senden wurde bei Register 000 abgebrochen: ab diesem Register kann der Zarvo noch die vorherigen Werte "
     "halten.\n\n"},
    {"brokenAtARegister", 30, model::Transfer::SendBroken, 0x01D,
     "Die Verbindung zum Zarvo ist unterbrochen: der Befehl „P01D 00“",
     "\nDas Senden wurde bei Register 01D abgebrochen: ab diesem Register kann der Zarvo noch die vorherigen Werte "
     "halten.\n\n"},
    {"brokenAtTheClosing", 161, model::Transfer::SendBroken, -1,
     "Die Verbindung zum Zarvo ist unterbrochen: der Befehl „X“", "\nDas Senden wurde beim Abschluss abgebrochen.\n\n"},
};

class DeviceSend : public DeviceWindow, public ::testing::WithParamInterface<SendCase> {};

// Every send is kept as sent, marked complete or where it broke off; the send
// itself ends as it always does.
TEST_P(DeviceSend, isKeptMarkedCompleteOrWhereItBrokeOff)
{
    const SendCase& c = GetParam();
    FakeLine::Faults f;
    f.failWriteAt = c.failWriteAt;
    // No read precedes the send, so the record's version text stays empty and its model comes from
    // the image: a 4a.
    start({false, false, false}, f);
    window.image().setReg(0x024, "5C");
    window.setEnabled(app::idSend, true); // as after opening a file

    window.userClick(app::idSend);

    ASSERT_EQ(messageTexts().size(), std::string(c.message).empty() ? 0u : 1u);
    if (!messageTexts().empty()) {
        EXPECT_EQ(messageTexts()[0].rfind(c.message, 0), 0u) << messageTexts()[0];
    }
    EXPECT_EQ(window.communicationEnabled(), controlsIdentified);
    std::vector<model::HistoryEntry> entries = model::listHistory(historyFolder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record.transfer, c.transfer);
    EXPECT_EQ(entries[0].record.brokenAt, c.brokenAt);
    EXPECT_EQ(entries[0].record.model8a, false);
    EXPECT_EQ(entries[0].record.versionText, ""); // no read in this run told it
    model::Register back;
    ASSERT_TRUE(model::readEntry(entries[0], back));
    // The entry holds the image as sent, with the edited 0x024 included even when the send broke
    // off.
    EXPECT_EQ(back.reg(0x024), "5C");

    // "Änderungen anzeigen..." measures against what was sent and says where it broke off.
    std::string changes;
    // Captures the text shown in the modal text window that "Änderungen anzeigen..." opens.
    host.setModalLoop([&](ui::Window& shown) { changes = shown.text(app::idTextWindowText); });
    window.userMenu(app::menuChanges);
    std::string note = c.note;
    // Substitutes the port's shown name for the $PORT placeholder before the text is searched for
    // the note.
    if (size_t at = note.find("$PORT"); at != std::string::npos)
        note.replace(at, 5, platformPorts.shown[0]);
    EXPECT_NE(changes.find(note), std::string::npos) << changes;
    // The last 18 characters, "Keine Abweichung.\n", say that the image matches what was sent.
    EXPECT_EQ(changes.substr(changes.size() - 18), "Keine Abweichung.\n");
}

INSTANTIATE_TEST_SUITE_P(Link, DeviceSend, ::testing::ValuesIn(sendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A history folder that cannot be made (its parent is a file, which stops root
// too): each transfer ends exactly as without history, then one warning follows.
TEST_F(DeviceWindow, unwritableHistoryAddsOneWarningAfterTheTransfer)
{
    // A plain file named datei makes datei/verlauf impossible to create, whatever the user's
    // rights.
    std::ofstream(historyRoot.path / "datei") << "x";
    historyFolder = (historyRoot.path / "datei" / "verlauf").string();
    start({true, true, true});
    for (int button : {app::idRead, app::idSend}) {
        SCOPED_TRACE(button);
        const size_t before = host.messages().size();
        window.userClick(button);
        // Each transfer adds exactly one message, the history warning, and finishes otherwise
        // normally.
        ASSERT_EQ(host.messages().size(), before + 1);
        const ui::Message& warning = host.messages().back().message;
        EXPECT_EQ(
            warning.text,
            std::string(button == app::idRead ? "Die gelesenen" : "Die gesendeten")
                + " Einstellungen konnten nicht im Verlauf gespeichert werden.\n\nOrdner: " + historyFolder
                + "\nGrund: Der Ordner kann nicht angelegt werden\n\nDie Übertragung selbst ist "
                  "davon nicht betroffen."
                + (button == app::idRead ? "\nBitte sichern Sie die Einstellungen mit „Speichern unter...“." : ""));
        EXPECT_EQ(warning.title, "Fehler");
        EXPECT_EQ(warning.icon, ui::Icon::Warning);
        EXPECT_EQ(window.communicationEnabled(), controlsIdentified);
        EXPECT_FALSE(window.transferRunning());
        EXPECT_TRUE(window.image().changed);
        EXPECT_EQ(window.image().reg(0x010), model::regText(patternValue(0x010)));
    }
    // The send wrote back the image just read, so the console's register is still its pattern
    // value.
    EXPECT_EQ(console->reg(0x010), patternValue(0x010));
}

TEST_F(DeviceWindow, factoryResetCancelledOpensNothing)
{
    start({true, true, true});
    host.queueAnswer(ui::Answer::Cancel);
    window.userClick(app::idFactoryReset);
    // Cancelling the first question ends the command before any port is opened.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Gerät auf Werkseinstellungen zurücksetzen?"}));
}

TEST_F(DeviceWindow, factoryResetWithBoardResetsAndReadsAgain)
{
    start({true, true, true});
    window.image().board = true;
    std::vector<std::string> commands;
    ControlState during{};
    console->onCommand = [&](const std::string& cmd) {
        commands.push_back(cmd);
        if (cmd == "H08778387698")
            during = window.communicationEnabled();
    };
    host.queueAnswer(ui::Answer::Ok);
    // Answers queued in the order asked: Ok to reset, Yes to resetting the board registers as
    // well, Ok after the power-cycle prompt.
    host.queueAnswer(ui::Answer::Yes);
    host.queueAnswer(ui::Answer::Ok);

    window.userClick(app::idFactoryReset);

    EXPECT_EQ(
        messageTexts(),
        (std::vector<std::string>{
            "Gerät auf Werkseinstellungen zurücksetzen?", "Koppelfeldregister (ab Reg.Nr. 100) ebenfalls zurücksetzen?",
            "Um Reset der Koppelfeldregister abzuschließen, Stromzufuhr zum Zarvo BOS 8 kurz unterbrechen und "
            "wieder herstellen.\nDann mit OK fortfahren."}));
    // OK/Abbrechen, Ja/Nein, then OK alone.
    EXPECT_EQ(host.messages()[0].message.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(host.messages()[1].message.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(host.messages()[2].message.buttons, ui::Buttons::Ok);
    ASSERT_GE(commands.size(), 5u);
    // The first five commands written to the console, in order. After them, the follow-up read
    // begins.
    EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 5),
              (std::vector<std::string>{"$K7", "P17F FF", "$K7", "H08778387698", "$K7"}));
    // While the reset command runs, only the port list stays enabled.
    EXPECT_EQ(during, (ControlState{.portList = true}));
    // The read that follows shows the reset console.
    EXPECT_EQ(window.communicationEnabled(), controlsIdentified);
    // The read that follows shows the console's factory values, including those in the board
    // block.
    EXPECT_EQ(window.image().reg(0x024), model::regText(ConsoleModel::factoryValue(0x024)));
    EXPECT_EQ(window.image().reg(0x101), model::regText(ConsoleModel::factoryValue(0x101)));
    EXPECT_TRUE(window.image().changed);
}

TEST_F(DeviceWindow, factoryResetPortFailureAndFailingFollowUpRead)
{
    start({true, false, false});
    openFailures = {{OpenFailure::InUse, {}}};
    window.userClick(app::idFactoryReset);
    EXPECT_EQ(messageTexts().back(), "Das Gerät konnte nicht initialisiert werden.\nBitte stellen Sie sicher dass das "
                                     "Gerät am gewählten Port\nangeschlossen ist und keine andere Anwendung den Port\n"
                                     "benutzt.");
    EXPECT_EQ(host.messages().back().message.icon, ui::Icon::Stop);
    // After a failed open the reset leaves read, factory reset and the port list enabled, without
    // identifying anything.
    EXPECT_EQ(window.communicationEnabled(), (ControlState{.read = true, .factoryReset = true, .portList = true}));

    // Missing rights are named after the reset's own text, with the group to join.
    openFailures = {{OpenFailure::NoPermission, "dialout"}};
    window.userClick(app::idFactoryReset);
    EXPECT_EQ(messageTexts().back(), "Das Gerät konnte nicht initialisiert werden.\nBitte stellen Sie sicher dass das "
                                     "Gerät am gewählten Port\nangeschlossen ist und keine andere Anwendung den Port\n"
                                     "benutzt.\n\nKeine Berechtigung für den Port. Der Benutzer muss Mitglied der "
                                     "Gruppe „dialout“ sein, der das Gerät gehört, und sich danach neu anmelden.");
    EXPECT_EQ(window.communicationEnabled(), (ControlState{.read = true, .factoryReset = true, .portList = true}));

    // The reset gets through, the read after it finds the port taken: the controls come back.
    openFailures = {{}, {OpenFailure::InUse, {}}};
    window.userClick(app::idFactoryReset);
    EXPECT_EQ(messageTexts().back(),
              "Port konnte nicht initialisiert werden!\n\nDer Port wird bereits von einem anderen Programm benutzt.");
    EXPECT_EQ(window.communicationEnabled(), controlsUnidentified);
    EXPECT_FALSE(window.transferRunning());
}

TEST_F(DeviceWindow, factoryResetWithBrokenLineStopsBeforeTheRead)
{
    FakeLine::Faults f;
    f.failWriteAt = 1;
    start({true, false, false}, f);
    window.userClick(app::idFactoryReset);
    // Two messages: the confirmation question and the broken-line report.
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[1].rfind("Die Verbindung zum Zarvo ist unterbrochen: der Befehl „$K7“", 0), 0u);
    // Only one open: a broken reset does not go on to the read.
    EXPECT_EQ(opened.size(), 1u); // no read after it
    EXPECT_EQ(window.communicationEnabled(), controlsUnidentified);
    EXPECT_FALSE(window.transferRunning());
}

} // namespace
