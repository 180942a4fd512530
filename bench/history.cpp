// bench-history [RUNS]: the history's costs, medians in milliseconds:
//  - keeping an entry (what a read or a send adds), in an empty folder and in
//    one with 10,000 entries;
//  - listing 10,000 entries with their descriptions;
//  - "Verlauf..." with 10,000 entries through the Qt renderer, from the menu
//    command until the window is painted.
// The 10,000 entries are made first, in a temporary folder removed at the end.

#include "model/history.h"
#include "app/device_controller.h"
#include "app/history_window.h"
#include "app/main_window.h"
#include "model/register.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Same as a steady timer but through QElapsedTimer: 1,500,000 ns elapsed gives 1.5 ms.
template <class Fn>
double millis(Fn fn)
{
    QElapsedTimer clock;
    clock.start();
    fn();
    return clock.nsecsElapsed() / 1e6;
}

// A record as a full read of an 8a with switching-matrix board and FMS option gives it; every call
// builds a new one.
model::HistoryRecord fullRead()
{
    model::HistoryRecord record;
    record.model8a = true;
    record.board = record.fms = true;
    record.versionText = " KRTX8a V3.07 12.03.2004\n mit Koppelfeldplatine\n mit Option FMS";
    record.port = "ttyUSB0";
    return record;
}

// One entry a minute, going back from now: as a busy console's years of history.
void makeEntries(const std::string& folder, int count, const model::Register& image)
{
    // Taken once, so the stamps fall at whole minutes before it: with 10,000 entries the first is
    // 10,000 minutes back and the last one minute back. Any entry that cannot be written ends the
    // process with code 1 before the temporary folder is removed.
    const system_clock::time_point now = system_clock::now();
    for (int i = 0; i < count; ++i)
        if (!model::keepEntry(folder, image, fullRead(), now - minutes(count - i)).ok()) {
            std::fprintf(stderr, "cannot write the entries in %s\n", folder.c_str());
            std::exit(1);
        }
}

// Each run keeps one more entry, so the folder grows by runs entries while it is timed; the result
// of keepEntry is not checked here.
double keepMedian(const std::string& folder, const model::Register& image, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(millis([&] { model::keepEntry(folder, image, fullRead(), system_clock::now()); }));
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    constexpr int entries = 10000;
    QApplication application(argc, argv);
    ui::qt::prepareApplication(application);

    // The process id keeps concurrent runs apart; "leer" starts without entries and "voll" gets
    // the 10,000.
    const fs::path root = fs::temp_directory_path() / ("zarvo-bench-history-" + std::to_string(::getpid()));
    const std::string empty = (root / "leer").string(), full = (root / "voll").string();
    model::Register image;
    image.board = image.fms = image.model8a = true;
    makeEntries(full, entries, image);

    std::printf("history, median of %d runs:\n", runs);
    const auto figure = [](const std::string& what, double ms) { std::printf("  %-48s %7.2f ms\n", what.c_str(), ms); };
    // Only the first run finds this folder empty; each later run finds the entries the earlier
    // runs kept.
    figure("keeping an entry, empty folder", keepMedian(empty, image, runs));
    figure("keeping an entry, " + std::to_string(entries) + " entries", keepMedian(full, image, runs));
    std::vector<double> listing;
    size_t listed = 0;
    for (int run = 0; run < runs; ++run)
        listing.push_back(millis([&] { listed = model::listHistory(full).size(); }));
    // listed is taken from the listing itself, because the timed keeps above added runs entries to
    // the 10,000.
    figure("listing " + std::to_string(listed) + " entries", median(listing));

    ui::qt::QtHost host;
    app::CKRTX4a8aDlg mainWindow;
    app::DeviceServices services = app::systemDeviceServices();
    // The main window's device services point at the full folder, so the history window lists
    // those entries.
    services.historyFolder = full;
    mainWindow.device().setServices(services);
    bool started = false;
    std::vector<double> opening;
    QElapsedTimer clock;
    // The hook fires for every window shown. The first showing of the main window posts the
    // measurement, so it runs from the event loop once that window is up; started stops a second
    // start.
    host.setShownHook([&](QWidget&, ui::Window* window) {
        if (window == &mainWindow && !started) {
            started = true;
            host.post([&] {
                for (int run = 0; run < runs; ++run) {
                    // Restarted for each run, so each figure covers one menu command up to the
                    // painted window.
                    clock.start();
                    mainWindow.userMenu(app::menuHistory); // returns once the window has closed
                }
                figure("\"Verlauf...\" with " + std::to_string(listed) + " entries, until painted", median(opening));
                std::fflush(stdout);
                host.exitProcess(0);
            });
        } else if (dynamic_cast<app::HistoryWindow*>(window)) {
            opening.push_back(clock.nsecsElapsed() / 1e6);
            window->close(ui::Result::Cancel);
        }
    });
    // If the measurement has not ended within 300 seconds, the process ends with code 1.
    QTimer::singleShot(300000, &application, [&] { host.exitProcess(1); });
    host.runModal(mainWindow);
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing.
    fs::remove_all(root, ignored);
    // Without an exit code from the host the result is 1.
    return host.exitCode().value_or(1);
}
