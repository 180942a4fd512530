/*
 * Runs one transfer per port in parallel and gathers the results into one table. runFleet gives
 * each port a PortRun with its own line on a shared ProgressBoard, which is drawn only when
 * --quiet is absent and stderr is a terminal. runAll then runs all transfers on their own
 * QThreads. After the board is gone, runFleet prints each port's warnings, asks rowOf for each row
 * in port order and sets the exit status. devicePaths, readFailureRow and consoleText serve the
 * fleet commands that call runFleet.
 */
#include "fleet_runner.h"

#include "console.h"
#include "link/network_port.h"
#include "link/ports.h"
#include "link/texts.h"
#include "stop_texts.h"
#include "table.h"

#include <QThread>

#include <algorithm>
#include <iostream>

namespace {

// A text of several lines on one table row.
std::string oneLine(std::string text)
{
    // Blank lines collapse first and newlines then become spaces. For example, "a\n\n\nb" becomes
    // "a\n\nb", then "a\nb", then "a b".
    for (size_t at; (at = text.find("\n\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Every port on a thread of its own (with an event dispatcher, as the serial
// port wants it); returns when all are done.
void runAll(std::vector<PortRun>& runs, const FleetTransfer& transfer, const HistoryKeeping& history)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (PortRun& run : runs) {
        // Each thread holds references to its own run and to the shared transfer and history, so
        // runs must not be resized while the threads live.
        threads.emplace_back(QThread::create([&run, &transfer, &history] {
            const auto start = std::chrono::steady_clock::now();
            consolelink::SteadyClock clock;
            transfer(transferSetup(history, clock), run);
            // The time is measured inside the thread, so it covers only this port's transfer.
            run.took = std::chrono::steady_clock::now() - start;
            run.done.store(true, std::memory_order_release);
        }));
    }
    for (auto& thread : threads)
        thread->start();
    // Threads are waited for in port order; the acquire load pairs with the thread's release store
    // of done.
    for (size_t i = 0; i < threads.size(); ++i) {
        threads[i]->wait();
        while (!runs[i].done.load(std::memory_order_acquire)) {}
    }
}

} // namespace

std::string consoleText(const model::HistoryRecord& record)
{
    return model::modelText(record) + ", " + model::versionLine(record);
}

std::string consoleText(const consolelink::ConsoleIdentity& console)
{
    // The identity's fields are copied into a record so that both overloads print the same format.
    model::HistoryRecord record;
    record.model8a = console.model8a;
    record.board = console.board;
    record.fms = console.fms;
    record.versionText = console.versionText;
    return consoleText(record);
}

bool devicePaths(const std::vector<std::string>& typed, std::vector<std::string>& paths)
{
    for (const std::string& name : typed) {
        // A port is a duplicate if it matches an earlier path exactly or sameServerPort says the
        // two are the same server port. The first duplicate stops the check with a message.
        std::string path = consolelink::typedPortPath(name);
        if (std::any_of(paths.begin(), paths.end(),
                        [&](const std::string& p) { return p == path || consolelink::sameServerPort(p, path); })) {
            std::cerr << "Der Port " << name << " ist mehrfach angegeben.\n";
            return false;
        }
        paths.push_back(path);
    }
    return true;
}

std::optional<FleetRow> readFailureRow(const PortRun& run)
{
    // The checks run in order: open failure, interruption, any other link failure, then an
    // unidentified console. The first that holds gives the row; for an unidentified console the
    // row shows the listener's first report, or nothing if there is none.
    const consolelink::LinkFailure& failure = run.read.read.failure;
    if (run.read.openFailure)
        return FleetRow{"—", consolelink::openFailureText(run.read.openFailure), false};
    if (failure.kind == consolelink::LinkFailure::Kind::Stopped)
        return FleetRow{"—", cli::readStoppedText, false};
    if (failure)
        return FleetRow{"—", consolelink::failureText(failure), false};
    if (!run.read.read.identified) {
        const std::vector<std::string>& reports = run.listener->reports();
        return FleetRow{"—", reports.empty() ? std::string() : reports.front(), false};
    }
    return std::nullopt;
}

FleetResult runFleet(const std::vector<std::string>& paths, cli::PortListener::Direction direction,
                     const TransferOptions& options, HistoryKeeping& history, const std::vector<int>& registers,
                     const FleetTransfer& transfer, const std::function<FleetRow(PortRun&)>& rowOf)
{
    std::vector<PortRun> runs(paths.size());
    {
        // The board lives only in this block, so its progress lines end before the warnings and
        // the table are printed. That is why each run's board is set to nullptr later.
        cli::ProgressBoard board(!options.quiet && cli::stderrIsTerminal(), paths.size());
        std::vector<std::string> names;
        for (const std::string& path : paths)
            names.push_back(consolelink::portDisplayName(path));
        // The longest display name sets the width so that the progress lines align. For example,
        // "COM3" next to "ttyUSB10" is padded with four spaces before the two separating spaces.
        const size_t width = cli::columns(*std::max_element(
            names.begin(), names.end(), [](auto& a, auto& b) { return cli::columns(a) < cli::columns(b); }));
        for (size_t i = 0; i < paths.size(); ++i) {
            PortRun& run = runs[i];
            run.port = paths[i];
            run.board = &board;
            run.line = i;
            run.linePrefix = names[i] + std::string(width - cli::columns(names[i]), ' ') + "  ";
            const char* verb = direction == cli::PortListener::Direction::Read ? "Lesen" : "Senden";
            run.listener = std::make_unique<cli::PortListener>(board, i, run.linePrefix + verb, direction, registers);
            // The listener keeps its reports so that readFailureRow can name the first one for an
            // unidentified console.
            run.listener->keepReports();
        }
        runAll(runs, transfer, history);
    }
    for (const PortRun& run : runs)
        for (const std::string& warning : run.warnings())
            std::cerr << "Warnung (" << consolelink::portDisplayName(run.port) << "): " << warning << "\n";
    FleetResult result;
    bool allOk = true;
    for (PortRun& run : runs) {
        run.board = nullptr; // gone with its lines
        FleetRow row = rowOf(run);
        allOk = allOk && row.ok;
        const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(run.took).count();
        result.rows.push_back(
            {consolelink::portDisplayName(run.port), row.console, oneLine(row.result), cli::minutesText(seconds)});
    }
    // An interruption's exit code takes precedence; otherwise the status is 0 when every row is ok
    // and 1 when any is not.
    result.status = cli::interruption() ? cli::interruption() : allOk ? 0 : 1;
    return result;
}

std::string FleetResult::tableText() const
{
    std::vector<std::vector<std::string>> table{{"Port", "Modell und Version", "Ergebnis", "Zeit"}};
    table.insert(table.end(), rows.begin(), rows.end());
    return cli::tableText(table);
}
