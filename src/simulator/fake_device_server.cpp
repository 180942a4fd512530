/*
 * Puts a ConsoleModel behind a simulated serial device server that runs in virtual time. The
 * client's Stream sends into take(), which strips RFC 2217 telnet framing when that is enabled and
 * hands the data bytes one at a time to toConsole(). Negotiation answers and console replies go
 * through deliver(), which splits them into timed pieces, and then send(), which queues them in
 * outgoing_ with Nagle's hold-back. Stream::receive() moves the shared VirtualClock to each
 * piece's arrival. connect() clears all per-connection state but leaves the console as it was.
 */
#include "simulator/fake_device_server.h"

#include "link/telnet.h"

#include <algorithm>

namespace simulator {

namespace tn = consolelink::telnet;
using Received = consolelink::ByteStream::Received;

namespace {

// Builds a byte string from literal byte values.
std::string bytes(std::initializer_list<std::uint8_t> list)
{
    std::string out;
    for (std::uint8_t b : list)
        out += static_cast<char>(b);
    return out;
}

// Doubles each 0xFF (IAC) data byte so the client does not take it for a telnet command.
std::string doubled(const std::string& data)
{
    std::string out;
    for (char c : data) {
        out += c;
        if (static_cast<std::uint8_t>(c) == tn::IAC)
            out += c;
    }
    return out;
}

} // namespace

class FakeDeviceServer::Stream : public consolelink::ByteStream {
public:
    explicit Stream(FakeDeviceServer& server) : server_(server) {}

    bool send(const std::string& bytes) override
    {
        if (server_.closed_)
            return false;
        server_.take(bytes);
        return true;
    }

    Received receive(std::chrono::milliseconds timeout) override
    {
        auto& outgoing = server_.outgoing_;
        if (server_.closed_)
            return {Received::Closed, {}};
        // In noise mode, every call returns one byte after one millisecond, whatever the timeout.
        if (server_.behaviour_.noise) {
            server_.clock_.advance(std::chrono::milliseconds(1));
            return {Received::Data, "\x13"};
        }
        const VirtualClock::time_point deadline = server_.clock_.now() + timeout;
        const VirtualClock::duration oneWay = server_.behaviour_.roundTrip / 2;
        // Queue times are when the server sends, and a piece arrives half a round trip later. For
        // example, with roundTrip 40 ms and a piece sent at 100 ms, a call at 105 ms with a 10 ms
        // timeout sleeps to 115 ms and times out; the next call returns the piece at 120 ms. Each
        // call returns only the front piece.
        if (!outgoing.empty() && outgoing.front().first + oneWay <= deadline) {
            server_.clock_.sleepUntil(outgoing.front().first + oneWay);
            Received received{Received::Data, std::move(outgoing.front().second)};
            outgoing.pop_front();
            return received;
        }
        server_.clock_.sleepUntil(deadline);
        return {Received::TimedOut, {}};
    }

private:
    FakeDeviceServer& server_;
};

FakeDeviceServer::FakeDeviceServer(ConsoleModel& console, VirtualClock& clock, Behaviour behaviour)
    : console_(console), clock_(clock), behaviour_(std::move(behaviour))
{}

consolelink::Connection FakeDeviceServer::connect()
{
    // A new connection starts afresh; the console stays as it was.
    outgoing_.clear();
    parse_ = Parse::Data;
    closed_ = false;
    commands_ = 0;
    lastSent_.reset();
    clock_.advance(behaviour_.connectRoundTrip);
    if (!behaviour_.greeting.empty())
        outgoing_.emplace_back(clock_.now() - behaviour_.roundTrip / 2, behaviour_.greeting); // there already
    return {consolelink::Connection::None, std::make_unique<Stream>(*this), behaviour_.connectRoundTrip};
}

void FakeDeviceServer::push(const std::string& bytes)
{
    deliver(bytes);
}

// Nagle: a piece leaves at once when what was sent before is acknowledged;
// otherwise it waits for that, together with whatever else comes meanwhile.
void FakeDeviceServer::send(VirtualClock::time_point at, const std::string& bytes)
{
    // A piece that is ready no later than the last queued one leaves with it. For example, with
    // roundTrip 40 ms and the last piece sent at 100 ms, a piece ready at 110 ms waits until 140
    // ms, and one ready at 120 ms is appended to it.
    if (!outgoing_.empty() && outgoing_.back().first >= at) {
        outgoing_.back().second += bytes;
        return;
    }
    // With no earlier piece on this connection, the bytes leave as soon as they are ready.
    const VirtualClock::time_point leaves = lastSent_ ? std::max(at, *lastSent_ + behaviour_.roundTrip) : at;
    outgoing_.emplace_back(leaves, bytes);
    lastSent_ = leaves;
}

void FakeDeviceServer::deliver(const std::string& bytes)
{
    const VirtualClock::duration oneWay = behaviour_.roundTrip / 2;
    // A chunk of 0 sends the reply as one piece.
    const std::size_t piece = behaviour_.chunk ? behaviour_.chunk : bytes.size();
    // A byte takes about half a millisecond at 19200 baud.
    const auto pieceTime = std::chrono::microseconds(520) * piece;
    // The client's command reaches the server half a round trip after now. For example, 10 bytes
    // with chunk 4 and roundTrip 40 ms give pieces of 4, 4 and 2 bytes, ready at now+20, now+22.08
    // and now+24.16 ms.
    VirtualClock::time_point at = clock_.now() + oneWay;
    for (std::size_t from = 0; from < bytes.size(); from += piece, at += pieceTime)
        send(at, bytes.substr(from, piece));
}

void FakeDeviceServer::toConsole(char c)
{
    if (closed_)
        return;
    // The console gets every byte, so it has already taken the command even when the connection
    // then closes.
    std::string reply = console_.receive(std::string(1, c));
    // commands_ starts at 0 and only grows, so a limit of -1 never closes the connection. On
    // closing, this reply and everything still queued are lost, and later sends fail.
    if (c == '\r' && ++commands_ == behaviour_.closeAfterCommands) {
        closed_ = true;
        outgoing_.clear();
        return;
    }
    // Replies are escaped only in telnet mode.
    if (!reply.empty())
        deliver(behaviour_.telnet ? doubled(reply) : reply);
}

void FakeDeviceServer::take(const std::string& data)
{
    // Kept raw, with the telnet bytes included.
    received_ += data;
    for (char c : data) {
        const auto b = static_cast<std::uint8_t>(c);
        if (!behaviour_.telnet) {
            toConsole(c);
            continue;
        }
        switch (parse_) {
        case Parse::Data:
            if (b == tn::IAC)
                parse_ = Parse::Command;
            else
                toConsole(c);
            break;
        case Parse::Command:
            parse_ = Parse::Data;
            // IAC IAC is a literal 0xFF, and SB opens a subnegotiation. WILL, WONT, DO and DONT
            // take an option byte, and any other command byte is dropped.
            if (b == tn::IAC)
                toConsole(c);
            else if (b == tn::SB)
                sub_.clear(), parse_ = Parse::Sub;
            else if (b >= tn::WILL)
                verb_ = b, parse_ = Parse::Option;
            break;
        case Parse::Option:
            command(verb_, b);
            parse_ = Parse::Data;
            break;
        case Parse::Sub:
            // Inside a subnegotiation, IAC IAC stands for 0xFF; IAC followed by anything else
            // (normally SE) ends it.
            if (b == tn::IAC)
                parse_ = Parse::SubCommand;
            else
                sub_ += c;
            break;
        case Parse::SubCommand:
            if (b == tn::IAC) {
                sub_ += c;
                parse_ = Parse::Sub;
            } else {
                subnegotiation(sub_);
                parse_ = Parse::Data;
            }
            break;
        }
    }
}

void FakeDeviceServer::command(std::uint8_t verb, std::uint8_t option)
{
    // WONT and DONT get no reply.
    if (verb == tn::WILL) {
        // Only binary mode is agreed to, plus the COM port option when comPort is set.
        const bool agreed = option == tn::binaryOption || (option == tn::comPortOption && behaviour_.comPort);
        deliver(bytes({tn::IAC, agreed ? tn::DO : tn::DONT, option}));
    } else if (verb == tn::DO) {
        const bool agreed = option == tn::binaryOption || option == tn::suppressGoAheadOption;
        deliver(bytes({tn::IAC, agreed ? tn::WILL : tn::WONT, option}));
    }
}

void FakeDeviceServer::subnegotiation(const std::string& sub)
{
    // Only COM port subnegotiations that carry a command code are answered, and only when comPort
    // is set.
    if (!behaviour_.comPort || sub.size() < 2 || static_cast<std::uint8_t>(sub[0]) != tn::comPortOption)
        return;
    const auto code = static_cast<std::uint8_t>(sub[1]);
    if (behaviour_.unanswered.count(code))
        return;
    auto other = behaviour_.answerValue.find(code);
    // The answer carries the code shifted by serverAnswerOffset. It echoes the value the client
    // sent unless answerValue overrides it, and the value is escaped.
    const std::string value = other == behaviour_.answerValue.end() ? sub.substr(2) : other->second;
    deliver(bytes({tn::IAC, tn::SB, tn::comPortOption, static_cast<std::uint8_t>(code + tn::serverAnswerOffset)})
            + doubled(value) + bytes({tn::IAC, tn::SE}));
}

} // namespace simulator
