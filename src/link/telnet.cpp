#include "link/telnet.h"

#include <utility>

namespace consolelink::telnet {

namespace {

// What the server does and we do on request: binary both ways, go-aheads
// suppressed, the COM port option. Echo is refused: an echoed command would
// read as a reply.
constexpr std::uint8_t optionsHeAccepts[] = {binaryOption, suppressGoAheadOption};
constexpr std::uint8_t optionsWeAccept[] = {binaryOption, suppressGoAheadOption, comPortOption};

// Longer subnegotiations are cut: none the client uses is anywhere near.
constexpr std::size_t subnegotiationLimit = 256;

template <std::size_t N>
bool contains(const std::uint8_t (&options)[N], std::uint8_t option)
{
    for (std::uint8_t o : options)
        if (o == option)
            return true;
    return false;
}

std::string bytes(std::initializer_list<std::uint8_t> list)
{
    std::string out;
    for (std::uint8_t b : list)
        out += static_cast<char>(b);
    return out;
}

std::string doubled(const std::string& data)
{
    std::string out;
    for (char c : data) {
        out += c;
        if (static_cast<std::uint8_t>(c) == IAC)
            out += c;
    }
    return out;
}

} // namespace

const std::vector<Setting>& openingSettings()
{
    static const std::vector<Setting> settings{
        {1, bytes({0, 0, 0x4B, 0x00}), "Baudrate", "19200", true},
        {2, bytes({8}), "Datenbits", "8", true},
        {3, bytes({1}), "Parität", "keine", true},
        {4, bytes({1}), "Stoppbits", "1", true},
        {5, bytes({1}), "Flusssteuerung", "keine", true},
        {12, bytes({3}), "Puffer leeren", "beide", false}, // both buffers of the server
    };
    return settings;
}

std::string valueText(const std::string& value)
{
    unsigned long number = 0;
    for (char c : value)
        number = number * 256 + static_cast<std::uint8_t>(c);
    return std::to_string(number);
}

Client::State Client::us(std::uint8_t option) const
{
    auto found = us_.find(option);
    return found == us_.end() ? State::Off : found->second;
}

Client::State Client::him(std::uint8_t option) const
{
    auto found = him_.find(option);
    return found == him_.end() ? State::Off : found->second;
}

std::string Client::opening()
{
    std::string out = bytes({IAC, WILL, binaryOption, IAC, DO, binaryOption});
    us_[binaryOption] = him_[binaryOption] = State::Asked;
    // The settings follow at once: a server takes them in order once it has
    // agreed to the option, and the opening costs one round trip, not two.
    out += bytes({IAC, WILL, comPortOption});
    us_[comPortOption] = State::Asked;
    for (const Setting& setting : openingSettings())
        out += bytes({IAC, SB, comPortOption, setting.command}) + doubled(setting.value) + bytes({IAC, SE});
    return out;
}

std::string Client::encode(const std::string& data) const
{
    const bool binary = us(binaryOption) == State::On;
    std::string out;
    for (char c : data) {
        out += c;
        if (static_cast<std::uint8_t>(c) == IAC)
            out += c;
        else if (c == '\r' && !binary)
            out += '\0';
    }
    return out;
}

void Client::decode(const std::string& received, std::string& data)
{
    for (char c : received) {
        const auto b = static_cast<std::uint8_t>(c);
        switch (parse_) {
        case Parse::Data:
            if (b == IAC) {
                parse_ = Parse::Command;
            } else {
                // Plain Telnet sends a CR as CR NUL.
                if (!(b == 0 && afterCr_ && him(binaryOption) != State::On))
                    data += c;
                afterCr_ = c == '\r';
            }
            break;
        case Parse::Command:
            if (b == IAC) {
                data += c;
                afterCr_ = false;
                parse_ = Parse::Data;
            } else if (b == WILL || b == WONT || b == DO || b == DONT) {
                verb_ = b;
                parse_ = Parse::Option;
            } else if (b == SB) {
                sub_.clear();
                parse_ = Parse::Sub;
            } else {
                parse_ = Parse::Data; // a command without meaning here (NOP, go-ahead, ...)
            }
            break;
        case Parse::Option:
            negotiate(verb_, b);
            parse_ = Parse::Data;
            break;
        case Parse::Sub:
            if (b == IAC)
                parse_ = Parse::SubCommand;
            else if (sub_.size() < subnegotiationLimit)
                sub_ += c;
            break;
        case Parse::SubCommand:
            if (b == IAC) {
                if (sub_.size() < subnegotiationLimit)
                    sub_ += c;
                parse_ = Parse::Sub;
            } else {
                // SE, or a server that forgot it: the subnegotiation ends here.
                subnegotiation();
                parse_ = Parse::Data;
            }
            break;
        }
    }
}

std::string Client::takeReplies()
{
    return std::exchange(replies_, {});
}

std::optional<std::string> Client::answer(std::uint8_t command) const
{
    auto found = answers_.find(command);
    if (found == answers_.end())
        return std::nullopt;
    return found->second;
}

void Client::reply(std::uint8_t verb, std::uint8_t option)
{
    replies_ += bytes({IAC, verb, option});
}

// Answers only what changes a state, so that two sides never answer each
// other's answers for ever.
void Client::negotiate(std::uint8_t verb, std::uint8_t option)
{
    const bool his = verb == WILL || verb == WONT;
    const bool yes = verb == WILL || verb == DO;
    State& state = his ? him_[option] : us_[option];
    const bool accepted = his ? contains(optionsHeAccepts, option) : contains(optionsWeAccept, option);
    if (yes) {
        if (state == State::On)
            return;
        if (state == State::Off && !accepted) {
            reply(his ? DONT : WONT, option);
            return;
        }
        if (state == State::Off)
            reply(his ? DO : WILL, option);
        state = State::On;
    } else {
        if (state == State::Off)
            return;
        if (state == State::On)
            reply(his ? DONT : WONT, option);
        if (!his && option == comPortOption)
            comPortRefused_ = true;
        state = State::Off;
    }
}

void Client::subnegotiation()
{
    if (sub_.size() < 2 || static_cast<std::uint8_t>(sub_[0]) != comPortOption)
        return;
    const auto code = static_cast<std::uint8_t>(sub_[1]);
    if (code > serverAnswerOffset)
        answers_[static_cast<std::uint8_t>(code - serverAnswerOffset)] = sub_.substr(2);
}

} // namespace consolelink::telnet
