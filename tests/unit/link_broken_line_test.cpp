// A line that breaks at any point of any transfer: the transfer returns the
// failure about the command concerned and closes the line; nothing it throws
// inside reaches its caller.

#include "link_support.h"

#include "link/checked_send.h"

#include <gtest/gtest.h>

#include <functional>

using namespace consolelink;
using namespace simulator;

namespace {

// Agrees to reset the board registers and returns from the power-cycle prompt at once, so the
// factory reset runs to its end without a user.
struct YesToAll : ResetQuestions {
    bool resetBoardRegisters() override { return true; }
    void confirmPowerCycle() override {}
};

using Run = std::function<LinkFailure(FakeLine&, VirtualClock&, TransferListener&)>;

// A transfer as one test parameter: the options the fresh console is built with, and a run that
// starts it on the line and hands back only its failure, so every kind can be checked the same
// way.
struct Transfer {
    const char* name;
    ConsoleModel::Options console;
    Run run;
};

// Lets GoogleTest show the parameter by its name in failure messages and traces.
void PrintTo(const Transfer& t, std::ostream* os)
{
    *os << t.name;
}

// A 4a image with one register set, so sends and checks have something to write and compare.
model::Register image4a()
{
    model::Register image;
    image.setReg(0x024, "5A");
    return image;
}

const Transfer transfers[] = {
    {"read",
     {false, false, false},
     [](FakeLine& line, VirtualClock& clock, TransferListener& l) { return readDevice(line, clock, l).failure; }},
    {"read8aWithBoardAndFms",
     {true, true, true},
     [](FakeLine& line, VirtualClock& clock, TransferListener& l) { return readDevice(line, clock, l).failure; }},
    {"plainSend",
     {false, false, false},
     [](FakeLine& line, VirtualClock& clock, TransferListener& l) {
         return sendDevice(line, clock, registersToSend(image4a()), l);
     }},
    {"identifiedSend",
     {false, false, false},
     [](FakeLine& line, VirtualClock& clock, TransferListener& l) {
         return identifiedSend(line, clock, fullSendPlan(image4a(), false), l).failure;
     }},
    {"check",
     {false, false, false},
     [](FakeLine& line, VirtualClock& clock, TransferListener& l) {
         return verifyDevice(line, clock, registersToSend(image4a()), l).failure;
     }},
    {"factoryReset",
     {true, true, false},
     [](FakeLine& line, VirtualClock& clock, TransferListener&) {
         YesToAll questions;
         return factoryResetSequence(line, clock, true, questions);
     }},
};

// Runs the transfer on a fresh console whose line has these faults.
struct Outcome {
    LinkFailure failure;
    std::vector<std::string> commands;
    bool open = false;
};
// Console, clock and line are made anew on each call, so one run's faults and written commands
// never carry over into the next. The line is opened first; after the run the outcome records
// whether it is still open.
Outcome runWith(const Transfer& t, FakeLine::Faults faults)
{
    ConsoleModel console(t.console);
    VirtualClock clock;
    FakeLine line(console, clock, std::move(faults));
    RecordingListener listener;
    line.open("/dev/ttyS0");
    Outcome out;
    out.failure = t.run(line, clock, listener);
    out.commands = commandsOf(line);
    out.open = line.isOpen();
    return out;
}

class BrokenLine : public ::testing::TestWithParam<Transfer> {};

// The clean run supplies the reference commands. The write of command k is then made to fail, for
// each k in turn: the failure must name that command, the line must be closed, and only the k
// commands before it may have been written.
TEST_P(BrokenLine, everyCommandThatCannotBeWrittenEndsTheTransferWithItsFailure)
{
    const Transfer& t = GetParam();
    const Outcome clean = runWith(t, {});
    // Without a clean run its command list would be no reference for the broken runs.
    ASSERT_FALSE(clean.failure) << clean.failure.command;
    ASSERT_GT(clean.commands.size(), 3u);
    for (std::size_t k = 0; k < clean.commands.size(); ++k) {
        FakeLine::Faults faults;
        faults.failWriteAt = static_cast<int>(k);
        Outcome broken;
        // A throw escaping the transfer would fail here instead of ending the whole test.
        ASSERT_NO_THROW(broken = runWith(t, faults)) << "write " << k;
        EXPECT_EQ(broken.failure, aboutCommand(LinkFailure::Kind::LineWrite, clean.commands[k])) << "write " << k;
        EXPECT_FALSE(broken.open) << "write " << k;
        // Nothing is written after the line broke.
        EXPECT_EQ(broken.commands, std::vector<std::string>(clean.commands.begin(), clean.commands.begin() + k));
    }
}

TEST_P(BrokenLine, aReplyThatCannotBeReadEndsTheTransferAfterItsCommand)
{
    const Transfer& t = GetParam();
    // Every read of a transfer that reads at all: broken at the first byte
    // and then at steps through the whole reply.
    for (int after : {0, 1, 7, 40, 333, 1200, 4000}) {
        FakeLine::Faults faults;
        faults.failReadAfter = after;
        Outcome broken;
        ASSERT_NO_THROW(broken = runWith(t, faults)) << "byte " << after;
        EXPECT_FALSE(broken.open) << "byte " << after;
        // The line must be closed even when the byte limit was never reached and the transfer
        // succeeded.
        if (!broken.failure)
            continue; // the transfer read fewer bytes than that
        EXPECT_EQ(broken.failure.kind, LinkFailure::Kind::LineRead) << "byte " << after;
        ASSERT_FALSE(broken.commands.empty());
        // The reply that broke belongs to the last command written, so the failure names that one.
        EXPECT_EQ(broken.failure, aboutCommand(LinkFailure::Kind::LineRead, broken.commands.back()))
            << "byte " << after;
    }
}

INSTANTIATE_TEST_SUITE_P(Link, BrokenLine, ::testing::ValuesIn(transfers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
