#pragma once
// Runs a transfer on its own thread. The thread has an event dispatcher, so
// the serial port created in it works as in any Qt thread.

#include <functional>

namespace devicelink {

void startWorker(std::function<void()> task);

} // namespace devicelink
