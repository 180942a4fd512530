// The POSIX sockets under the network line, against servers on the loopback
// interface made here: why a connection fails, bytes both ways, a server that
// goes away (a failed write, never SIGPIPE).

#include "link/tcp_socket.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace consolelink;
using namespace std::chrono_literals;

namespace {

// A listening socket on 127.0.0.1 and a port the system chose.
struct Listener {
    explicit Listener(int backlog = 4)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, backlog) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "no listening socket";
        port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

TEST(TcpSocket, bytesBothWaysAndAServerThatGoesAway)
{
    Listener server;
    Connection connection = connectTcp("127.0.0.1", server.port, 5000ms);
    ASSERT_EQ(connection.error, Connection::None);
    ASSERT_TRUE(connection.stream);
    const int peer = ::accept(server.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);

    ByteStream& stream = *connection.stream;
    EXPECT_EQ(stream.receive(20ms).status, ByteStream::Received::TimedOut);
    const std::string command("R05A\r\xff", 6);
    ASSERT_TRUE(stream.send(command));
    char buffer[16] = {};
    std::string got;
    while (got.size() < command.size()) {
        const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0);
        got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, command);
    ASSERT_EQ(::send(peer, ">05A: 1F\r\n", 10, 0), 10);
    std::string reply;
    while (reply.size() < 10) {
        const ByteStream::Received received = stream.receive(1000ms);
        ASSERT_EQ(received.status, ByteStream::Received::Data);
        reply += received.bytes;
    }
    EXPECT_EQ(reply, ">05A: 1F\r\n");

    ::close(peer);
    EXPECT_EQ(stream.receive(1000ms).status, ByteStream::Received::Closed);
    // Writing on: the first write may still be taken, then it fails, and the process lives.
    bool failed = false;
    for (int i = 0; i < 20 && !failed; ++i)
        failed = !stream.send("R05B\r");
    EXPECT_TRUE(failed);
}

TEST(TcpSocket, connectionsThatFailSayWhy)
{
    int closedPort = 0;
    {
        Listener gone;
        closedPort = gone.port;
    }
    EXPECT_EQ(connectTcp("127.0.0.1", closedPort, 5000ms).error, Connection::Refused);
    EXPECT_EQ(connectTcp("zarvo-test.invalid", 4001, 5000ms).error, Connection::HostUnknown);

    // A server whose queue is full takes no more connections: the client waits for nothing.
    Listener full(0);
    std::vector<Connection> waiting;
    Connection last;
    for (int i = 0; i < 4 && last.error == Connection::None; ++i) {
        last = connectTcp("127.0.0.1", full.port, 300ms);
        if (last.error == Connection::None)
            waiting.push_back(std::move(last));
    }
    EXPECT_EQ(last.error, Connection::TimedOut);
}

} // namespace
