#pragma once
// Time for the protocol: pacing runs on absolute deadlines so that a long
// transfer does not drift, and tests run it in virtual time.

#include <chrono>
#include <mutex>

namespace consolelink {

class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;
    virtual ~Clock() = default;
    virtual time_point now() = 0;
    virtual void sleepUntil(time_point deadline) = 0;
};

class SteadyClock : public Clock {
public:
    time_point now() override;
    void sleepUntil(time_point deadline) override;
};

// Moves only when told: sleeping jumps to the deadline, a fake line's
// time-out advances it by the time-out.
class VirtualClock : public Clock {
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

} // namespace consolelink
