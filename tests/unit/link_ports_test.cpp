// Port names: natural order, display text, typed paths.

#include "link/ports.h"
#include "link/serial_line.h"
#include "link/texts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace consolelink;

// Digit runs compare by number, so ttyS2 sorts before ttyS10, ttyS02x lands between ttyS2 and
// ttyS10, and pts names come before tty names.
TEST(LinkPorts, naturalOrderOfDeviceNames)
{
    std::vector<std::string> names{"ttyUSB0", "ttyS10", "ttyS2", "pts/12", "ttyS0", "pts/3", "ttyACM0", "ttyS02x"};
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"pts/3", "pts/12", "ttyACM0", "ttyS0", "ttyS2", "ttyS02x", "ttyS10",
                                               "ttyUSB0"}));
    // std::sort needs a strict order, so a name is never less than itself; a name that is a prefix
    // of another sorts first.
    EXPECT_FALSE(naturalLess("ttyS2", "ttyS2"));
    EXPECT_TRUE(naturalLess("ttyS", "ttyS0"));

    std::vector<std::string> com{"COM10", "COM2", "COM1", "COM21", "COM3"};
    std::sort(com.begin(), com.end(), naturalLess);
    EXPECT_EQ(com, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM10", "COM21"}));
}

TEST(LinkPorts, openMessagesSayWhy)
{
    // An empty failure and Unknown both give only the headline; each known reason adds a blank
    // line and its own sentence.
    EXPECT_EQ(openFailureText({}), "Port konnte nicht initialisiert werden!");
    EXPECT_EQ(openFailureText({OpenFailure::Unknown, {}}), "Port konnte nicht initialisiert werden!");
    EXPECT_EQ(openFailureText({OpenFailure::NotFound, {}}),
              "Port konnte nicht initialisiert werden!\n\nDer Port ist nicht vorhanden.");
    EXPECT_EQ(openFailureText({OpenFailure::InUse, {}}),
              "Port konnte nicht initialisiert werden!\n\nDer Port wird bereits von einem anderen Programm benutzt.");
    EXPECT_EQ(openFailureText({OpenFailure::AccessDenied, {}}),
              "Port konnte nicht initialisiert werden!\n\nDer Zugriff auf den Port wurde verweigert; meist benutzt "
              "ihn bereits ein anderes Programm.");
}
