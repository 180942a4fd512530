#pragma once
// The line to a console behind a serial device server: a TCP connection,
// with Telnet and the COM port option for "rfc2217://" ports and the bytes as
// they are for "tcp://" ports. Platform-free: the sockets are tcp_socket.h's,
// and the tests put a fake server and virtual time in their place.

#include "link/clock.h"
#include "link/network_port.h"
#include "link/serial_line.h"
#include "link/tcp_socket.h"
#include "link/telnet.h"

#include <functional>
#include <memory>
#include <optional>

namespace consolelink {

// How long a connection may take to be set up, and a setting to be confirmed.
inline constexpr std::chrono::milliseconds connectTimeout{5000};
inline constexpr std::chrono::milliseconds settingAnswerLimit{1000};
// The least a reply may take longer to begin than on a cable. A tunnel (SSH)
// accepts the connection itself, so the round trip to the server shows only
// in the replies; a console answers every command, so this costs nothing
// unless none is there.
inline constexpr std::chrono::milliseconds replyAllowance{500};

class NetworkLine : public SerialLine {
public:
    using Connector = std::function<Connection(const NetworkAddress&, std::chrono::milliseconds timeout)>;
    NetworkLine(Connector connector, Clock& clock) : connector_(std::move(connector)), clock_(clock) {}
    ~NetworkLine() override { close(); }

    OpenFailure open(const std::string& port) override;
    bool isOpen() const override { return stream_ != nullptr; }
    void write(const std::string& command) override;
    std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout) override;
    void close() override;
    // The protocol's time-outs stretched by the round trip to the server: as
    // measured while connecting, by the server's answers to the settings, and
    // by every reply since (the longest of them).
    LineTiming timing() const override;
    std::vector<std::string> warnings() const override { return warnings_; }

private:
    OpenFailure negotiate(const NetworkAddress& address);
    OpenFailure checkAnswers(const NetworkAddress& address, Clock::duration answerTime);
    // Takes what arrived: Telnet commands out, data into `input_` (unless `drop`).
    void take(const std::string& received, bool drop);
    void observeReply(Clock::time_point askedAt);

    Connector connector_;
    Clock& clock_;
    std::unique_ptr<ByteStream> stream_;
    std::optional<telnet::Client> telnet_;
    std::string input_;
    std::size_t next_ = 0;
    std::chrono::milliseconds roundTrip_{0};
    std::vector<std::string> warnings_;
    // Since when a command waits for the first byte of its reply.
    std::optional<Clock::time_point> replyAwaited_;
};

// A network line on the platform's sockets and the steady clock.
std::unique_ptr<SerialLine> makeNetworkLine();

} // namespace consolelink
