#pragma once
// What the history keeps of a transfer, for the program and zarvo-cli alike:
// the record of a read that identified the console, and of a send, complete
// or broken off.

#include "link/protocol.h"
#include "model/history.h"

#include <optional>
#include <string>
#include <vector>

namespace consolelink {

// port: the device path the transfer used.
model::HistoryRecord readRecord(const ReadResult& result, const std::string& port);
// model8a: as far as the sender knows it; versionText: empty unless a read of this run told it.
model::HistoryRecord sendRecord(const LinkFailure& failure, const std::vector<RegisterValue>& registers, bool board,
                                bool fms, std::optional<bool> model8a, std::string versionText,
                                const std::string& port);

} // namespace consolelink
