#pragma once
// What every command for several consoles at once shares: one worker per port
// (a thread with its own line, clock and listener), a progress line each, and
// the table at the end naming each port's console, result and time.

#include "history_entries.h"
#include "link/transfer_service.h"
#include "progress.h"
#include "transfer_commands.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One port's transfer: filled in by its worker, read by the main thread once
// every worker is done.
struct PortRun {
    std::string port; // device path
    std::unique_ptr<cli::PortListener> listener;
    consolelink::ReadOutcome read;
    consolelink::SendOutcome send;
    std::chrono::steady_clock::duration took{};
    // Where the port's progress line is, for a second transfer on it (a read, then a send).
    cli::ProgressBoard* board = nullptr;
    size_t line = 0;
    std::string linePrefix; // the port's name padded to the widest, and two spaces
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
struct FleetRow {
    std::string console = "—";
    std::string result;
    bool ok = false;
};

using FleetTransfer = std::function<void(const consolelink::TransferSetup&, PortRun&)>;

// The ports as device paths; false after a message when one is named twice
// (a server's port also by "tcp://" and "rfc2217://", or by name and address alike).
bool devicePaths(const std::vector<std::string>& typed, std::vector<std::string>& paths);

// "8a, Koppelfeldplatine, KRTX8a V3.07 12.03.2004": what answered on the port.
std::string consoleText(const model::HistoryRecord& record);
std::string consoleText(const consolelink::ConsoleIdentity& console);

// The row of a port whose read did not bring the console's settings (the port
// did not open, no console answered, the line broke, the user stopped); nullopt
// when it did.
std::optional<FleetRow> readFailureRow(const PortRun& run);

// What the ports did: the table's rows (port, console, result, time) and the exit code.
struct FleetResult {
    std::vector<std::vector<std::string>> rows;
    int status = 0; // 0 when every row is ok, 1 when one is not, the interruption's exit code when stopped
    std::string tableText() const; // with its heading
};

// Runs the transfer on every port with a progress line each (`direction` and
// `registers` for the first listener), then makes a row of each with `rowOf`.
FleetResult runFleet(const std::vector<std::string>& paths, cli::PortListener::Direction direction,
                     const TransferOptions& options, HistoryKeeping& history, const std::vector<int>& registers,
                     const FleetTransfer& transfer, const std::function<FleetRow(PortRun&)>& rowOf);
