/*
 * Turns the port names typed for serial device servers into addresses and back. isNetworkPortName
 * only looks for an alphanumeric scheme before "://", so a name can count as a network port and
 * still fail parseNetworkPort, which also checks the scheme, host and port. serverText puts back
 * the brackets that parsing strips from IPv6 hosts, and sameServerPort compares two names by
 * parsing both.
 */
#include "link/network_port.h"

#include <algorithm>
#include <cctype>

namespace consolelink {

namespace {

const std::string separator = "://";

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// True when every character is a letter, a digit or one of `allowed`. With "" only letters and
// digits pass, and an empty text passes.
bool allOf(const std::string& text, const char* allowed)
{
    return std::all_of(text.begin(), text.end(), [allowed](unsigned char c) {
        return std::isalnum(c) != 0 || std::string(allowed).find(static_cast<char>(c)) != std::string::npos;
    });
}

// 1 to 65535, digits only.
std::optional<int> portNumber(const std::string& text)
{
    // Allowing at most five digits keeps std::stoi from overflowing. "0" and "65536" then fail the
    // range check, while "04001" gives 4001.
    if (text.empty() || text.size() > 5
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    const int number = std::stoi(text);
    if (number < 1 || number > 65535)
        return std::nullopt;
    return number;
}

} // namespace

bool isNetworkPortName(const std::string& name)
{
    const std::size_t at = name.find(separator);
    return at != std::string::npos && at > 0 && allOf(name.substr(0, at), "");
}

std::optional<NetworkAddress> parseNetworkPort(const std::string& name)
{
    if (!isNetworkPortName(name))
        return std::nullopt;
    const std::size_t at = name.find(separator);
    const std::string scheme = lower(name.substr(0, at));
    NetworkAddress address;
    if (scheme == "rfc2217")
        address.protocol = NetworkAddress::Protocol::Rfc2217;
    else if (scheme != "tcp" && scheme != "socket")
        return std::nullopt;
    const std::string rest = name.substr(at + separator.size());
    std::string portText;
    if (!rest.empty() && rest[0] == '[') {
        // An IPv6 address, with a zone where it has one ("fe80::1%eth0").
        const std::size_t close = rest.find(']');
        // The closing bracket must be followed at once by ":". "[fd00::5]:4001" gives host
        // "fd00::5" and port text "4001", while "[fd00::5]" fails.
        if (close == std::string::npos || rest.compare(close + 1, 1, ":") != 0)
            return std::nullopt;
        address.host = rest.substr(1, close - 1);
        if (address.host.find(':') == std::string::npos || !allOf(address.host, ":.%"))
            return std::nullopt;
        portText = rest.substr(close + 2);
    } else {
        const std::size_t colon = rest.find(':');
        if (colon == std::string::npos)
            return std::nullopt;
        address.host = rest.substr(0, colon);
        if (!allOf(address.host, "-._"))
            return std::nullopt;
        portText = rest.substr(colon + 1);
    }
    const std::optional<int> port = portNumber(portText);
    if (address.host.empty() || !port)
        return std::nullopt;
    address.port = *port;
    return address;
}

std::string serverText(const NetworkAddress& address)
{
    const bool ipv6 = address.host.find(':') != std::string::npos;
    return (ipv6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

bool sameServerPort(const std::string& a, const std::string& b)
{
    const std::optional<NetworkAddress> first = parseNetworkPort(a), second = parseNetworkPort(b);
    return first && second && lower(first->host) == lower(second->host) && first->port == second->port;
}

} // namespace consolelink
