#include "model/config_file.h"
#include "model/register.h"
#include "notice_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <atomic>
#include <csignal>
#include <thread>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace model;

namespace {

std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TempDir {
    std::filesystem::path path;
    TempDir()
    {
        char pattern[] = "/tmp/zarvo-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir()
    {
        std::filesystem::remove_all(path);
    }
};

TEST(RegisterImage, StartState)
{
    Register image;
    for (int n : {0x000, 0x09F, 0x100, 0x19F, 0x200, 0x2FF})
        EXPECT_EQ(image.reg(n), "00");
    for (int n : {0x0A0, 0x0FF, 0x1A0, 0x1FF})
        EXPECT_EQ(image.reg(n), "");
    EXPECT_EQ(image.versionText, defaultVersionText);
    EXPECT_FALSE(image.model8a || image.board || image.fms || image.changed);
    image.fms = image.board = image.model8a = image.changed = true;
    image.filePath = "x";
    image.reset();
    EXPECT_TRUE(image.fms);
    EXPECT_FALSE(image.board || image.model8a || image.changed);
    EXPECT_EQ(image.filePath, "");
}

// Reads, sends, files and the simulator all walk the registers through these.
TEST(RegisterImage, BlocksOfEachOptionCombination)
{
    struct Case {
        bool board, fms;
        std::vector<std::pair<int, int>> blocks; // first, last
        std::size_t registers;
    };
    const Case cases[] = {
        {false, false, {{0x000, 0x09F}}, 160},
        {true, false, {{0x000, 0x09F}, {0x100, 0x19F}}, 320},
        {false, true, {{0x000, 0x09F}, {0x200, 0x2FF}}, 416},
        {true, true, {{0x000, 0x09F}, {0x100, 0x19F}, {0x200, 0x2FF}}, 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("board ") + (c.board ? "on" : "off") + ", fms " + (c.fms ? "on" : "off"));
        std::vector<std::pair<int, int>> blocks;
        for (Block block : blocksFor(c.board, c.fms))
            blocks.emplace_back(block.first, block.last);
        EXPECT_EQ(blocks, c.blocks);
        std::vector<int> numbers = registerNumbers(c.board, c.fms);
        ASSERT_EQ(numbers.size(), c.registers);
        EXPECT_EQ(numbers.front(), 0x000);
        EXPECT_EQ(numbers.back(), c.blocks.back().second);
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()); // no number twice
    }
    EXPECT_TRUE(boardBlock.contains(0x100) && boardBlock.contains(0x19F));
    EXPECT_FALSE(boardBlock.contains(0x0FF) || boardBlock.contains(0x1A0));
}

// A failed save must never leave the previous file truncated or half-written:
// a file-size limit makes the write fail half-way, as a full disk would.
TEST(ConfigFile, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    auto file = dir.path / "a.rkx4a8a";
    Register image;
    ASSERT_TRUE(writeConfigFile(image, file.string()));
    std::string before = slurp(file);

    image.setReg(0, "FF");
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    NoticeCapture capture;
    bool written = writeConfigFile(image, file.string());
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(written);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gespeichert werden."});
    EXPECT_EQ(slurp(file), before);
}

TEST(ConfigFile, WriteIntoMissingFolderFails)
{
    Register image;
    NoticeCapture capture;
    EXPECT_FALSE(writeConfigFile(image, "/nonexistent-folder/a.rkx4a8a"));
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gespeichert werden."});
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
        EXPECT_FALSE(readConfigFile(image, path)) << path;
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gelesen werden."}) << path;
        EXPECT_EQ(image.reg(0), "00") << path;
    }
    done = true;
    feeder.join();
}

} // namespace

// A register text with a line end in it must not shift the lines after it: on
// the next Open every register is taken from its own line again.
TEST(ConfigFile, LineEndsInsideAValueNeverBreakTheLines)
{
    model::Register image;
    image.setReg(0x024, "5\r\nC");
    image.setReg(0x025, "\n");
    image.setReg(0x026, "3E");
    const std::string text = model::formatConfig(image);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 417);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 417);
    model::Register back;
    ASSERT_TRUE(model::applyConfig(back, text));
    EXPECT_EQ(back.reg(0x024), "5C");
    EXPECT_EQ(back.reg(0x026), "3E");
    EXPECT_EQ(back.reg(0x027), "00");
}
