// bench-ui-transfer DEVICE: a full "Lesen" of the console at DEVICE through the
// program's own main window, DeviceController and Qt host, while a 1 ms timer
// on the user-interface thread measures how long that thread was kept from
// handling events. Prints the figures and quits.

#include "app/device_controller.h"
#include "app/main_window.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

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

    QElapsedTimer elapsed;
    qint64 last = 0, longest = 0, longestAt = 0, ticks = 0, over20 = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        qint64 now = elapsed.elapsed();
        if (now - last > 20)
            ++over20;
        if (now - last > longest) {
            longest = now - last;
            longestAt = now;
        }
        last = now;
        ++ticks;
        if (!window.transferRunning()) {
            tick.stop();
            std::printf("read through the main window: %.2f s, %s\n", now / 1000.0,
                        window.isEnabled(app::idSend) ? "console identified" : "NO CONSOLE");
            std::printf("user-interface thread: longest time without handling events %lld ms, ending %.3f s "
                        "into the read; %lld of %lld timer ticks (1 ms) came more than 20 ms late\n",
                        static_cast<long long>(longest), longestAt / 1000.0, static_cast<long long>(over20),
                        static_cast<long long>(ticks));
            window.image().changed = false;
            host.exitProcess(window.isEnabled(app::idSend) ? 0 : 1);
        }
    });

    bool started = false;
    host.setShownHook([&](QWidget&, ui::Window* shown) {
        if (started || shown != &window)
            return;
        started = true;
        window.userText(app::idPortList, argv[1]);
        elapsed.start();
        window.userClick(app::idRead);
        tick.start();
    });
    host.runModal(window);
    return host.exitCode().value_or(1);
}
