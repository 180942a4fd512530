#pragma once
// zarvo-cli and the history: every read and send is kept as an entry (unless
// --no-history), and "history" lists, shows, compares and restores entries.

#include "file_commands.h"
#include "link/transfer_service.h"

#include <optional>

#include <string>
#include <vector>

namespace model {
class Register;
struct HistoryRecord;
} // namespace model

// How a transfer of this run is kept.
struct HistoryKeeping {
    bool enabled = true;  // false with --no-history
    std::string folder;   // the per-user history folder
    std::string lastKept; // the entry written last, empty when none
};

// Takes "--no-history" out of the arguments.
void takeHistoryOption(std::vector<std::string>& args, HistoryKeeping& keeping);

// How zarvo-cli's transfers run: its serial lines, `clock`, and the history unless --no-history.
consolelink::TransferSetup transferSetup(const HistoryKeeping& keeping, consolelink::Clock& clock);

// Notes the entry a transfer kept; one that could not be written only warns on stderr.
void noteKept(HistoryKeeping& keeping, const std::optional<consolelink::KeptEntry>& kept);

// zarvo-cli history [show N | diff N [M|FILE] | restore N FILE]; args without "history".
// With --json the list, show and diff print their documents; restore has none.
int historyCommand(const std::vector<std::string>& args, const FileOptions& options, const std::string& folder,
                   const OutputOptions& output = {});
