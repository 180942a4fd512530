// TCP connections on Winsock.

#include "link/tcp_socket.h"

// Before windows.h, which the Winsock headers include themselves.
#include <winsock2.h>
#include <ws2tcpip.h>
// After winsock2.h:
#include <mstcpip.h>

#include <algorithm>
#include <mutex>

#ifndef SIO_TCP_SET_ACK_FREQUENCY
#define SIO_TCP_SET_ACK_FREQUENCY _WSAIOW(IOC_VENDOR, 23)
#endif

namespace consolelink {

namespace {

using namespace std::chrono;

// Winsock is started once for the process and left running until it ends.
bool started()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        WSADATA data{};
        ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    });
    return ok;
}

// Waits until the socket can be read (or written), or the time-out passes; false on a time-out.
bool ready(SOCKET s, bool forWriting, milliseconds timeout, bool& failed)
{
    fd_set set, errors;
    FD_ZERO(&set);
    FD_ZERO(&errors);
    FD_SET(s, &set);
    FD_SET(s, &errors);
    const long long ms = std::max<long long>(timeout.count(), 0);
    timeval limit{static_cast<long>(ms / 1000), static_cast<long>(ms % 1000 * 1000)};
    const int n = ::select(0, forWriting ? nullptr : &set, forWriting ? &set : nullptr, &errors, &limit);
    failed = n == SOCKET_ERROR || FD_ISSET(s, &errors);
    return n > 0;
}

class WindowsTcpStream : public ByteStream {
public:
    explicit WindowsTcpStream(SOCKET s) : socket_(s) {}

    // What is left unread is dropped first: closing with unread bytes would
    // reset the connection, and the server could lose the closing command.
    ~WindowsTcpStream() override
    {
        u_long nonBlocking = 1;
        ::ioctlsocket(socket_, FIONBIO, &nonBlocking);
        char buffer[512];
        while (::recv(socket_, buffer, sizeof buffer, 0) > 0) {}
        ::shutdown(socket_, SD_SEND);
        ::closesocket(socket_);
    }

    bool send(const std::string& bytes) override
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const int n = ::send(socket_, bytes.data() + done, static_cast<int>(bytes.size() - done), 0);
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    Received receive(milliseconds timeout) override
    {
        bool failed = false;
        if (!ready(socket_, false, timeout, failed))
            return {failed ? Received::Closed : Received::TimedOut, {}};
        char buffer[4096];
        const int n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {Received::Closed, {}};
        return {Received::Data, std::string(buffer, static_cast<std::size_t>(n))};
    }

private:
    SOCKET socket_;
};

Connection::Error errorOf(int error)
{
    switch (error) {
    case WSAECONNREFUSED:
        return Connection::Refused;
    case WSAETIMEDOUT:
        return Connection::TimedOut;
    case WSAENETUNREACH:
    case WSAEHOSTUNREACH:
    case WSAENETDOWN:
    case WSAEADDRNOTAVAIL:
        return Connection::Unreachable;
    default:
        return Connection::Other;
    }
}

// Each command leaves at once; every piece of a reply is acknowledged at once,
// so that a server holding back the rest until then does not wait 200 ms;
// keep-alive after 10 s of quiet, then every 5 s.
void tune(SOCKET s)
{
    const BOOL on = TRUE;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    DWORD frequency = 1, returned = 0;
    ::WSAIoctl(s, SIO_TCP_SET_ACK_FREQUENCY, &frequency, sizeof frequency, nullptr, 0, &returned, nullptr, nullptr);
    tcp_keepalive keepAlive{1, 10000, 5000};
    ::WSAIoctl(s, SIO_KEEPALIVE_VALS, &keepAlive, sizeof keepAlive, nullptr, 0, &returned, nullptr, nullptr);
    // A server that takes nothing more does not hold a write for ever.
    const DWORD sendLimit = 5000;
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&sendLimit), sizeof sendLimit);
}

SOCKET connectOne(const addrinfo& address, steady_clock::time_point deadline, Connection::Error& error)
{
    SOCKET s = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
    if (s == INVALID_SOCKET) {
        error = Connection::Other;
        return INVALID_SOCKET;
    }
    u_long nonBlocking = 1;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    int result = 0;
    if (::connect(s, address.ai_addr, static_cast<int>(address.ai_addrlen)) == SOCKET_ERROR) {
        result = ::WSAGetLastError();
        if (result == WSAEWOULDBLOCK) {
            bool failed = false;
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
            if (!ready(s, true, left, failed) && !failed) {
                result = WSAETIMEDOUT;
            } else {
                int size = sizeof result;
                if (::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&result), &size) != 0)
                    result = ::WSAGetLastError();
            }
        }
    }
    if (result != 0) {
        error = errorOf(result);
        ::closesocket(s);
        return INVALID_SOCKET;
    }
    nonBlocking = 0;
    ::ioctlsocket(s, FIONBIO, &nonBlocking);
    tune(s);
    return s;
}

} // namespace

Connection connectTcp(const std::string& host, int port, milliseconds timeout)
{
    if (!started())
        return {Connection::Other, nullptr, {}};
    const steady_clock::time_point deadline = steady_clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0)
        return {Connection::HostUnknown, nullptr, {}};
    // A refusal says more than a time-out, and either more than no route.
    Connection outcome{Connection::Other, nullptr, {}};
    auto rank = [](Connection::Error e) {
        return e == Connection::Refused ? 3 : e == Connection::TimedOut ? 2 : e == Connection::Unreachable ? 1 : 0;
    };
    for (const addrinfo* a = addresses; a && !outcome.stream; a = a->ai_next) {
        Connection::Error error = Connection::Other;
        const steady_clock::time_point start = steady_clock::now();
        const SOCKET s = connectOne(*a, deadline, error);
        if (s != INVALID_SOCKET) {
            outcome = {Connection::None, std::make_unique<WindowsTcpStream>(s),
                       ceil<milliseconds>(steady_clock::now() - start)};
        } else if (rank(error) >= rank(outcome.error)) {
            outcome.error = error;
        }
    }
    ::freeaddrinfo(addresses);
    return outcome;
}

} // namespace consolelink
