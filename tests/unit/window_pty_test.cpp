// A pulled cable, seen through the main window: the program's own Qt line and
// worker thread talk to zarvo-sim over pseudo-terminals; one simulator hangs up
// in the middle of a read or a send, as an unplugged adapter does. The window
// must show the broken line, give the controls back, apply nothing half-read,
// keep the user's image, and read from a working port afterwards.

#include "app/device_controller.h"
#include "app/main_window.h"
#include "model/config_file.h"
#include "model/register.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One zarvo-sim on a pseudo-terminal, ended with the test. Started with
// posix_spawn rather than QProcess: QProcess's vfork-like start runs Qt code in
// the child on the parent's memory, which ThreadSanitizer cannot follow.
class Simulator {
public:
    explicit Simulator(const std::vector<std::string>& arguments)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> words{ZARVO_SIM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (posix_spawn(&pid_, ZARVO_SIM, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        fd_ = out[0];
        // The first line is the device path; the pipe ends when the simulator does.
        char c = 0;
        while (::read(fd_, &c, 1) == 1 && c != '\n')
            path_ += c;
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            char buffer[256];
            if (::read(fd_, buffer, sizeof buffer) <= 0) {
                ended_ = std::chrono::steady_clock::now();
                notifier_->setEnabled(false);
            }
        });
    }
    ~Simulator()
    {
        notifier_.reset();
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    const std::string& path() const { return path_; }
    // When the simulator was seen to end (it ends when it hangs up).
    std::optional<std::chrono::steady_clock::time_point> ended() const { return ended_; }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string path_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::optional<std::chrono::steady_clock::time_point> ended_;
};

struct Shown {
    std::string title;
    std::string text;
    std::chrono::steady_clock::time_point at;
};

long long millisecondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// Runs the main window in the program's own host and plays steps on it: each
// step is a user action; the next one starts when the transfer it began has
// ended. Message boxes are read and confirmed as a user would.
class WindowSession {
public:
    explicit WindowSession(std::vector<std::string> ports)
    {
        app::DeviceServices services = app::systemDeviceServices();
        services.listPorts = [ports] { return ports; };
        services.recentPorts = nullptr; // the user's own network ports stay out of the test
        services.historyFolder =
            historyDir.filePath(QStringLiteral("verlauf")).toStdString(); // the history works as in the program
        window.device().setServices(services);
        host.setShownHook([this](QWidget& widget, ui::Window* model) {
            auto* box = qobject_cast<QMessageBox*>(&widget);
            if (model || !box)
                return;
            shown.push_back(
                {box->windowTitle().toStdString(), box->text().toStdString(), std::chrono::steady_clock::now()});
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    // Runs the steps in order, then closes the window; returns once it is closed.
    void play(std::deque<std::function<void()>> steps)
    {
        steps_ = std::move(steps);
        host.post([this] { next(); });
        host.runModal(window);
    }

    void click(int id) { ASSERT_TRUE(window.userClick(id)) << "button " << id << " is disabled"; }

    QTemporaryDir historyDir; // before the window, whose services name it
    ui::qt::QtHost host;
    app::CKRTX4a8aDlg window;
    std::vector<Shown> shown;

private:
    void next()
    {
        if (window.transferRunning()) {
            QTimer::singleShot(5, [this] { next(); });
            return;
        }
        if (steps_.empty()) {
            window.close(ui::Result::Ok);
            return;
        }
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        QTimer::singleShot(0, [this] { next(); });
    }

    std::deque<std::function<void()>> steps_;
};

const std::string brokenLine = "Die Verbindung zum Zarvo ist unterbrochen: ";

void expectResetImage(const model::Register& image)
{
    EXPECT_EQ(image.versionText, model::defaultVersionText);
    EXPECT_FALSE(image.changed);
    EXPECT_FALSE(image.model8a);
    for (int n : model::registerNumbers(false, false))
        ASSERT_EQ(image.reg(n), "00") << "register " << n << " holds a value of the broken read";
}

// What a read from an 8a simulator with its factory values leaves.
void expectReadFromSimulator(app::CKRTX4a8aDlg& window)
{
    EXPECT_EQ(window.image().versionText, " KRTX8a V3.07 12.03.2004");
    EXPECT_TRUE(window.image().model8a);
    EXPECT_TRUE(window.image().changed);
    EXPECT_EQ(window.image().reg(0x024), "01");
    EXPECT_EQ(window.communicationEnabled(), app::controlsIdentified);
}

struct Case {
    const char* name;
    bool send;       // else a read
    int hangUpAfter; // commands the simulator takes before it hangs up
};

class PulledCable : public ::testing::TestWithParam<Case> {};

TEST_P(PulledCable, TheWindowShowsItKeepsTheImageAndReadsAgain)
{
    const Case c = GetParam();
    // The console behind the pulled cable holds A5 in every register, so that
    // anything taken over from its half-done read shows.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString eeprom = folder.filePath("pulled.rkx4a8a");
    model::Register content;
    content.model8a = true;
    for (int n : model::registerNumbers(false, false))
        content.setReg(n, "A5");
    ASSERT_TRUE(model::writeConfigFile(content, eeprom.toStdString()).value);
    Simulator pulled({"--hang-up-after", std::to_string(c.hangUpAfter), "--file", eeprom.toStdString()});
    Simulator working({});
    ASSERT_FALSE(pulled.path().empty());
    ASSERT_FALSE(working.path().empty());
    WindowSession session({pulled.path(), working.path()});
    app::CKRTX4a8aDlg& window = session.window;
    model::Register before;

    std::deque<std::function<void()>> steps;
    if (c.send) {
        // An image read from the working console, then changed by the user and not saved.
        steps.push_back([&] { ASSERT_TRUE(window.userSelect(app::idPortList, 1)); });
        steps.push_back([&] { session.click(app::idRead); });
        steps.push_back([&] {
            ASSERT_TRUE(session.shown.empty()) << session.shown.front().text;
            window.image().setReg(0x024, "5C");
            window.image().setReg(0x09F, "E1");
            window.image().changed = true;
            before = window.image();
            ASSERT_TRUE(window.userSelect(app::idPortList, 0));
        });
    }
    steps.push_back([&] { session.click(c.send ? app::idSend : app::idRead); });
    steps.push_back([&] {
        ASSERT_EQ(session.shown.size(), 1u);
        const Shown& box = session.shown.front();
        // A figure for the record, not a condition: the line kind of the text
        // below is what shows that the hang-up itself ended the transfer.
        if (pulled.ended())
            std::printf("[ figure ] %s: message %lld ms after the simulator hung up\n", c.name,
                        millisecondsBetween(*pulled.ended(), box.at));
        std::fflush(stdout);
        EXPECT_EQ(box.title, "Fehler");
        EXPECT_EQ(box.text.rfind(brokenLine, 0), 0u) << box.text;
        EXPECT_NE(box.text.find("Bitte Kabel und Port prüfen."), std::string::npos) << box.text;
        if (c.send) {
            EXPECT_EQ(window.communicationEnabled(), app::controlsIdentified);
            for (int n = 0; n < model::registerCount; ++n)
                ASSERT_EQ(window.image().reg(n), before.reg(n)) << "register " << n;
            EXPECT_TRUE(window.image().changed);
            EXPECT_EQ(window.image().versionText, before.versionText);
        } else {
            EXPECT_EQ(window.communicationEnabled(), app::controlsUnidentified);
            expectResetImage(window.image());
        }
        ASSERT_TRUE(window.userSelect(app::idPortList, 1));
        session.click(app::idRead);
    });
    steps.push_back([&] {
        EXPECT_EQ(session.shown.size(), 1u) << "the read on the working port showed a message";
        expectReadFromSimulator(window);
    });
    session.play(std::move(steps));

    EXPECT_FALSE(session.host.exitCode().has_value()) << "the program ended";
    EXPECT_TRUE(window.isClosed());
}

// Where the cable goes: during the identification, among the registers of a
// read, right after a send's opening command, among a send's registers.
const Case cases[] = {
    {"readWhileIdentifying", false, 3},
    {"readAmongTheRegisters", false, 40},
    {"sendAfterItsOpening", true, 1},
    {"sendAmongTheRegisters", true, 40},
};

INSTANTIATE_TEST_SUITE_P(Window, PulledCable, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char** argv)
{
    // Also when ctest lists the tests at build time, without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ui::qt::prepareApplication(application);
    return RUN_ALL_TESTS();
}
