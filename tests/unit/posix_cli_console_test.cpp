// Ctrl-C, SIGTERM and SIGHUP in zarvo-cli: the first is noted with the exit
// code it asks for, so that the transfer can stop after the command in flight;
// a second ends the program at once with its own code. Each case runs in a
// child process of its own, since the handlers are the process's.

#include "console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Case {
    int first, second;
    int noted;  // interruption() after the first
    int exited; // the exit code after the second
};

TEST(Interruption, theFirstAsksToStopTheSecondEndsAtOnce)
{
    const Case cases[] = {
        {SIGINT, SIGINT, 130, 130},
        {SIGTERM, SIGINT, 143, 130},
        {SIGHUP, SIGTERM, 129, 143},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (cli::interruption() != 0)
                _exit(90);
            cli::catchInterruptions();
            raise(c.first);
            if (cli::interruption() != c.noted)
                _exit(91);
            raise(c.second);
            _exit(92); // still running after the second
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << c.first << " killed the program";
        EXPECT_EQ(WEXITSTATUS(status), c.exited) << "signals " << c.first << ", " << c.second;
    }
}

} // namespace
