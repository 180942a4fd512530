#pragma once
// Time for the tests: a full read runs in virtual time within milliseconds.

#include "link/clock.h"

#include <mutex>

namespace simulator {

// Moves only when told: sleeping jumps to the deadline, a fake line's
// time-out advances it by the time-out.
class VirtualClock : public consolelink::Clock {
public:
    time_point now() override;
    void sleepUntil(time_point deadline) override;
    void advance(duration d);
    // Milliseconds since the clock was created.
    long long elapsedMs();

private:
    std::mutex mutex_;
    time_point start_{};
    time_point now_{};
};

} // namespace simulator
