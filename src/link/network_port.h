#pragma once
// Ports behind serial device servers, named as general radio programming tools
// name them: "rfc2217://HOST:PORT" (Telnet with the COM port option) and
// "tcp://HOST:PORT" or "socket://HOST:PORT" (the serial bytes as they are).
// HOST is a name, an IPv4 address or an IPv6 address in brackets.

#include <optional>
#include <string>

namespace consolelink {

struct NetworkAddress {
    enum class Protocol { Rfc2217, Raw };
    Protocol protocol = Protocol::Raw;
    std::string host; // without the brackets of an IPv6 address
    int port = 0;
    bool operator==(const NetworkAddress&) const = default;
};

// Whether a port name means the network ("...://"), well-formed or not.
bool isNetworkPortName(const std::string& name);

// The address, or nothing when the name is no well-formed network port.
std::optional<NetworkAddress> parseNetworkPort(const std::string& name);

// "host:4001", "[fd00::5]:4001": the server as messages name it.
std::string serverText(const NetworkAddress& address);

// Whether two port names reach the same server port (host case-insensitive,
// "tcp://", "socket://" and "rfc2217://" alike); false unless both are network ports.
bool sameServerPort(const std::string& a, const std::string& b);

} // namespace consolelink
