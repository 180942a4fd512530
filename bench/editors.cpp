// bench-editors [RUNS [CLASS]]: opens every editor through the Qt renderer on the
// program's own main window (constructed, shown, run-time controls placed,
// first paint) and closes it again, RUNS times each (or only CLASS, which must be in the
// catalogue); prints the median, the
// minimum and the maximum per editor in milliseconds, then quits.

#include "app/main_window.h"
#include "editors/catalog.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every window of the catalogue, tree entries and the editors they open alike.
std::vector<const editors::Entry*> editorsToTime(const std::string& only)
{
    std::vector<const editors::Entry*> entries;
    for (const editors::Entry& entry : editors::catalog())
        if (entry.opensWindow() && (only.empty() || only == entry.className))
            entries.push_back(&entry);
    return entries;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string only = argc > 2 ? argv[2] : "";
    const std::vector<const editors::Entry*> toTime = editorsToTime(only);
    if (toTime.empty()) {
        std::fprintf(stderr, "bench-editors: no editor class %s in the catalogue\n", only.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    ui::qt::prepareApplication(application);
    ui::qt::QtHost host;
    app::CKRTX4a8aDlg mainWindow;
    ui::Window* opened = nullptr;
    bool started = false;

    auto measureAll = [&] {
        model::Register& image = mainWindow.image();
        image.model8a = true;
        image.board = true;
        image.fms = true;
        std::printf("opening and closing each editor, model 8a, %d runs (ms: median, min, max):\n", runs);
        for (const editors::Entry* entry : toTime) {
            std::vector<double> times;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer clock;
                clock.start();
                {
                    std::unique_ptr<ui::Window> editor = entry->make(image, mainWindow);
                    opened = editor.get();
                    host.runModal(*editor);
                    opened = nullptr;
                }
                times.push_back(clock.nsecsElapsed() / 1e6);
            }
            std::sort(times.begin(), times.end());
            std::printf("  %-28s %6.2f  %6.2f  %6.2f\n", entry->className, times[times.size() / 2], times.front(),
                        times.back());
        }
        std::fflush(stdout);
        host.exitProcess(0);
    };

    host.setShownHook([&](QWidget&, ui::Window* window) {
        if (window == &mainWindow && !started) {
            started = true;
            host.post(measureAll);
        } else if (window && window == opened) {
            window->close(ui::Result::Cancel); // painted once: the editor is open
        }
    });
    QTimer::singleShot(120000, &application, [&] { host.exitProcess(1); });
    host.runModal(mainWindow);
    return host.exitCode().value_or(1);
}
