#pragma once
// Every transfer of the window, zarvo-cli and the fleet runs here: open the
// port, run the protocol (read; send, identified or not; check afterwards),
// keep the history entry, and return one outcome that the caller only shows.
// Runs on the caller's thread; the window calls it on its worker.

#include "link/checked_send.h"
#include "link/clock.h"
#include "link/protocol.h"
#include "link/serial_line.h"
#include "model/history.h"
#include "model/register.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace consolelink {

// What every transfer needs from outside.
struct TransferSetup {
    // The line for a port (makeLine: serial or network by the port's name),
    // called in the thread that then talks through it.
    std::function<std::unique_ptr<SerialLine>(const std::string& port)> makeLine;
    Clock* clock = nullptr;
    // Where every read and send is kept; empty: nothing is kept.
    std::string historyFolder;
    // The date and time an entry is named by.
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
};

// A transfer as the history keeps it.
struct KeptEntry {
    model::Register image; // as read, or as sent
    model::HistoryRecord record;
    std::string time;           // "13.12.2026 14:03:27"
    model::KeepOutcome outcome; // ok when the entry was written or none was wanted
};

struct ReadOutcome {
    OpenFailure openFailure;
    // What the line had to say about its opening (SerialLine::warnings), each text once.
    std::vector<std::string> lineWarnings;
    ReadResult read;
    model::Register image; // what the read found, on a fresh image
    std::optional<KeptEntry> kept;
    bool ok() const { return !openFailure && !read.failure && read.identified; }
};

// port: a device path or a network port; empty: no port chosen.
ReadOutcome readTransfer(const TransferSetup& setup, const std::string& port, TransferListener& listener);

enum class SendKind {
    Plain,      // "Senden" of the window: every register, nothing read, no check
    Identified, // the console identified first, written only when it fits
    Changes,    // identified as the base's console, only the registers that differ, always checked
};

struct SendRequest {
    SendKind kind = SendKind::Identified;
    model::Register image;
    std::optional<bool> model8a; // the model the image is for, as far as known
    bool verify = false;
    // Changes: what the console is known to hold, and the console it was.
    model::Register base;
    BaseConsole baseConsole;
};

struct SendOutcome {
    OpenFailure openFailure;
    std::vector<std::string> lineWarnings; // of the send's line and the check's, each text once
    IdentifiedSend send;                   // the console (not for Plain), a refusal, a line fault or stop
    std::vector<RegisterValue> planned;    // what the send was to write
    std::vector<model::Block> leftAlone;
    OpenFailure checkOpenFailure; // the port could not be opened again for the check
    std::optional<Verification> verification;
    std::optional<KeptEntry> kept;
    bool written() const { return !openFailure && send.refusal.empty() && !planned.empty(); }
    bool ok() const;
};

// What a send of the request writes, and what its image declares.
SendPlan planOf(const SendRequest& request);

SendOutcome sendTransfer(const TransferSetup& setup, const std::string& port, const SendRequest& request,
                         TransferListener& listener);

} // namespace consolelink
