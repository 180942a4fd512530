#pragma once
// The start-up benchmarks print the wall-clock time at which their window was
// first painted; scripts/bench subtracts the moment it started the process.

#include <chrono>
#include <cstdio>

inline void printShownTime()
{
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    std::printf("shown %lld\n", micros);
    std::fflush(stdout);
}
