#pragma once
// The client side of Telnet with the COM port option, as serial device servers
// speak it: the options asked for and answered, the serial settings sent and
// their confirmations, and the data with every Telnet command taken out, 0xFF
// doubled on the way out and undoubled on the way in. No sockets and no
// clocks here: network_line.cpp decides when to send and how long to wait.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace consolelink::telnet {

inline constexpr std::uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
inline constexpr std::uint8_t binaryOption = 0, echoOption = 1, suppressGoAheadOption = 3, comPortOption = 44;
// A server answers a COM port command with the command's code plus this.
inline constexpr std::uint8_t serverAnswerOffset = 100;

// A COM port command the opening sends, the value it asks for and how a
// message names it.
struct Setting {
    std::uint8_t command;
    std::string value;
    const char* name;   // "Baudrate"
    const char* wanted; // "19200"
    bool serial;        // false: the purge, which is no setting the server could refuse
};
// 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control, then both buffers purged.
const std::vector<Setting>& openingSettings();

// "19200", "8": a command's value as a number, for messages.
std::string valueText(const std::string& value);

class Client {
public:
    // What opens the connection: binary both ways, the COM port option and
    // every setting of openingSettings().
    std::string opening();

    // Data for the server: 0xFF doubled; while we do not send binary, a CR
    // followed by NUL as plain Telnet wants it.
    std::string encode(const std::string& data) const;

    // Takes what arrived: the data bytes are appended to `data`; the
    // server's requests are answered (take the answers with `takeReplies`).
    void decode(const std::string& received, std::string& data);
    std::string takeReplies();

    enum class State { Off, Asked, On };
    State comPort() const { return us(comPortOption); }
    bool comPortRefused() const { return comPortRefused_; }
    bool binaryBothWays() const { return us(binaryOption) == State::On && him(binaryOption) == State::On; }
    // The server's last answer to a COM port command; nothing while none came.
    std::optional<std::string> answer(std::uint8_t command) const;

private:
    State us(std::uint8_t option) const;
    State him(std::uint8_t option) const;
    void negotiate(std::uint8_t verb, std::uint8_t option);
    void subnegotiation();
    void reply(std::uint8_t verb, std::uint8_t option);

    enum class Parse { Data, Command, Option, Sub, SubCommand };
    Parse parse_ = Parse::Data;
    std::uint8_t verb_ = 0;
    std::string sub_;
    bool afterCr_ = false;
    std::map<std::uint8_t, State> us_, him_;
    bool comPortRefused_ = false;
    std::map<std::uint8_t, std::string> answers_;
    std::string replies_;
};

} // namespace consolelink::telnet
