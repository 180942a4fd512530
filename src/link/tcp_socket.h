#pragma once
// A TCP connection on the platform's sockets (posix_tcp_socket.cpp,
// windows_tcp_socket.cpp): each command leaves at once (TCP_NODELAY), and
// keep-alive notices a server that went away while the line is quiet.

#include "link/byte_stream.h"

#include <chrono>
#include <memory>
#include <string>

namespace consolelink {

struct Connection {
    enum Error { None, HostUnknown, Refused, TimedOut, Unreachable, Other };
    Error error = None;
    std::unique_ptr<ByteStream> stream; // when connected
    // How long the connection took to be set up (one round trip), name lookup not counted.
    std::chrono::milliseconds roundTrip{0};
};

// Tries each address the host name has until one connects, all within `timeout`.
Connection connectTcp(const std::string& host, int port, std::chrono::milliseconds timeout);

} // namespace consolelink
