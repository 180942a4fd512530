// bench-ui-transfer DEVICE: three idle seconds, then a full "Lesen" and a full "Senden" with the
// console at DEVICE through the program's own main window, DeviceController
// and Qt host, while a 1 ms timer on the user-interface thread measures how
// long that thread was kept from handling events. Prints the figures and quits.

#include "app/device_controller.h"
#include "app/main_window.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The gaps between ticks of a 1 ms timer during one transfer.
// Also the longest stretch the thread spent working between two waits for
// events: the part of a gap that the program itself causes.
struct Gaps {
    QElapsedTimer clock;
    qint64 last = 0, longest = 0, longestAt = 0, ticks = 0, over20 = 0;
    qint64 awakeSince = -1, longestBusyUs = 0;

    void start()
    {
        clock.start();
        last = longest = longestAt = ticks = over20 = longestBusyUs = 0;
        awakeSince = -1;
    }
    void awake() { awakeSince = clock.nsecsElapsed(); }
    void aboutToBlock()
    {
        if (awakeSince >= 0)
            longestBusyUs = std::max(longestBusyUs, (clock.nsecsElapsed() - awakeSince) / 1000);
        awakeSince = -1;
    }
    void tick()
    {
        qint64 now = clock.elapsed();
        if (now - last > 20)
            ++over20;
        if (now - last > longest) {
            longest = now - last;
            longestAt = now;
        }
        last = now;
        ++ticks;
    }
    void print(const char* what, bool ok) const
    {
        std::printf("%s %.2f s%s\n", what, clock.elapsed() / 1000.0, ok ? "" : ", NO CONSOLE");
        std::printf("  user-interface thread: longest time without handling events %lld ms (ending %.3f s in); "
                    "%lld of %lld ticks of the 1 ms timer came more than 20 ms late\n",
                    static_cast<long long>(longest), longestAt / 1000.0, static_cast<long long>(over20),
                    static_cast<long long>(ticks));
        std::printf("  longest stretch of work between two waits for events: %.1f ms\n", longestBusyUs / 1000.0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: bench-ui-transfer GERÄTEPFAD\n");
        return 2;
    }
    QApplication application(argc, argv);
    ui::qt::prepareApplication(application);
    ui::qt::QtHost host;
    app::CKRTX4a8aDlg window;
    // Transfers are kept as in the program, but not in the user's own history.
    QTemporaryDir history;
    app::DeviceServices services = app::systemDeviceServices();
    services.historyFolder = history.filePath(QStringLiteral("verlauf")).toStdString();
    window.device().setServices(services);

    Gaps gaps;
    // First three idle seconds show what the machine itself does to the timer.
    enum { Idle, Reading, Sending } phase = Idle;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        gaps.tick();
        if (phase == Idle) {
            if (gaps.clock.elapsed() < 3000)
                return;
            gaps.print("idle main window, no transfer:", true);
            phase = Reading;
            gaps.start();
            window.userText(app::idPortList, argv[1]);
            window.userClick(app::idRead);
            return;
        }
        if (window.transferRunning())
            return;
        bool identified = window.isEnabled(app::idSend);
        if (phase == Reading) {
            gaps.print("read through the main window:", identified);
            if (!identified) {
                tick.stop();
                host.exitProcess(1);
                return;
            }
            phase = Sending;
            gaps.start();
            window.userClick(app::idSend);
        } else {
            tick.stop();
            gaps.print("send through the main window:", true);
            window.image().changed = false;
            host.exitProcess(0);
        }
    });

    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { gaps.awake(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] { gaps.aboutToBlock(); });

    bool started = false;
    host.setShownHook([&](QWidget&, ui::Window* shown) {
        if (started || shown != &window)
            return;
        started = true;
        gaps.start();
        tick.start();
    });
    host.runModal(window);
    return host.exitCode().value_or(1);
}
