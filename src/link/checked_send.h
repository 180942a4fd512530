#pragma once
// Sends that know what they did: the console is identified before anything is
// written, a send writes only into a console that can hold the image (and, for
// a send of changes, only into the console the changes were worked out
// against), and a check afterwards reads back what was written.

#include "link/protocol.h"
#include "model/register.h"

#include <optional>
#include <string>
#include <vector>

namespace consolelink {

// The console a send of changes was worked out against, as far as it is known:
// a history entry knows model and version, a plain file only its options.
struct BaseConsole {
    std::optional<bool> model8a;
    bool board = false;
    bool fms = false;
    std::string versionText; // empty: not known
};
BaseConsole baseOf(const ConsoleIdentity& console);

// What a send writes and what its image declares about the console it is for.
struct SendPlan {
    std::vector<RegisterValue> registers; // ascending
    std::optional<bool> model8a;          // unknown (a file without --model): any model
    bool board = false;
    bool fms = false;
    // A send of changes: the console must be the one they were worked out against.
    std::optional<BaseConsole> base;
};

// The plan of a full send of the image.
SendPlan fullSendPlan(const model::Register& image, std::optional<bool> model8a);
// The registers of the image's blocks whose texts differ from the base's.
std::vector<RegisterValue> changedRegisters(const model::Register& base, const model::Register& image);

// Why this console may not be written with the plan (German, ending in "Es
// wurde nichts gesendet."); empty when it may.
std::string refusalFor(const SendPlan& plan, const ConsoleIdentity& console);
// The blocks the console has and the plan leaves as they are.
std::vector<model::Block> blocksLeftAlone(const SendPlan& plan, const ConsoleIdentity& console);

struct IdentifiedSend {
    ConsoleIdentity console;
    std::string refusal; // set: nothing was programmed
    LinkFailure failure; // the line broke or the user stopped
};

// Opens as a read does (opening, identification, FMS probe), then programs the
// plan's registers when the console fits it, the first no earlier than 1000 ms
// after the opening; always ends with the closing command. Closes the line.
IdentifiedSend identifiedSend(SerialLine& line, Clock& clock, const SendPlan& plan, TransferListener& listener);

// A register whose value read back is not the one written; no value: it did not answer.
struct RegisterCheck {
    int number = 0;
    std::string sent;
    std::optional<std::string> read;
    bool operator==(const RegisterCheck&) const = default;
};

struct Verification {
    ConsoleIdentity console;
    std::vector<RegisterCheck> differences;
    LinkFailure failure; // the check itself broke off (no console, line, stop)
};

// A transfer of its own, as a read: opening, identification, FMS probe, then
// the written registers requested 40 ms apart per block, closing command and
// the console's pause. Closes the line.
Verification verifyDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& written,
                          TransferListener& listener);

} // namespace consolelink
