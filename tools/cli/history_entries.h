#pragma once
// zarvo-cli and the history: every read and send is kept as an entry (unless
// --no-history), and "history" lists, shows, compares and restores entries.
// (The window's history commands are src/app's.)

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

// zarvo-cli history, history show N, history diff N [M|FILE], history restore N FILE
// (number: N as typed). With --json the list, show and diff print their documents.
int listHistoryCommand(const std::string& folder, const OutputOptions& output);
int showEntryCommand(const std::string& number, const std::string& folder, const OutputOptions& output);
// args: N [M|FILE]
int diffEntryCommand(const std::vector<std::string>& args, const FileOptions& options, const std::string& folder,
                     const OutputOptions& output);
int restoreEntryCommand(const std::string& number, const std::string& file, const std::string& folder);
