#pragma once
// Time for the protocol: pacing runs on absolute deadlines so that a long
// transfer does not drift, and tests run it in virtual time
// (simulator/virtual_clock.h).

#include <chrono>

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

} // namespace consolelink
