// TCP connections on the POSIX sockets.

#include "link/tcp_socket.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace consolelink {

namespace {

using namespace std::chrono;

// Owns the connected socket for its whole life and closes it in the destructor.
class PosixTcpStream : public ByteStream {
public:
    explicit PosixTcpStream(int fd) : fd_(fd) {}

    // What is left unread is dropped first: closing with unread bytes would
    // reset the connection, and the server could lose the closing command.
    ~PosixTcpStream() override
    {
        char buffer[512];
        // MSG_DONTWAIT keeps the drain from blocking. The loop ends when recv reports no more data
        // or the peer's close.
        while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {}
        ::shutdown(fd_, SHUT_WR);
        ::close(fd_);
    }

    bool send(const std::string& bytes) override
    {
        std::size_t done = 0;
        // Loops because one send may take only part of the bytes. With the five-second SO_SNDTIMEO
        // set in tune, a server that stops reading makes send fail, and this returns false.
        while (done < bytes.size()) {
            // MSG_NOSIGNAL: a server gone away is a failed write, not SIGPIPE.
            const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    Received receive(milliseconds timeout) override
    {
        // The deadline is fixed once, so retries after EINTR do not lengthen the total wait. A
        // negative remainder is clamped to a zero-time poll.
        const steady_clock::time_point deadline = steady_clock::now() + timeout;
        for (;;) {
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::max(left, milliseconds(0)).count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
                return {Received::TimedOut, {}};
            char buffer[4096];
            // A poll error other than EINTR skips recv and reports Closed, as recv returning 0 at
            // an orderly close does. Each Data result carries at most 4096 bytes from one recv.
            const ssize_t n = ready < 0 ? -1 : ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return {Received::Closed, {}};
            return {Received::Data, std::string(buffer, static_cast<std::size_t>(n))};
        }
    }

private:
    int fd_;
};

Connection::Error errorOf(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return Connection::Refused;
    case ETIMEDOUT:
        return Connection::TimedOut;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ENETDOWN:
    case EHOSTDOWN:
    case EADDRNOTAVAIL:
        return Connection::Unreachable;
    default:
        return Connection::Other;
    }
}

// Keep-alive after 10 s of quiet, then every 5 s, given up after 3 probes.
void tune(int fd)
{
    // The keep-alive values are in seconds. TCP_NODELAY sends short commands at once instead of
    // holding them back to merge.
    const int on = 1, idle = 10, interval = 5, count = 3;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    // A server that takes nothing more does not hold a write for ever.
    const timeval sendLimit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
}

// One address: the socket connected, or -1 with the error.
int connectOne(const addrinfo& address, steady_clock::time_point deadline, Connection::Error& error)
{
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) {
        error = Connection::Other;
        return -1;
    }
    // The socket is made non-blocking so the connect can be cut off at the shared deadline. The
    // old flags are restored once it is connected.
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int result = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    while (result == EINPROGRESS || result == EINTR) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        pollfd p{fd, POLLOUT, 0};
        // No time left means no poll at all, and that counts as a time-out. When the socket
        // becomes writable, SO_ERROR holds the connect's result, which is 0 on success.
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            result = ETIMEDOUT;
            break;
        }
        socklen_t size = sizeof result;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) != 0)
            result = errno;
    }
    if (result != 0) {
        error = errorOf(result);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, flags);
    tune(fd);
    return fd;
}

} // namespace

Connection connectTcp(const std::string& host, int port, milliseconds timeout)
{
    const steady_clock::time_point deadline = steady_clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses);
    if (lookup != 0)
        return {lookup == EAI_SYSTEM ? Connection::Other : Connection::HostUnknown, nullptr, {}};
    // A refusal says more than a time-out, and either more than no route.
    Connection outcome{Connection::Other, nullptr, {}};
    // Errors are ranked so the most telling one across all addresses is kept, and ties go to the
    // later address. With IPv6 unreachable and IPv4 refused, Refused is reported.
    auto rank = [](Connection::Error e) {
        return e == Connection::Refused ? 3 : e == Connection::TimedOut ? 2 : e == Connection::Unreachable ? 1 : 0;
    };
    // Addresses are tried in the resolver's order until one connects, each with only what is left
    // of the one deadline.
    for (const addrinfo* a = addresses; a && !outcome.stream; a = a->ai_next) {
        Connection::Error error = Connection::Other;
        const steady_clock::time_point start = steady_clock::now();
        const int fd = connectOne(*a, deadline, error);
        if (fd >= 0) {
            // The third member is that address's connect time, rounded up to whole milliseconds,
            // so 0.3 ms counts as 1 ms.
            outcome = {Connection::None, std::make_unique<PosixTcpStream>(fd),
                       ceil<milliseconds>(steady_clock::now() - start)};
        } else if (rank(error) >= rank(outcome.error)) {
            outcome.error = error;
        }
    }
    ::freeaddrinfo(addresses);
    return outcome;
}

} // namespace consolelink
