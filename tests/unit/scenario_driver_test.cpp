// The scenario driver's commands for device tests fail their case with the
// reason when the state differs or the script is wrong; a held transfer the
// case leaves behind fails it instead of hanging when the window goes.

#include "interpreter.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace {

struct DriverCase {
    const char* name;
    const char* script; // one case
    const char* reason; // in the driver's report of the failed case
};

void PrintTo(const DriverCase& c, std::ostream* os)
{
    *os << c.name;
}

const DriverCase driverCases[] = {
    {"menuStateDiffers", "expect menu 32780 off", "menu command 32780: expected off, got on"},
    {"menuIdNotInTheMenu", "expect menu 4711 on", "the main window's menu has no command 4711"},
    {"consoleWritesDiffer", "console 8a\nclick 1037\nclick 1103\nexpect consolewrites 159",
     "programming commands the console received: expected 159, got 160"},
    {"consoleWritesWithoutConsole", "expect consolewrites 0", "no console is attached"},
    {"stuckRegisterTheConsoleLacks", "console 8a\nconsolestuck 150", "the attached console has no register 150"},
    {"stuckWithoutConsole", "consolestuck 05A", "no console is attached"},
    {"heldTransferNeverReleased", "console 8a\nholdtransfer\nclick 1037", "was never released"},
    {"holdWithoutTransfer", "console 8a\nholdtransfer\nexpect menu 32780 on", "held nothing"},
    {"releaseWithoutHold", "console 8a\nclick 1037\nreleasetransfer", "no transfer is held"},
};

class ScenarioDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(ScenarioDriver, failsTheCaseWithItsReason)
{
    const DriverCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path file = dir.path / "driver.scn";
    std::ofstream(file, std::ios::binary) << "case \"driver\"\n" << c.script << "\n";

    std::ostringstream report;
    scenario::Interpreter interpreter(report);
    interpreter.runFile(file.string());

    EXPECT_EQ(interpreter.passed(), 0);
    EXPECT_EQ(interpreter.failed(), 1);
    EXPECT_NE(report.str().find(c.reason), std::string::npos) << report.str();
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioDriver, ::testing::ValuesIn(driverCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
