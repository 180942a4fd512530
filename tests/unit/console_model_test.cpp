// The simulated console's hooks for tests of what a send wrote: worn cells that
// keep their value, and the count of programming commands it received.

#include "simulator/console_model.h"

#include <gtest/gtest.h>

namespace {

using simulator::ConsoleModel;

TEST(ConsoleModel, stuckCellKeepsItsValueThroughWritesAndTheFactoryReset)
{
    ConsoleModel console({true, true, true});
    console.setReg(0x05A, 0x3C);
    console.setReg(0x150, 0x77);
    console.setStuck(0x05A);
    console.setStuck(0x150);
    console.receive("$K7\r");

    // Taken and answered like any other write.
    EXPECT_EQ(console.receive("P05A 11\r"), console.receive("P024 5C\r"));
    EXPECT_EQ(console.reg(0x05A), 0x3C);
    EXPECT_EQ(console.reg(0x024), 0x5C);
    EXPECT_EQ(console.receive("R05A\r"), ">05A: 3C\r\n");

    // The reset with the switching-matrix registers asked for.
    console.receive("P17F FF\rH08778387698\r");
    EXPECT_EQ(console.reg(0x05A), 0x3C);
    EXPECT_EQ(console.reg(0x150), 0x77);
    EXPECT_EQ(console.reg(0x024), ConsoleModel::factoryValue(0x024));
    EXPECT_EQ(console.reg(0x101), ConsoleModel::factoryValue(0x101));

    // The test's own set-up still reaches it.
    console.setReg(0x05A, 0x01);
    EXPECT_EQ(console.reg(0x05A), 0x01);
    EXPECT_FALSE(console.isStuck(0x024));
    EXPECT_FALSE(console.isStuck(0x300));
}

TEST(ConsoleModel, countsEveryProgrammingCommandReceived)
{
    ConsoleModel console({true, false, false});
    EXPECT_EQ(console.programmingCommands(), 0);
    console.receive("P024 5C\r"); // outside a transfer: received, not taken
    console.receive("$K7\rR024\rF\rP024 5C\rP3FF 00\rPxyz\rX\r");
    EXPECT_EQ(console.programmingCommands(), 4);

    console.resetProgrammingCommands();
    EXPECT_EQ(console.programmingCommands(), 0);
    console.receive("$K7\rP0"); // counted once complete
    EXPECT_EQ(console.programmingCommands(), 0);
    console.receive("24 5D\r");
    EXPECT_EQ(console.programmingCommands(), 1);
    EXPECT_EQ(console.reg(0x024), 0x5D);
}

} // namespace
