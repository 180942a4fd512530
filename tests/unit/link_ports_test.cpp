// Port names: natural order, display text, typed paths.

#include "link/ports.h"
#include "link/serial_line.h"
#include "link/texts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace consolelink;

TEST(LinkPorts, naturalOrderOfDeviceNames)
{
    std::vector<std::string> names{"ttyUSB0", "ttyS10", "ttyS2", "pts/12", "ttyS0", "pts/3", "ttyACM0", "ttyS02x"};
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names,
              (std::vector<std::string>{"pts/3", "pts/12", "ttyACM0", "ttyS0", "ttyS2", "ttyS02x", "ttyS10", "ttyUSB0"}));
    EXPECT_FALSE(naturalLess("ttyS2", "ttyS2"));
    EXPECT_TRUE(naturalLess("ttyS", "ttyS0"));
}

TEST(LinkPorts, displayAndTypedPaths)
{
    EXPECT_EQ(portDisplayName("/dev/ttyUSB0"), "ttyUSB0");
    EXPECT_EQ(portDisplayName("/dev/pts/3"), "pts/3");
    EXPECT_EQ(portDisplayName("/run/x/tty"), "/run/x/tty");
    EXPECT_EQ(typedPortPath(" ttyS3 "), "/dev/ttyS3");
    EXPECT_EQ(typedPortPath("/dev/pts/3"), "/dev/pts/3");
    EXPECT_EQ(typedPortPath("  "), "");
}

TEST(LinkPorts, openMessagesSayWhy)
{
    EXPECT_EQ(openFailureText({}), "Port konnte nicht initialisiert werden!");
    EXPECT_EQ(openFailureText({OpenFailure::Unknown, {}}), "Port konnte nicht initialisiert werden!");
    EXPECT_EQ(openFailureText({OpenFailure::NotFound, {}}),
              "Port konnte nicht initialisiert werden!\n\nDer Port ist nicht vorhanden.");
}

// A real open of a path that is not there goes through QSerialPort.
TEST(LinkPorts, serialPortLineReportsAMissingDevice)
{
    std::unique_ptr<SerialLine> line = makeSerialPortLine();
    OpenFailure failure = line->open("/dev/ttyZZ-not-there");
    EXPECT_EQ(failure.reason, OpenFailure::NotFound);
    EXPECT_FALSE(line->isOpen());
}
