// A transfer the user stops (zarvo-cli on Ctrl-C): it ends after the command in
// flight with the closing command, closes the line and does not wait the
// console's pause; a stop that comes after the last register changes nothing.

#include "link_support.h"

#include "model/register.h"

#include <gtest/gtest.h>

using namespace consolelink;
using namespace simulator;

namespace {

// Asks to stop once this many register commands are written.
struct StoppingListener : RecordingListener {
    explicit StoppingListener(int after) : after(after) {}
    int after;
    bool stopRequested() override { return steps >= after; }
};

enum class Op { Read, Send };

struct StopCase {
    const char* name;
    Op op;
    int stopAfter;                 // register commands written before the stop
    std::vector<std::string> tail; // the last commands written
    LinkFailure failure;           // None: the transfer completed
    long long elapsedMs;           // virtual time until the transfer returned
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

const StopCase stopCases[] = {
    {"sendAfterTenRegisters",
     Op::Send,
     10,
     {"P008 00\r", "P009 00\r", "X\r"},
     LinkFailure(LinkFailure::Kind::Stopped, "P009 00"),
     1000 + 10 * 30},
    {"sendInTheOpeningSecond", Op::Send, 0, {"$K7\r", "X\r"}, LinkFailure(LinkFailure::Kind::Stopped, "$K7"), 0},
    {"sendAfterItsLastRegister", Op::Send, 160, {"P09E 00\r", "P09F 00\r", "X\r"}, LinkFailure(), 1000 + 160 * 30},
    {"readAfterTenRequests",
     Op::Read,
     10,
     {"R008\r", "R009\r", "X\r"},
     LinkFailure(LinkFailure::Kind::Stopped, "R009"),
     -1},
    {"readBeforeTheFirstRequest",
     Op::Read,
     0,
     {"$K7\r", "R100\r", "X\r"},
     LinkFailure(LinkFailure::Kind::Stopped, "R100"),
     -1},
};

class StoppedTransfer : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppedTransfer, endsAfterTheCommandInFlightWithTheClosingCommand)
{
    const StopCase& c = GetParam();
    ConsoleModel console({true, false, false});
    VirtualClock clock;
    FakeLine line(console, clock);
    line.open("/dev/ttyS0");
    StoppingListener listener(c.stopAfter);
    LinkFailure failure;
    if (c.op == Op::Send) {
        model::Register image;
        failure = sendDevice(line, clock, registersToSend(image), listener);
    } else {
        ReadResult result = readDevice(line, clock, listener);
        failure = result.failure;
        if (failure) {
            EXPECT_TRUE(result.registers.empty());
            EXPECT_FALSE(result.identified);
        }
    }
    EXPECT_EQ(failure, c.failure);
    std::vector<std::string> commands = commandsOf(line);
    ASSERT_GE(commands.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(commands.end() - static_cast<long>(c.tail.size()), commands.end()), c.tail);
    EXPECT_EQ(listener.steps, std::min(c.stopAfter, 160));
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(line.closedAtMs(), clock.elapsedMs()); // nothing waited after closing
    if (c.elapsedMs >= 0) {
        EXPECT_EQ(clock.elapsedMs(), c.elapsedMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Link, StoppedTransfer, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoppedSend, namesTheLastRegisterWrittenForTheMessageAndTheHistory)
{
    const std::vector<RegisterValue> registers{{0x000, "01"}, {0x001, "02"}};
    EXPECT_EQ(sendStoppedAfter(LinkFailure(LinkFailure::Kind::Stopped, "P05A 1F")), 0x05A);
    EXPECT_EQ(sendStoppedAfter(LinkFailure(LinkFailure::Kind::Stopped, "$K7")), -1);
    EXPECT_EQ(sendBrokenAt(LinkFailure(LinkFailure::Kind::Stopped, "P05A 1F"), registers), 0x05A);
    EXPECT_EQ(sendBrokenAt(LinkFailure(LinkFailure::Kind::Stopped, "$K7"), registers), 0x000);
}

struct StopBeforeReset : ResetQuestions {
    bool resetBoardRegisters() override { return true; }
    void confirmPowerCycle() override {}
    bool stopRequested() override { return true; }
};

// Stopped before the factory-reset command, the console keeps its settings and
// leaves its transfer mode.
TEST(StoppedReset, sendsTheClosingCommandInsteadOfTheReset)
{
    ConsoleModel console({true, true, false});
    fillPattern(console);
    VirtualClock clock;
    FakeLine line(console, clock);
    line.open("/dev/ttyS0");
    StopBeforeReset questions;
    EXPECT_EQ(factoryResetSequence(line, clock, true, questions), LinkFailure(LinkFailure::Kind::Stopped, "$K7"));
    EXPECT_EQ(commandsOf(line), (std::vector<std::string>{"$K7\r", "P17F FF\r", "X\r"}));
    EXPECT_EQ(console.reg(0x024), patternValue(0x024));
    EXPECT_EQ(clock.elapsedMs(), 0);
}

} // namespace
