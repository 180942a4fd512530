/*
 * Builds the history records of transfers: readRecord copies the identity a read found, while
 * sendRecord marks a send as complete or broken off, notes where it broke, and derives the model
 * from the board flag and what the sender knows. Both name the port by its display name.
 */
#include "link/transfer_records.h"

#include "link/ports.h"

namespace consolelink {

model::HistoryRecord readRecord(const ReadResult& result, const std::string& port)
{
    model::HistoryRecord record;
    record.model8a = result.model8a;
    record.board = result.board;
    record.fms = result.fms;
    record.versionText = result.versionText;
    record.port = portDisplayName(port);
    return record;
}

model::HistoryRecord sendRecord(const LinkFailure& failure, const std::vector<RegisterValue>& registers, bool board,
                                bool fms, std::optional<bool> model8a, std::string versionText, const std::string& port)
{
    model::HistoryRecord record;
    // A failure that tests true means the send stopped before its end.
    record.transfer = failure ? model::Transfer::SendBroken : model::Transfer::Sent;
    if (failure)
        record.brokenAt = sendBrokenAt(failure, registers);
    // model::modelForBoard combines the board flag with the model the sender knows, which may be
    // empty.
    record.model8a = model::modelForBoard(board, model8a);
    record.board = board;
    record.fms = fms;
    record.versionText = std::move(versionText);
    record.port = portDisplayName(port);
    return record;
}

} // namespace consolelink
