// Port names and opens on Linux: "/dev/" paths, and QSerialPort on things
// that are no serial line; the window's network ports in the settings file.

#include "app/recent_ports.h"
#include "link/ports.h"
#include "link/serial_line.h"
#include "link/texts.h"
#include "link_support.h"
#include "temp_dir.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace consolelink;

const PlatformPorts platformPorts{
    {"/dev/pts/4", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"},
    {"pts/4", "ttyS2", "ttyS10", "ttyUSB0"},
    {"/dev/ttyS2", "/dev/ttyS3"},
    "/dev/rfcomm0",
    "ttyACM1",
    "/dev/ttyACM1",
};

TEST(LinkPorts, displayAndTypedPaths)
{
    EXPECT_EQ(portDisplayName("/dev/ttyUSB0"), "ttyUSB0");
    EXPECT_EQ(portDisplayName("/dev/pts/3"), "pts/3");
    EXPECT_EQ(portDisplayName("/run/x/tty"), "/run/x/tty");
    EXPECT_EQ(typedPortPath(" ttyS3 "), "/dev/ttyS3");
    EXPECT_EQ(typedPortPath("/dev/pts/3"), "/dev/pts/3");
    EXPECT_EQ(typedPortPath("  "), "");
    EXPECT_EQ(typedPortPath(" rfc2217://ts1:4001 "), "rfc2217://ts1:4001");
    EXPECT_EQ(typedPortPath("tcp://ts1"), "tcp://ts1") << "a malformed network port is said so when opened";
    EXPECT_EQ(portDisplayName("socket://[fd00::5]:4001"), "socket://[fd00::5]:4001");
}

// Real opens through QSerialPort: a path that is not there, and paths that are
// there but no serial line, each with its own reason.
TEST(LinkPorts, serialPortLineSaysWhyAPathIsNoPort)
{
    const std::string dir = ::testing::TempDir() + "zarvo-ports-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/plain.rkx4a8a") << "NoKF\r\n";
    const std::string fifo = dir + "/fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        OpenFailure::Reason reason;
    } cases[] = {
        {"/dev/ttyZZ-not-there", OpenFailure::NotFound},
        {dir + "/plain.rkx4a8a", OpenFailure::NotSerial},
        {dir, OpenFailure::NotSerial},
        {"/dev/null", OpenFailure::NotSerial},
        {fifo, OpenFailure::NotSerial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::unique_ptr<SerialLine> line = makeSerialPortLine();
        OpenFailure failure = line->open(c.path);
        EXPECT_EQ(failure.reason, c.reason);
        EXPECT_FALSE(line->isOpen());
    }
    EXPECT_EQ(openFailureText({OpenFailure::NotSerial, {}}),
              "Port konnte nicht initialisiert werden!\n\nUnter diesem Pfad liegt keine serielle Schnittstelle, "
              "sondern eine Datei, ein Ordner oder ein anderes Gerät.");
    std::filesystem::remove_all(dir);
}

// The window's network ports are the user's own: a file in the user's
// settings folder (here one of the test's own), read back by a new program,
// never longer than eight whatever was written into it by hand.
TEST(RecentPorts, keptInTheUsersSettingsFile)
{
    TempDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(home.path.string()));
    std::vector<std::string> ports;
    for (int i = 1; i <= 10; ++i)
        ports.push_back("rfc2217://ts" + std::to_string(i) + ":4001");
    app::settingsRecentPorts()->store({ports.begin(), ports.begin() + 2});
    EXPECT_EQ(app::settingsRecentPorts()->list(), (std::vector<std::string>{ports[0], ports[1]}));
    EXPECT_NE(slurp(home.path / "zarvo" / "zarvo.conf").find("rfc2217://ts2:4001"), std::string::npos);

    app::settingsRecentPorts()->store(ports);
    EXPECT_EQ(app::settingsRecentPorts()->list(), (std::vector<std::string>{ports.begin(), ports.begin() + 8}));
}
