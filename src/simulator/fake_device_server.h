#pragma once
// A serial device server in front of a ConsoleModel, in virtual time, as the
// client's connection (consolelink::ByteStream) sees it: RFC 2217 or raw, a
// round trip between them, replies read from the serial line in pieces and
// sent as a server does that holds small pieces back until what it sent
// before was acknowledged (Nagle), and the ways a server can answer the
// serial settings.

#include "link/byte_stream.h"
#include "link/tcp_socket.h"
#include "simulator/console_model.h"
#include "simulator/virtual_clock.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace simulator {

class FakeDeviceServer {
public:
    struct Behaviour {
        bool telnet = true;  // RFC 2217 (false: the bytes as they are)
        bool comPort = true; // agrees to the COM port option
        std::chrono::milliseconds roundTrip{0};
        // The connection's own round trip as the client measures it (a tunnel: none).
        std::chrono::milliseconds connectRoundTrip{0};
        std::map<std::uint8_t, std::string> answerValue{}; // a COM port command answered with this value instead
        std::set<std::uint8_t> unanswered{};               // COM port commands never answered
        std::size_t chunk = 0;       // replies read from the serial line in pieces this long, at 19200 baud (0: whole)
        std::string greeting{};      // sent as soon as the connection is there (commands, stale data)
        int closeAfterCommands = -1; // the server goes away once the console had this many commands
        bool noise = false;          // a byte of noise every millisecond, without end
    };

    FakeDeviceServer(ConsoleModel& console, VirtualClock& clock, Behaviour behaviour);

    // The client's end of a new connection (consolelink::NetworkLine's connector).
    consolelink::Connection connect();
    // Everything the client sent, as it went over the wire.
    const std::string& received() const { return received_; }
    // Bytes to the client in the middle of the transfer, after the round trip.
    void push(const std::string& bytes);

private:
    class Stream;
    void take(const std::string& bytes);
    void command(std::uint8_t verb, std::uint8_t option);
    void subnegotiation(const std::string& sub);
    void toConsole(char c);
    // Sends bytes that are there at `at` (the server's time); they arrive half a round trip later.
    void send(VirtualClock::time_point at, const std::string& bytes);
    // A reply to what the client sent just now.
    void deliver(const std::string& bytes);

    ConsoleModel& console_;
    VirtualClock& clock_;
    Behaviour behaviour_;
    std::string received_;
    std::string sub_;
    enum class Parse { Data, Command, Option, Sub, SubCommand } parse_ = Parse::Data;
    std::uint8_t verb_ = 0;
    // What is on its way to the client: when the server sends it, and what.
    std::deque<std::pair<VirtualClock::time_point, std::string>> outgoing_;
    std::optional<VirtualClock::time_point> lastSent_;
    int commands_ = 0;
    bool closed_ = false;
};

} // namespace simulator
