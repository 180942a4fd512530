// Configuration files against what Windows has instead of POSIX's limits,
// pipes and devices: a file that may not be replaced, the NUL device.

#include "model/config_file.h"
#include "model/register.h"
#include "notice_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace model;

namespace {

// A failed save must never leave the previous file truncated or half-written.
TEST(ConfigFile, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    auto file = dir.path / "a.rkx4a8a";
    Register image;
    ASSERT_TRUE(writeConfigFile(image, file.string()).value);
    std::string before = slurp(file);
    ASSERT_TRUE(SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY));

    image.setReg(0, "FF");
    NoticeCapture capture;
    bool written = capture.take(writeConfigFile(image, file.string()));
    SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);

    EXPECT_FALSE(written);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gespeichert werden."});
    EXPECT_EQ(slurp(file), before);
}

// Things that are not a configuration file are refused at once, the image untouched.
TEST(ConfigFile, ReadRefusesWhatIsNoPlainFileOfSensibleSize)
{
    TempDir dir;
    Register source;
    source.setReg(0, "5A");
    auto big = dir.path / "gross.rkx4a8a";
    std::ofstream(big, std::ios::binary) << formatConfig(source) << std::string(2 * 1024 * 1024, '\n');

    for (std::string path : {big.string(), std::string("NUL"), std::string("\\\\.\\NUL"), dir.path.string()}) {
        Register image;
        NoticeCapture capture;
        EXPECT_FALSE(capture.take(readConfigFile(image, path))) << path;
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gelesen werden."}) << path;
        EXPECT_EQ(image.reg(0), "00") << path;
    }
}

} // namespace
