// The network ports the window remembers: typed, used with success, offered
// again after the serial ports, newest first, at most eight.

#include "link_support.h"

#include "app/device_controller.h"
#include "app/main_window.h"
#include "app/product.h"
#include "link/network_port.h"
#include "script_host.h"

#include <gtest/gtest.h>

#include <set>

using namespace consolelink;
using namespace simulator;

namespace {

// Keeps the recent-port list in memory so a test can read exactly what the device controller last
// stored; list hands back whatever store last received.
struct MemoryPorts : app::RecentPorts {
    std::vector<std::string> list() const override { return ports; }
    void store(const std::vector<std::string>& p) override { ports = p; }
    std::vector<std::string> ports;
};

class RecentPortsWindow : public ::testing::Test {
protected:
    // Builds a window whose device controller gets fake services before the window is shown, with
    // a console filled with distinct register values.
    RecentPortsWindow()
    {
        fillPattern(console);
        window.attach(host);
        host.setApplicationTitle(app::programTitle);
        app::DeviceServices services;
        // The serial ports come from the shared platform scan, so shown() can predict what the
        // list offers.
        services.listPorts = [] { return platformPorts.paths; };
        services.recentPorts = memory;
        // A server that is not there refuses the connection; the others have the console.
        services.makeLine = [this](const std::string& port) -> std::unique_ptr<SerialLine> {
            FakeLine::Faults faults;
            // Only a network port name missing from reachable fails to open, with a refusal;
            // serial ports and reachable network ports all open onto the same console.
            if (isNetworkPortName(port) && !reachable.count(port))
                faults.openFailure = {OpenFailure::Refused, "ts1:4001"};
            return std::make_unique<FakeLine>(console, *clock, faults);
        };
        services.clock = clock;
        // The transfer runs at once on the calling thread, so each simulated click has finished
        // its transfer before the test's next line runs.
        services.runTransfer = [](std::function<void()> task) { task(); };
        window.device().setServices(services);
        window.show();
    }

    // The serial ports as the list shows them, then `network`.
    static std::vector<std::string> shown(std::vector<std::string> network)
    {
        // Serial ports keep their platform order at the top; the network names follow in the order
        // given.
        std::vector<std::string> out = platformPorts.shown;
        out.insert(out.end(), network.begin(), network.end());
        return out;
    }

    std::vector<std::string> entries()
    {
        // The list is dropped down first, as a user would, before its entries are read.
        window.userComboDropDown(app::idPortList);
        return window.control(app::idPortList).entries;
    }

    // Types the port into the list's edit field, then presses Read.
    void readFrom(const std::string& typed)
    {
        window.userText(app::idPortList, typed);
        window.userClick(app::idRead);
    }

    ConsoleModel console{{}};
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    std::shared_ptr<MemoryPorts> memory = std::make_shared<MemoryPorts>();
    // Network port names that open; empty by default, so every network port is refused.
    std::set<std::string> reachable;
    scenario::ScriptHost host;
    app::CKRTX4a8aDlg window;
};

TEST_F(RecentPortsWindow, aNetworkPortThatWorkedIsOfferedAfterTheSerialPorts)
{
    reachable = {"rfc2217://ts1:4001", "tcp://[fd00::5]:4002"};
    EXPECT_EQ(entries(), shown({}));

    // The refusal produces the only message box of this test, which the count at the end relies
    // on.
    readFrom("tcp://ts2:4001"); // refused: not kept
    EXPECT_EQ(host.messages().size(), 1u);
    // The surrounding spaces are dropped: the selected and stored port is the bare name.
    readFrom(" rfc2217://ts1:4001 ");
    EXPECT_EQ(window.device().selectedPort(), "rfc2217://ts1:4001");
    EXPECT_EQ(entries(), shown({"rfc2217://ts1:4001"}));

    readFrom("tcp://[fd00::5]:4002");
    EXPECT_EQ(entries(), shown({"tcp://[fd00::5]:4002", "rfc2217://ts1:4001"}));

    // Chosen from the list and used again, it comes first; the list keeps no copy.
    window.userSelect(app::idPortList, static_cast<int>(platformPorts.shown.size()) + 1);
    // Index shown.size() + 1 is the second network entry; after the read of the tcp port that
    // entry is the rfc2217 port, because the newest comes first.
    EXPECT_EQ(window.device().selectedPort(), "rfc2217://ts1:4001");
    window.userClick(app::idSend);
    // Sending over it moves rfc2217 back to the front, and it still appears only once.
    EXPECT_EQ(memory->ports, (std::vector<std::string>{"rfc2217://ts1:4001", "tcp://[fd00::5]:4002"}));
    EXPECT_EQ(host.messages().size(), 1u) << "only the refused port had a message";

    // A serial port is never kept.
    readFrom(platformPorts.typedName);
    // Reading from a serial port leaves the two stored network ports as they were.
    EXPECT_EQ(memory->ports.size(), 2u);
}

TEST_F(RecentPortsWindow, aConsoleThatDoesNotAnswerLeavesThePortOut)
{
    reachable = {"tcp://ts1:4001"};
    FakeLine::Faults silent;
    silent.silent = true;
    // These services replace the fixture's: no serial ports, and every line opens but its console
    // stays silent, whatever port is named.
    app::DeviceServices services;
    services.listPorts = [] { return std::vector<std::string>{}; };
    services.recentPorts = memory;
    services.makeLine = [this, silent](const std::string&) {
        return std::make_unique<FakeLine>(console, *clock, silent);
    };
    services.clock = clock;
    services.runTransfer = [](std::function<void()> task) { task(); };
    window.device().setServices(services);
    readFrom("tcp://ts1:4001");
    // The port opened and was reachable, yet with no answer nothing is stored.
    EXPECT_EQ(memory->ports, std::vector<std::string>{});
}

TEST(RecentPorts, newestFirstEachOnceAtMostEight)
{
    using V = std::vector<std::string>;
    // An empty list just gains the port.
    EXPECT_EQ(app::withWorked({}, "tcp://a:1"), V{"tcp://a:1"});
    // A port already present moves to the front; the others keep their order.
    EXPECT_EQ(app::withWorked({"tcp://a:1", "tcp://b:1", "tcp://c:1"}, "tcp://c:1"),
              (V{"tcp://c:1", "tcp://a:1", "tcp://b:1"}));
    V full;
    // Eight ports, ts1 newest and ts8 oldest.
    for (int i = 1; i <= 8; ++i)
        full.push_back("tcp://ts" + std::to_string(i) + ":4001");
    const V kept = app::withWorked(full, "rfc2217://new:4001");
    // Nine candidates are cut back to recentPortsKept.
    ASSERT_EQ(kept.size(), app::recentPortsKept);
    EXPECT_EQ(kept.front(), "rfc2217://new:4001");
    // The new port is placed in front, so ts8 at the back is the one that drops out, leaving ts7
    // last.
    EXPECT_EQ(kept.back(), "tcp://ts7:4001") << "the oldest goes";
}

} // namespace
