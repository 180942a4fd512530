#pragma once
// The transfers of this run as the history keeps them: each read or send is
// written as an entry, and the last one is remembered, since it is what the
// console holds and so what "Senden" will change.

#include "link/protocol.h"
#include "model/history.h"
#include "model/register.h"
#include "ui/host.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

struct KeptTransfer {
    model::Register image; // as read, or as sent
    model::HistoryRecord record;
    std::string time;           // "13.12.2026 14:03:27"
    model::KeepOutcome outcome; // its error is empty when the entry was written or none was wanted
};

class TransferHistory {
public:
    void remember(KeptTransfer transfer) { last_ = std::move(transfer); }
    // The image last read from or sent to a console in this run; nullptr before the first.
    const KeptTransfer* last() const { return last_ ? &*last_ : nullptr; }

private:
    std::optional<KeptTransfer> last_;
};

// The image a read leaves, as the history keeps it.
model::Register readImage(const consolelink::ReadResult& result);
// The record of a send of the image.
model::HistoryRecord sendRecord(const model::Register& image, const consolelink::LinkFailure& failure,
                                const std::vector<consolelink::RegisterValue>& registers, const std::string& port);

// The one box after a transfer whose entry could not be written: the folder and the reason.
ui::Message historyWarning(const std::string& folder, const KeptTransfer& transfer);

} // namespace app
