#include "fleet_commands.h"

#include "console.h"
#include "link/network_port.h"
#include "link/outcome_texts.h"
#include "link/ports.h"
#include "link/protocol.h"
#include "link/texts.h"
#include "link/transfer_records.h"
#include "link/transfer_service.h"
#include "model/config_file.h"
#include "model/history.h"
#include "model/register.h"
#include "notices.h"
#include "progress.h"
#include "stop_texts.h"
#include "table.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <memory>

namespace {

using Kind = consolelink::LinkFailure::Kind;

// One port's transfer: filled in by its worker, read by the main thread once
// every worker is done.
struct PortRun {
    std::string port; // device path
    std::unique_ptr<cli::PortListener> listener;
    consolelink::ReadOutcome read;
    consolelink::SendOutcome send;
    std::chrono::steady_clock::duration took{};
    // What the port's line had to say about its opening.
    const std::vector<std::string>& warnings() const
    {
        return read.lineWarnings.empty() ? send.lineWarnings : read.lineWarnings;
    }
    // Set last by the worker: what QThread::wait() already guarantees, made
    // visible to ThreadSanitizer, which cannot see into Qt's own locks.
    std::atomic<bool> done{false};
};

// What the table says of a port.
struct Row {
    std::string console = "—";
    std::string result;
    bool ok = false;
};

using Transfer = std::function<void(const consolelink::TransferSetup&, PortRun&)>;

consolelink::TransferSetup setupFor(const HistoryKeeping& history, consolelink::Clock& clock)
{
    consolelink::TransferSetup setup;
    setup.makeLine = consolelink::makeLine;
    setup.clock = &clock;
    if (history.enabled)
        setup.historyFolder = history.folder;
    return setup;
}

// "8a, Koppelfeldplatine, KRTX8a V3.07 12.03.2004": what answered on the port.
std::string consoleText(const model::HistoryRecord& record)
{
    return model::modelText(record) + ", " + model::versionLine(record);
}

std::string consoleText(const consolelink::ConsoleIdentity& console)
{
    model::HistoryRecord record;
    record.model8a = console.model8a;
    record.board = console.board;
    record.fms = console.fms;
    record.versionText = console.versionText;
    return consoleText(record);
}

// A text of several lines on one table row.
std::string oneLine(std::string text)
{
    for (size_t at; (at = text.find("\n\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string minutesText(std::chrono::steady_clock::duration took)
{
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(took).count();
    const std::string s = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" : "") + s;
}

// The ports as device paths; false after a message when one is named twice
// (a server's port also by "tcp://" and "rfc2217://", or by name and address alike).
bool devicePaths(const std::vector<std::string>& typed, std::vector<std::string>& paths)
{
    for (const std::string& name : typed) {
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

// Every port on a thread of its own (with an event dispatcher, as the serial
// port wants it); returns when all are done.
void runAll(std::vector<PortRun>& runs, const Transfer& transfer, const HistoryKeeping& history)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (PortRun& run : runs) {
        threads.emplace_back(QThread::create([&run, &transfer, &history] {
            const auto start = std::chrono::steady_clock::now();
            consolelink::SteadyClock clock;
            transfer(setupFor(history, clock), run);
            run.took = std::chrono::steady_clock::now() - start;
            run.done.store(true, std::memory_order_release);
        }));
    }
    for (auto& thread : threads)
        thread->start();
    for (size_t i = 0; i < threads.size(); ++i) {
        threads[i]->wait();
        while (!runs[i].done.load(std::memory_order_acquire)) {}
    }
}

// Runs the transfer on every port with a progress line each, then prints the
// table of the rows `rowOf` makes.
int runFleet(const std::vector<std::string>& paths, cli::PortListener::Direction direction,
             const TransferOptions& options, HistoryKeeping& history, const std::vector<int>& registers,
             const Transfer& transfer, const std::function<Row(PortRun&)>& rowOf)
{
    std::vector<PortRun> runs(paths.size());
    {
        cli::ProgressBoard board(!options.quiet && cli::stderrIsTerminal(), paths.size());
        std::vector<std::string> names;
        for (const std::string& path : paths)
            names.push_back(consolelink::portDisplayName(path));
        const size_t width = cli::columns(*std::max_element(
            names.begin(), names.end(), [](auto& a, auto& b) { return cli::columns(a) < cli::columns(b); }));
        for (size_t i = 0; i < paths.size(); ++i) {
            runs[i].port = paths[i];
            const char* verb = direction == cli::PortListener::Direction::Read ? "Lesen" : "Senden";
            const std::string prefix = names[i] + std::string(width - cli::columns(names[i]), ' ') + "  " + verb;
            runs[i].listener = std::make_unique<cli::PortListener>(board, i, prefix, direction, registers);
            runs[i].listener->keepReports();
        }
        runAll(runs, transfer, history);
    }
    for (const PortRun& run : runs)
        for (const std::string& warning : run.warnings())
            std::cerr << "Warnung (" << consolelink::portDisplayName(run.port) << "): " << warning << "\n";
    std::vector<std::vector<std::string>> table{{"Port", "Modell und Version", "Ergebnis", "Zeit"}};
    bool allOk = true;
    for (PortRun& run : runs) {
        Row row = rowOf(run);
        allOk = allOk && row.ok;
        table.push_back(
            {consolelink::portDisplayName(run.port), row.console, oneLine(row.result), minutesText(run.took)});
    }
    std::cout << cli::tableText(table);
    if (cli::interruption())
        return cli::interruption();
    return allOk ? 0 : 1;
}

// The folder's path for a new file of this name, never one that exists.
std::string freshPath(const QDir& folder, const std::string& name)
{
    const QString base = QString::fromStdString(name).chopped(static_cast<int>(std::string(".rkx4a8a").size()));
    QString path = folder.filePath(QString::fromStdString(name));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(base + QStringLiteral("_%1.rkx4a8a").arg(n));
    return path.toStdString();
}

} // namespace

std::string fleetFileName(const std::string& port, const std::string& stamp)
{
    std::string name = port;
    for (const char* prefix : {"/dev/", "\\\\.\\"})
        if (name.rfind(prefix, 0) == 0)
            name.erase(0, std::string(prefix).size());
    // "rfc2217://[fd00::5]:4001": "rfc2217-fd00--5-4001".
    if (const std::size_t scheme = name.find("://"); scheme != std::string::npos)
        name.replace(scheme, 3, "-");
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '[' || c == ']'; }), name.end());
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == ' ')
            c = '-';
    return name + "_" + stamp + ".rkx4a8a";
}

int fleetReadCommand(const std::vector<std::string>& ports, const std::string& folder, const TransferOptions& options,
                     HistoryKeeping& history)
{
    std::vector<std::string> paths;
    if (!devicePaths(ports, paths))
        return 2;
    const QDir into(QString::fromStdString(folder));
    if (!into.mkpath(QStringLiteral("."))) {
        std::cerr << "Der Ordner " << model::nativePath(folder) << " kann nicht angelegt werden.\n";
        return 1;
    }
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")).toStdString();
    auto transfer = [](const consolelink::TransferSetup& setup, PortRun& run) {
        run.read = consolelink::readTransfer(setup, run.port, *run.listener);
    };
    auto rowOf = [&](PortRun& run) {
        const consolelink::LinkFailure& failure = run.read.read.failure;
        if (run.read.openFailure)
            return Row{"—", consolelink::openFailureText(run.read.openFailure), false};
        if (failure.kind == Kind::Stopped)
            return Row{"—", cli::readStoppedText, false};
        if (failure)
            return Row{"—", consolelink::failureText(failure), false};
        if (!run.read.read.identified) {
            const auto& reports = run.listener->reports();
            return Row{"—", reports.empty() ? std::string() : reports.front(), false};
        }
        noteKept(history, run.read.kept);
        model::Register image = run.read.image;
        const model::HistoryRecord record = consolelink::readRecord(run.read.read, run.port);
        Row row{consoleText(record), {}, false};
        const std::string path = freshPath(into, fleetFileName(run.port, stamp));
        row.ok = said(model::writeConfigFile(image, path));
        row.result = row.ok ? "gespeichert: " + model::nativePath(path)
                            : "Datei konnte nicht gespeichert werden: " + model::nativePath(path);
        return row;
    };
    return runFleet(paths, cli::PortListener::Direction::Read, options, history, {}, transfer, rowOf);
}

int fleetSendCommand(const std::string& file, const std::vector<std::string>& ports, const FileOptions& fileOptions,
                     const TransferOptions& options, HistoryKeeping& history)
{
    std::vector<std::string> paths;
    if (!devicePaths(ports, paths))
        return 2;
    model::Register image;
    if (!readConfig(image, file))
        return 1;
    // Each port has its own base: what its console is known to hold.
    std::vector<std::optional<SendBase>> bases(paths.size());
    std::vector<std::string> baseErrors(paths.size());
    if (options.send.changesOnly())
        for (size_t i = 0; i < paths.size(); ++i)
            bases[i] = findBase(options.send, fileOptions, history.folder, paths[i], baseErrors[i]);
    auto requestFor = [&](const std::string& port) {
        const size_t i = static_cast<size_t>(std::find(paths.begin(), paths.end(), port) - paths.begin());
        return sendRequest(image, fileOptions, options.send, bases[i] ? &*bases[i] : nullptr);
    };
    auto transfer = [&](const consolelink::TransferSetup& setup, PortRun& run) {
        const size_t i = static_cast<size_t>(std::find(paths.begin(), paths.end(), run.port) - paths.begin());
        if (options.send.changesOnly() && !bases[i])
            return; // nothing known to start from: not even opened
        run.send = consolelink::sendTransfer(setup, run.port, requestFor(run.port), *run.listener);
    };
    auto rowOf = [&](PortRun& run) {
        const size_t i = static_cast<size_t>(std::find(paths.begin(), paths.end(), run.port) - paths.begin());
        if (!baseErrors[i].empty())
            return Row{"—", baseErrors[i], false};
        noteKept(history, run.send.kept);
        const consolelink::SendOutcome& outcome = run.send;
        Row row{"—", consolelink::sendOutcomeText(outcome), outcome.ok()};
        if (outcome.send.console.identified)
            row.console = consoleText(outcome.send.console);
        if (outcome.send.failure.kind == Kind::Stopped)
            row.result = cli::sendStoppedText(outcome.send.failure);
        else if (outcome.verification && outcome.verification->failure.kind == Kind::Stopped)
            row.result = cli::checkStoppedText(outcome.planned.size());
        return row;
    };
    return runFleet(paths, cli::PortListener::Direction::Send, options, history,
                    plannedNumbers(sendRequest(image, fileOptions, options.send, nullptr)), transfer, rowOf);
}
