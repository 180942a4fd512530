/*
 * Gives the protocol's deadlines the real steady clock's time.
 */
#include "link/clock.h"

namespace consolelink {

Clock::time_point SteadyClock::now()
{
    return std::chrono::steady_clock::now();
}

} // namespace consolelink
