// Start-up lists the serial ports on a thread of its own while the main window
// is being built.

#include "app/application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using Ports = std::vector<std::string>;

// The window gets the list made ahead when it is shown; the port list dropped
// down later lists anew, so a USB adapter plugged in meanwhile shows up.
TEST(StartUp, PortsAreListedAheadOnceThenAnew)
{
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls{0};
    app::PortList list = app::listedAhead([&] {
        if (++calls == 1) {
            started.set_value();
            released.wait();
            return Ports{"/dev/ttyS0"};
        }
        return Ports{"/dev/ttyS0", "/dev/ttyUSB0"};
    });

    // Listing has begun before anyone asks for the list (the limit only ends a hang).
    ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    release.set_value();
    app::PortList copy = list; // the window keeps copies of its services
    EXPECT_EQ(copy(), Ports{"/dev/ttyS0"});
    EXPECT_EQ(list(), (Ports{"/dev/ttyS0", "/dev/ttyUSB0"}));
    EXPECT_EQ(calls, 2);
}

} // namespace
