/*
 * Opens the simulator's line, either a fresh pseudo-terminal or a named serial device, in raw mode
 * at 19200 baud, and moves bytes over it. On failure each opener returns a Terminal with error set
 * and both descriptors reset to -1. readSome and writeAll work on its fd.
 */
#include "terminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

// VMIN 1 with VTIME 0 makes a blocking read wait for at least one byte, and CLOCAL ignores the
// modem status lines.
bool makeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return false;
    cfmakeraw(&t);
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

Terminal failed(Terminal t, const std::string& what)
{
    // The message is built before closing because close may overwrite errno.
    t.error = what + ": " + std::strerror(errno);
    closeTerminal(t);
    return t;
}

} // namespace

Terminal openPseudoTerminal()
{
    Terminal t;
    t.fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (t.fd < 0 || grantpt(t.fd) != 0 || unlockpt(t.fd) != 0)
        return failed(t, "Pseudo-Terminal nicht verfügbar");
    // fd is the master side, and ptsname gives the slave path that other tools open.
    const char* name = ptsname(t.fd);
    if (!name)
        return failed(t, "Pseudo-Terminal ohne Namen");
    t.path = name;
    // Without a handle on the other end the pty reports a hang-up whenever the tool closes it.
    t.keepOpen = open(t.path.c_str(), O_RDWR | O_NOCTTY);
    if (t.keepOpen < 0 || !makeRaw(t.keepOpen))
        return failed(t, t.path);
    return t;
}

Terminal openDevice(const std::string& path)
{
    Terminal t;
    t.path = path;
    t.fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    if (t.fd < 0 || !makeRaw(t.fd))
        return failed(t, path);
    return t;
}

void closeTerminal(Terminal& terminal)
{
    if (terminal.keepOpen >= 0)
        close(terminal.keepOpen);
    if (terminal.fd >= 0)
        close(terminal.fd);
    // Resetting both to -1 makes a second call harmless.
    terminal.fd = terminal.keepOpen = -1;
}

std::string readSome(int fd, int timeoutMs, bool& failedRead)
{
    failedRead = false;
    pollfd p{fd, POLLIN, 0};
    int n = poll(&p, 1, timeoutMs);
    if (n < 0) {
        // An interrupted poll is not an error, so the caller just gets an empty string.
        failedRead = errno != EINTR;
        return {};
    }
    if (n == 0)
        return {};
    char buffer[512];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
        failedRead = errno != EINTR && errno != EAGAIN;
        return {};
    }
    if (got == 0) {
        // A hang-up of a pty without our own handle: nothing to do but wait.
        poll(nullptr, 0, timeoutMs);
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(got));
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at done until every byte is sent.
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace sim
