#pragma once
// The transfers of this run as the history keeps them: each read or send is
// written as an entry, and the last one is remembered, since it is what the
// console holds and so what "Senden" will change. Apart from it, the base of
// "Änderungen senden": what a console is known to hold, through which port.

#include "link/protocol.h"
#include "link/transfer_service.h"
#include "model/history.h"
#include "model/register.h"
#include "ui/host.h"

#include <optional>
#include <string>

namespace app {

using KeptTransfer = consolelink::KeptEntry;

// What the console on a port holds: read from it, or sent and checked.
struct ConsoleBase {
    model::Register image;
    consolelink::ConsoleIdentity console;
    std::string port; // device path
};

class TransferHistory {
public:
    void remember(KeptTransfer transfer) { last_ = std::move(transfer); }
    // The image last read from or sent to a console in this run; nullptr before the first.
    const KeptTransfer* last() const { return last_ ? &*last_ : nullptr; }

    // After an unchecked send or a broken transfer nothing is known.
    void setBase(std::optional<ConsoleBase> base) { base_ = std::move(base); }
    const ConsoleBase* base() const { return base_ ? &*base_ : nullptr; }

private:
    std::optional<KeptTransfer> last_;
    std::optional<ConsoleBase> base_;
};

// The one box after a transfer whose entry could not be written: the folder and the reason.
ui::Message historyWarning(const std::string& folder, const KeptTransfer& transfer);

} // namespace app
