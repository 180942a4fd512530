#pragma once
// Runs a transfer on its own thread. The thread has an event dispatcher, so
// the serial port created in it works as in any Qt thread.

#include <functional>

namespace consolelink {

void startWorker(std::function<void()> task);

} // namespace consolelink
