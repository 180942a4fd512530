#pragma once
// What zarvo-cli's sends start from: the request for a send (all registers,
// or only the changes against what the console is known to hold) and that
// base, from a file (--changes-from) or from the port's newest history entry
// (--changes).

#include "file_commands.h"
#include "link/transfer_service.h"

#include <optional>
#include <string>

struct SendOptions {
    bool verify = false;     // --verify: read back what was written
    bool changes = false;    // --changes: against the port's newest history entry
    std::string changesFrom; // --changes-from FILE
    bool changesOnly() const { return changes || !changesFrom.empty(); }
};

// Takes "--verify", "--changes" and "--changes-from FILE" out of the arguments;
// false for "--changes-from" without a file or with "--changes" besides.
bool takeSendOptions(std::vector<std::string>& args, SendOptions& options);

// What the console is known to hold, and a line naming where that is from.
struct SendBase {
    model::Register image;
    consolelink::BaseConsole console;
    std::string named; // "Grundlage: Eintrag 2 im Verlauf vom 13.12.2026 14:03:27 (gelesen)"
};

// The base a send of changes to `port` starts from; nullopt with `error` set
// when there is none that can be trusted.
std::optional<SendBase> findBase(const SendOptions& options, const FileOptions& fileOptions,
                                 const std::string& historyFolder, const std::string& port, std::string& error);

// The request to send `image` as the options say, with `base` for a send of changes.
consolelink::SendRequest sendRequest(const model::Register& image, const FileOptions& fileOptions,
                                     const SendOptions& options, const SendBase* base);
