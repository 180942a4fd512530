#pragma once
// A connection that carries bytes both ways: a TCP connection to a serial
// device server (tcp_socket.h), or a fake server in the tests.

#include <chrono>
#include <string>

namespace consolelink {

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // All of `bytes`, at once; false when the connection is gone.
    virtual bool send(const std::string& bytes) = 0;

    struct Received {
        enum Status { Data, TimedOut, Closed };
        Status status = TimedOut;
        std::string bytes; // Data: what arrived, at least one byte
    };
    // What arrives within the time-out.
    virtual Received receive(std::chrono::milliseconds timeout) = 0;
};

} // namespace consolelink
