// Port names and opens on Windows: "\\.\COMn" paths shown as "COMn", and the
// Win32 line on names and paths that are no serial line.

#include "link/ports.h"
#include "link/serial_line.h"
#include "link/texts.h"
#include "link_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace consolelink;

// Numbers that no test machine has, so no device name follows them.
const PlatformPorts platformPorts{
    {"\\\\.\\COM31", "\\\\.\\COM32", "\\\\.\\COM40", "\\\\.\\COM52"},
    {"COM31", "COM32", "COM40", "COM52"},
    {"\\\\.\\COM32", "\\\\.\\COM33"},
    "\\\\.\\COM61",
    "com62",
    "\\\\.\\COM62",
};

TEST(LinkPorts, displayAndTypedPaths)
{
    EXPECT_EQ(portDisplayName("\\\\.\\COM250"), "COM250"); // no device, so no device name
    EXPECT_EQ(portDisplayName("C:\\x"), "C:\\x");
    const struct {
        const char* typed;
        const char* path;
    } typed[] = {
        {" COM3 ", "\\\\.\\COM3"},
        {"com12", "\\\\.\\COM12"},
        {"\\\\.\\COM12", "\\\\.\\COM12"},
        {"COM3 (USB Serial Port)", "\\\\.\\COM3"},
        {"  ", ""},
    };
    for (const auto& t : typed)
        EXPECT_EQ(typedPortPath(t.typed), t.path) << t.typed;
}

// Real opens through the Win32 line: a port that is not there, and paths that
// are there but no serial line, each with its own reason.
TEST(LinkPorts, serialPortLineSaysWhyAPathIsNoPort)
{
    TempDir dir;
    const std::string file = (dir.path / "plain.rkx4a8a").string();
    std::ofstream(file) << "NoKF\r\n";
    const struct {
        std::string path;
        OpenFailure::Reason reason;
    } cases[] = {
        {"\\\\.\\COM250", OpenFailure::NotFound},
        {file, OpenFailure::NotSerial},
        {dir.path.string(), OpenFailure::NotSerial},
        {"\\\\.\\NUL", OpenFailure::NotSerial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::unique_ptr<SerialLine> line = makeSerialPortLine();
        OpenFailure failure = line->open(c.path);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_FALSE(line->isOpen());
    }
}
