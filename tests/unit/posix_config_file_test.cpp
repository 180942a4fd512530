// Configuration files and history entries against what only POSIX systems
// have: a file-size limit that breaks a write half-way, pipes and character devices.

#include "model/config_file.h"
#include "model/history.h"
#include "model/register.h"
#include "notice_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace model;

namespace {

// A failed save must never leave the previous file truncated or half-written:
// a file-size limit makes the write fail half-way, as a full disk would.
TEST(ConfigFile, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    auto file = dir.path / "a.rkx4a8a";
    Register image;
    ASSERT_TRUE(writeConfigFile(image, file.string()).value);
    std::string before = slurp(file);

    image.setReg(0, "FF");
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    NoticeCapture capture;
    bool written = capture.take(writeConfigFile(image, file.string()));
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(written);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gespeichert werden."});
    EXPECT_EQ(slurp(file), before);
}

// A history entry that does not fit on the disk is no entry at all: no file of
// it stays behind, and the reason says what happened.
TEST(History, FullDiskKeepsNoEntry)
{
    TempDir dir;
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000; // the description fits, the configuration file does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    KeepOutcome outcome = keepEntry(dir.path.string(), Register(), HistoryRecord(), std::chrono::system_clock::now());
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_NE(outcome.text().find("kann nicht geschrieben werden (Datenträger voll?)"), std::string::npos)
        << outcome.text();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    // No notice for the user: keepEntry returns its outcome only (its error above), no model::Noticed.
    static_assert(std::is_same_v<decltype(keepEntry(dir.path.string(), Register(), HistoryRecord(),
                                                    std::chrono::system_clock::now())),
                                 KeepOutcome>);
}

// Things that are not a configuration file are refused at once, the image untouched:
// a pipe or a device would otherwise block the program or fill its memory.
TEST(ConfigFile, ReadRefusesWhatIsNoPlainFileOfSensibleSize)
{
    TempDir dir;
    Register source;
    source.setReg(0, "5A");
    std::string valid = formatConfig(source);

    auto big = dir.path / "gross.rkx4a8a";
    std::ofstream(big, std::ios::binary) << valid << std::string(2 * 1024 * 1024, '\n');
    auto pipe = dir.path / "pipe.rkx4a8a";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Feeds the pipe a valid file should the reader ever wait on it.
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        while (!done) {
            int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                (void)!write(fd, valid.data(), valid.size());
                close(fd);
                return;
            }
            std::this_thread::yield();
        }
    });

    for (std::string path : {big.string(), pipe.string(), std::string("/dev/zero"), dir.path.string()}) {
        Register image;
        NoticeCapture capture;
        EXPECT_FALSE(capture.take(readConfigFile(image, path))) << path;
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gelesen werden."}) << path;
        EXPECT_EQ(image.reg(0), "00") << path;
    }
    done = true;
    feeder.join();
}

} // namespace
