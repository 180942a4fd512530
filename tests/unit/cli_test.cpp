// zarvo-cli's pieces that need no console: the names of the files a read of
// several ports writes, the table, the time left.

#include "fleet_commands.h"
#include "progress.h"
#include "table.h"

#include <gtest/gtest.h>

namespace {

// The expected names show the rule: /dev/ and the Windows device prefix are dropped, remaining
// slashes and colons become dashes, :// becomes a single dash, brackets vanish, and the given
// timestamp and the fixed extension follow.
TEST(FleetFileName, namedByThePortWithoutItsFolderAndByTheDate)
{
    struct Case {
        const char* port;
        const char* name;
    };
    const Case cases[] = {
        {"/dev/ttyUSB0", "ttyUSB0_2026-12-13_14-03-27.rkx4a8a"},
        {"/dev/pts/3", "pts-3_2026-12-13_14-03-27.rkx4a8a"},
        {"\\\\.\\COM12", "COM12_2026-12-13_14-03-27.rkx4a8a"},
        {"/dev/serial/by-id/usb-FTDI_A:1", "serial-by-id-usb-FTDI_A-1_2026-12-13_14-03-27.rkx4a8a"},
        {"rfc2217://ts-leitstelle:4001", "rfc2217-ts-leitstelle-4001_2026-12-13_14-03-27.rkx4a8a"},
        {"tcp://[fd00::5]:4002", "tcp-fd00--5-4002_2026-12-13_14-03-27.rkx4a8a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fleetFileName(c.port, "2026-12-13_14-03-27"), c.name) << c.port;
}

TEST(Table, columnsAsWideAsTheirWidestCellCountingCharacters)
{
    // Widths count characters, so ä counts once: the second column is 22 wide plus two spaces of
    // gap, and the last column is not padded.
    EXPECT_EQ(cli::tableText({{"Port", "Ergebnis", "Zeit"}, {"ttyUSB10", "gespeichert: ä.rkx4a8a", "0:27"}}),
              "Port      Ergebnis                Zeit\n"
              "ttyUSB10  gespeichert: ä.rkx4a8a  0:27\n");
    // With true, the first column is right-aligned, as " 1" under "10" shows.
    EXPECT_EQ(cli::tableText({{"Nr", "Vorgang"}, {"1", "gelesen"}, {"10", "gesendet"}}, true), "Nr  Vorgang\n"
                                                                                               " 1  gelesen\n"
                                                                                               "10  gesendet\n");
}

TEST(Progress, timeLeftInSecondsThenMinutes)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(cli::timeLeftText(milliseconds(0)), "noch 0 s");
    // Seconds are rounded up: 2001 ms shows as 3 s.
    EXPECT_EQ(cli::timeLeftText(milliseconds(2001)), "noch 3 s");
    EXPECT_EQ(cli::timeLeftText(milliseconds(59000)), "noch 59 s");
    // From a minute on, the text shows minutes and two-digit seconds: 65000 ms is 1:05.
    EXPECT_EQ(cli::timeLeftText(milliseconds(65000)), "noch 1:05 min");
}

} // namespace
