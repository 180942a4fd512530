#include "link/network_line.h"

#include <algorithm>

namespace consolelink {

namespace {

using std::chrono::milliseconds;
using Received = ByteStream::Received;

// What may be waiting from before the transfer: far more than a console says unasked.
constexpr std::size_t staleLimit = 4096;

OpenFailure connectFailure(Connection::Error error, const NetworkAddress& address)
{
    switch (error) {
    case Connection::None:
        return {};
    case Connection::HostUnknown:
        return {OpenFailure::HostUnknown, address.host};
    case Connection::Refused:
        return {OpenFailure::Refused, serverText(address)};
    case Connection::TimedOut:
        return {OpenFailure::NoAnswer, serverText(address)};
    case Connection::Unreachable:
        return {OpenFailure::Unreachable, serverText(address)};
    case Connection::Other:
        break;
    }
    return {OpenFailure::Unknown, serverText(address)};
}

std::string listOf(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

OpenFailure NetworkLine::open(const std::string& port)
{
    if (isOpen())
        return {};
    const std::optional<NetworkAddress> address = parseNetworkPort(port);
    if (!address)
        return {OpenFailure::BadAddress, port};
    warnings_.clear();
    input_.clear();
    next_ = 0;
    replyAwaited_.reset();
    Connection connection = connector_(*address, connectTimeout);
    if (connection.error != Connection::None || !connection.stream)
        return connectFailure(connection.error, *address);
    stream_ = std::move(connection.stream);
    roundTrip_ = connection.roundTrip;
    OpenFailure failure = negotiate(*address);
    if (failure)
        close();
    return failure;
}

// Raw TCP: nothing from before this transfer. RFC 2217: binary both ways, the
// serial settings, each confirmed, and both of the server's buffers purged.
OpenFailure NetworkLine::negotiate(const NetworkAddress& address)
{
    OpenFailure closed{OpenFailure::ServerClosed, serverText(address)};
    if (address.protocol == NetworkAddress::Protocol::Raw) {
        // A server that streams without end (noise on its line) is the protocol's to tell.
        for (std::size_t dropped = 0; dropped < staleLimit;) {
            const Received received = stream_->receive(milliseconds(0));
            if (received.status == Received::Closed)
                return closed;
            if (received.status == Received::TimedOut)
                break;
            dropped += received.bytes.size();
        }
        return {};
    }
    telnet_.emplace();
    if (!stream_->send(telnet_->opening()))
        return closed;
    const Clock::time_point sent = clock_.now();
    Clock::time_point lastAnswer = sent;
    const std::vector<telnet::Setting>& settings = telnet::openingSettings();
    auto answers = [&] {
        return static_cast<std::size_t>(std::count_if(settings.begin(), settings.end(), [&](const telnet::Setting& s) {
            return telnet_->answer(s.command).has_value();
        }));
    };
    for (std::size_t answered = answers(); answered < settings.size() && !telnet_->comPortRefused();) {
        const auto left = std::chrono::ceil<milliseconds>(sent + settingAnswerLimit - clock_.now());
        const Received received = left.count() > 0 ? stream_->receive(left) : Received{};
        if (received.status == Received::Closed)
            return closed;
        if (received.status == Received::TimedOut)
            break;
        // What the console sent before the purge is not this transfer's.
        take(received.bytes, !telnet_->answer(settings.back().command));
        if (const auto now = answers(); now > answered) {
            answered = now;
            lastAnswer = clock_.now();
        }
    }
    return checkAnswers(address, lastAnswer - sent);
}

OpenFailure NetworkLine::checkAnswers(const NetworkAddress& address, Clock::duration answerTime)
{
    std::vector<std::string> unanswered;
    for (const telnet::Setting& setting : telnet::openingSettings()) {
        const std::optional<std::string> answer = telnet_->answer(setting.command);
        if (!answer)
            unanswered.push_back(setting.name);
        else if (setting.serial && *answer != setting.value)
            return {OpenFailure::SettingsRefused, std::string(setting.name) + " " + setting.wanted
                                                      + " verlangt, gemeldet: " + telnet::valueText(*answer)};
    }
    const std::string server = serverText(address);
    if (telnet_->comPortRefused())
        warnings_.push_back("Der Geräteserver " + server
                            + " nimmt keine seriellen Einstellungen an (RFC 2217 abgelehnt); er muss selbst auf "
                              "19200 Baud, 8 Datenbits, keine Parität, 1 Stoppbit und keine Flusssteuerung "
                              "eingestellt sein.");
    else if (!unanswered.empty())
        warnings_.push_back("Der Geräteserver " + server + " hat nicht innerhalb einer Sekunde bestätigt: "
                            + listOf(unanswered) + ". Es wurde ohne diese Bestätigung übertragen.");
    // The server's answers took the round trip and its own time: replies from the console will, too.
    roundTrip_ = std::max(roundTrip_, std::chrono::ceil<milliseconds>(answerTime));
    return {};
}

void NetworkLine::take(const std::string& received, bool drop)
{
    std::string data;
    if (telnet_) {
        telnet_->decode(received, data);
        // A server's request in the middle of a transfer is answered at once;
        // a connection that broke shows at the next write or read.
        if (const std::string replies = telnet_->takeReplies(); !replies.empty())
            stream_->send(replies);
    } else {
        data = received;
    }
    if (drop || data.empty())
        return;
    if (next_ == input_.size()) {
        input_.clear();
        next_ = 0;
    }
    input_ += data;
}

// A reply that had to be waited for shows how far away the console is; one
// that was there before anybody asked for it shows nothing.
void NetworkLine::observeReply(Clock::time_point askedAt)
{
    if (!replyAwaited_ || next_ == input_.size())
        return;
    const Clock::time_point now = clock_.now();
    if (now - askedAt >= milliseconds(1))
        roundTrip_ = std::max(roundTrip_, std::chrono::ceil<milliseconds>(now - *replyAwaited_));
    replyAwaited_.reset();
}

void NetworkLine::write(const std::string& command)
{
    if (!isOpen() || command.size() > maxCommandLength)
        return;
    if (!replyAwaited_)
        replyAwaited_ = clock_.now();
    if (!stream_->send(telnet_ ? telnet_->encode(command) : command))
        throw LinkError(LinkError::Write, command);
}

std::optional<std::uint8_t> NetworkLine::readByte(milliseconds timeout)
{
    if (!isOpen())
        throw LinkError(LinkError::Read, {});
    const Clock::time_point deadline = clock_.now() + timeout;
    while (next_ == input_.size()) {
        // A chunk of Telnet commands only is no byte: wait on for the rest of the time.
        const Clock::time_point before = clock_.now();
        const auto left = std::chrono::ceil<milliseconds>(deadline - before);
        const Received received = stream_->receive(std::max(left, milliseconds(0)));
        if (received.status == Received::Closed)
            throw LinkError(LinkError::Read, {});
        if (received.status == Received::TimedOut)
            return std::nullopt;
        take(received.bytes, false);
        observeReply(before);
        if (next_ == input_.size() && left.count() <= 0)
            return std::nullopt;
    }
    return static_cast<std::uint8_t>(input_[next_++]);
}

void NetworkLine::close()
{
    stream_.reset();
    telnet_.reset();
}

LineTiming NetworkLine::timing() const
{
    LineTiming timing;
    timing.replyTimeout += std::max(roundTrip_, replyAllowance);
    timing.byteTimeout += roundTrip_;
    timing.silenceLimit += roundTrip_;
    return timing;
}

std::unique_ptr<SerialLine> makeNetworkLine()
{
    static SteadyClock clock; // no state: shared by every line
    return std::make_unique<NetworkLine>(
        [](const NetworkAddress& address, milliseconds timeout) {
            return connectTcp(address.host, address.port, timeout);
        },
        clock);
}

std::unique_ptr<SerialLine> makeLine(const std::string& port)
{
    if (isNetworkPortName(port))
        return makeNetworkLine();
    return makeSerialPortLine();
}

} // namespace consolelink
