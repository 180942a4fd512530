#pragma once
// Several consoles at once: "send FILE PORT..." and "read PORT... --into FOLDER"
// talk to every port in parallel, one worker per port, each paced as a single
// transfer. A failure on one port never stops the others; at the end a table
// names each port's console, result and time.

#include "file_commands.h"
#include "history_entries.h"
#include "transfer_commands.h"

#include <string>
#include <vector>

// 0 when every port succeeded, 1 when one failed, 2 for a port named twice,
// the interruption's exit code when stopped.
int fleetReadCommand(const std::vector<std::string>& ports, const std::string& folder, const TransferOptions& options,
                     HistoryKeeping& history);
int fleetSendCommand(const std::string& file, const std::vector<std::string>& ports, const FileOptions& fileOptions,
                     const TransferOptions& options, HistoryKeeping& history);

// The file a read of this port writes into the folder: "ttyUSB0_2026-12-13_14-03-27.rkx4a8a".
std::string fleetFileName(const std::string& port, const std::string& stamp);
