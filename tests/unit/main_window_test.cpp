// The main window's own rules that a scenario cannot reach.

#include "app/main_window.h"
#include "script_host.h"

#include <gtest/gtest.h>

namespace {

// The offline unlock of the Info box waits for a running transfer: an editor
// opened during a read would write values from before the read over those the
// read brings.
TEST(MainWindow, InfoBoxUnlocksNothingWhileATransferRuns)
{
    scenario::ScriptHost host; // closes the Info box by cancelling
    app::CKRTX4a8aDlg window;
    window.attach(host);
    const model::Register& image = window.image();

    window.setTransferRunning(true);
    window.userMenu(app::menuInfo);
    EXPECT_FALSE(window.isEnabled(app::idTree));
    EXPECT_FALSE(image.model8a || image.board || image.fms);

    window.setTransferRunning(false);
    window.userMenu(app::menuInfo);
    EXPECT_TRUE(window.isEnabled(app::idTree));
    EXPECT_TRUE(image.model8a && image.board && image.fms);
}

} // namespace
