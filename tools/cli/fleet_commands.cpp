/*
 * Reads from or sends to several consoles at once. The typed ports are first turned into device
 * paths, and a port named twice ends the command with 2. runFleet then calls the transfer lambda
 * on each port's own worker thread; only after all ports are done does it call rowOf for each port
 * on the calling thread. A read saves each console's image as a new file named from its port and
 * one timestamp shared by all ports. A send reads the file once and, for --changes, looks up a
 * base for each port before any transfer starts.
 */
#include "fleet_commands.h"

#include "fleet_runner.h"
#include "link/outcome_texts.h"
#include "link/texts.h"
#include "link/transfer_records.h"
#include "model/config_file.h"
#include "model/history.h"
#include "model/register.h"
#include "notices.h"
#include "stop_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <iostream>

namespace {

using Kind = consolelink::LinkFailure::Kind;

// "ttyUSB0_2026-12-13_14-03-27": the name without its ending.
std::string fleetFileStem(const std::string& port, const std::string& stamp)
{
    // Device prefixes are stripped only at the start, so "/dev/ttyUSB0" becomes "ttyUSB0".
    std::string name = port;
    for (const char* prefix : {"/dev/", "\\\\.\\"})
        if (name.rfind(prefix, 0) == 0)
            name.erase(0, std::string(prefix).size());
    // "rfc2217://[fd00::5]:4001": "rfc2217-fd00--5-4001".
    if (const std::size_t scheme = name.find("://"); scheme != std::string::npos)
        name.replace(scheme, 3, "-");
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '[' || c == ']'; }), name.end());
    // The remaining separators become '-', so the name holds no folder separators.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == ' ')
            c = '-';
    return name + "_" + stamp;
}

// Writes the image as a new file in the folder, never over one that exists; the row's result.
FleetRow saveInto(const std::string& folder, const std::string& stem, const model::Register& image)
{
    FleetRow row;
    // The name is reserved before writing, so an existing file is never overwritten. If the
    // reservation fails, the row names the path the file would have had.
    const model::KeepOutcome reserved = model::reserveConfigFile(folder, stem);
    if (!reserved.ok()) {
        std::cerr << reserved.text() << "\n";
        row.result = "Datei konnte nicht gespeichert werden: "
                     + model::nativePath(QDir(QString::fromStdString(folder))
                                             .filePath(QString::fromStdString(stem + model::configFileSuffix))
                                             .toStdString());
        return row;
    }
    const std::string& path = reserved.path;
    // said prints the write's notices and passes on its success.
    row.ok = said(model::writeConfigFile(image, path));
    if (!row.ok)
        QFile::remove(QString::fromStdString(path)); // the name taken, but no file written into it
    row.result = row.ok ? "gespeichert: " + model::nativePath(path)
                        : "Datei konnte nicht gespeichert werden: " + model::nativePath(path);
    return row;
}

} // namespace

std::string fleetFileName(const std::string& port, const std::string& stamp)
{
    return fleetFileStem(port, stamp) + model::configFileSuffix;
}

int fleetReadCommand(const std::vector<std::string>& ports, const std::string& folder, const TransferOptions& options,
                     HistoryKeeping& history)
{
    std::vector<std::string> paths;
    if (!devicePaths(ports, paths))
        return 2;
    const QDir into(QString::fromStdString(folder));
    // mkpath(".") creates the folder together with any missing parents; if it fails, the command
    // ends with 1 before any port is opened.
    if (!into.mkpath(QStringLiteral("."))) {
        std::cerr << "Der Ordner " << model::nativePath(folder) << " kann nicht angelegt werden.\n";
        return 1;
    }
    // One stamp serves every port, so the files of one run share their time and differ only in
    // their port part.
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")).toStdString();
    auto transfer = [](const consolelink::TransferSetup& setup, PortRun& run) {
        run.read = consolelink::readTransfer(setup, run.port, *run.listener);
    };
    auto rowOf = [&](PortRun& run) {
        // A failed read produces its row without writing a file and without noting anything in the
        // history.
        if (std::optional<FleetRow> failed = readFailureRow(run))
            return *failed;
        noteKept(history, run.read.kept);
        FleetRow row = saveInto(folder, fleetFileStem(run.port, stamp), run.read.image);
        row.console = consoleText(consolelink::readRecord(run.read.read, run.port));
        return row;
    };
    const FleetResult result =
        runFleet(paths, cli::PortListener::Direction::Read, options, history, {}, transfer, rowOf);
    std::cout << result.tableText();
    return result.status;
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
        // The index is found by searching paths; devicePaths has rejected duplicates, so each port
        // maps to exactly one index.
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
            return FleetRow{"—", baseErrors[i], false};
        noteKept(history, run.send.kept);
        const consolelink::SendOutcome& outcome = run.send;
        FleetRow row{"—", consolelink::sendOutcomeText(outcome), outcome.ok()};
        if (outcome.send.console.identified)
            row.console = consoleText(outcome.send.console);
        // An interruption replaces the outcome text. A stopped send takes precedence over a
        // stopped verification.
        if (outcome.send.failure.kind == Kind::Stopped)
            row.result = cli::sendStoppedText(outcome.send.failure);
        else if (outcome.verification && outcome.verification->failure.kind == Kind::Stopped)
            row.result = cli::checkStoppedText(outcome.planned.size());
        return row;
    };
    const FleetResult result =
        runFleet(paths, cli::PortListener::Direction::Send, options, history,
                 plannedNumbers(sendRequest(image, fileOptions, options.send, nullptr)), transfer, rowOf);
    std::cout << result.tableText();
    return result.status;
}
