// Sleeping until a deadline on the POSIX calls.

#include "link/clock.h"

#include <cerrno>
#include <time.h>

namespace consolelink {

void SteadyClock::sleepUntil(time_point deadline)
{
    // An absolute wake-up time on the clock steady_clock reads (CLOCK_MONOTONIC on Linux).
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
    if (ns <= 0)
        return;
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {}
}

} // namespace consolelink
