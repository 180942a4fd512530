// Sleeping until a deadline on Windows. MinGW's clock_nanosleep returns at
// once for an absolute monotonic time, which would silently drop the
// protocol's pacing; Sleep with the system timer at 1 ms resolution keeps it.

#include "link/clock.h"

#include <windows.h>
// After windows.h:
#include <timeapi.h>

namespace consolelink {

namespace {

// Sleep's granularity is the system timer's, 15.6 ms unless asked for finer.
void fineTimer()
{
    static const bool asked = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)asked;
}

} // namespace

void SteadyClock::sleepUntil(time_point deadline)
{
    fineTimer();
    for (;;) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
        if (left.count() <= 0)
            return;
        Sleep(static_cast<DWORD>(left.count()));
    }
}

} // namespace consolelink
