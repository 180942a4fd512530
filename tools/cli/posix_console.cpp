/*
 * Catches SIGINT, SIGTERM and SIGHUP so that a transfer can end after the command in flight. The
 * first signal stores 128 plus its number in an atomic that interruption() reads. A second signal
 * ends the process at once with its own code.
 */
#include "console.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace cli {

namespace {

std::atomic<int> interruptedWith{0};
static_assert(std::atomic<int>::is_always_lock_free, "used in a signal handler");

extern "C" void onInterruption(int signal)
{
    const int code = 128 + signal;
    int none = 0;
    if (!interruptedWith.compare_exchange_strong(none, code))
        _exit(code); // the second: at once, as the user asks
}

} // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return {argv + 1, argv + argc};
}

void prepareConsole()
{}

bool stderrIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

void catchInterruptions()
{
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that a signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int interruption()
{
    return interruptedWith.load();
}

} // namespace cli
