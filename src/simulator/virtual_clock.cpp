/*
 * A mutex-guarded time point that moves only through sleepUntil(), which never goes backward, and
 * advance(); elapsedMs() counts from the default-constructed start.
 */
#include "simulator/virtual_clock.h"

namespace simulator {

VirtualClock::time_point VirtualClock::now()
{
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::sleepUntil(time_point deadline)
{
    std::lock_guard lock(mutex_);
    if (deadline > now_)
        now_ = deadline;
}

void VirtualClock::advance(duration d)
{
    std::lock_guard lock(mutex_);
    now_ += d;
}

long long VirtualClock::elapsedMs()
{
    std::lock_guard lock(mutex_);
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - start_).count();
}

} // namespace simulator
