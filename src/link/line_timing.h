#pragma once
// How long the protocol waits for the console. On a serial line these are the
// console's own time-outs. On a line through a device server on the network a
// reply begins later by the round trip, and may pause where the server holds
// bytes back until the last ones were acknowledged, one round trip again.

#include <chrono>

namespace consolelink {

inline constexpr std::chrono::milliseconds byteTimeout{102};
// A console that sends nothing for this long in the middle of a block has stopped.
inline constexpr std::chrono::milliseconds silenceLimit{1000};

struct LineTiming {
    // The first byte of a reply to a command just written.
    std::chrono::milliseconds replyTimeout = consolelink::byteTimeout;
    // Each further byte: the end of a reply is a pause this long. Once a whole
    // time-out passed without a byte nothing is held back any more, and the
    // protocol waits the console's own byteTimeout.
    std::chrono::milliseconds byteTimeout = consolelink::byteTimeout;
    std::chrono::milliseconds silenceLimit = consolelink::silenceLimit;
    bool operator==(const LineTiming&) const = default;
};

} // namespace consolelink
