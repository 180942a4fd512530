#pragma once
// The commands of zarvo-cli that talk to one console: read, send, verify and
// reset. Each shows its progress on a terminal, ends after the command in
// flight when interrupted (exit code 130, 143 or 129) and keeps what it read
// or sent in the history.

#include "file_commands.h"
#include "history_entries.h"
#include "link/transfer_service.h"
#include "send_base.h"

#include <string>

struct TransferOptions {
    bool quiet = false; // --quiet: no progress line
    SendOptions send;   // send: --verify, --changes, --changes-from
};

// The register numbers a send will write, in order: for the progress line's time left.
std::vector<int> plannedNumbers(const consolelink::SendRequest& request);

// Takes "--quiet" out of the arguments.
void takeTransferOptions(std::vector<std::string>& args, TransferOptions& options);

// ports: the device paths, one a line, or as JSON.
int portsCommand(const OutputOptions& output);
// read PORT FILE: a whole read of the console, saved as a configuration file.
int readToFile(const std::string& port, const std::string& file, const TransferOptions& options,
               HistoryKeeping& history);
int sendCommand(const std::string& file, const std::string& port, const FileOptions& fileOptions,
                const TransferOptions& options, HistoryKeeping& history);
// With --json, the differences as a JSON document naming the console (nothing else on stdout).
int verifyCommand(const std::string& file, const std::string& port, const TransferOptions& options,
                  HistoryKeeping& history, const OutputOptions& output);
int resetCommand(const std::string& port, bool board, const TransferOptions& options, HistoryKeeping& history);
