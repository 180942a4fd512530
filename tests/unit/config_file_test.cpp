#include "model/config_file.h"
#include "model/register.h"
#include "notice_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace model;

namespace {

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

// A file name with umlauts is written and read under that name, also on
// Windows, whose narrow calls would take it in the system's code page.
TEST(ConfigFile, NameWithUmlautsIsWrittenAndReadUnderItsName)
{
    TempDir dir;
    const std::u8string name = u8"Gerät Süd.rkx4a8a";
    const std::filesystem::path file = dir.path / name;
    const std::u8string utf8 = file.u8string();
    const std::string path(utf8.begin(), utf8.end());
    Register source;
    source.setReg(0x24, "5A");
    ASSERT_TRUE(writeConfigFile(source, path).value);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    Register image;
    ASSERT_TRUE(readConfigFile(image, path).value);
    EXPECT_EQ(image.reg(0x24), "5A");
}

TEST(ConfigFile, WriteIntoMissingFolderFails)
{
    Register image;
    NoticeCapture capture;
    EXPECT_FALSE(capture.take(writeConfigFile(image, "/nonexistent-folder/a.rkx4a8a")));
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Datei konnte nicht gespeichert werden."});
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
    ASSERT_TRUE(model::applyConfig(back, text).value);
    EXPECT_EQ(back.reg(0x024), "5C");
    EXPECT_EQ(back.reg(0x026), "3E");
    EXPECT_EQ(back.reg(0x027), "00");
}

// The file holds every text in upper case; the caller's image keeps its own
// until the window upper-cases it for what it saved: the same registers the
// file holds (the FMS block always, the board's only with the board).
TEST(ConfigFile, FileTextsAreUpperCasedInTheFileNotInTheImage)
{
    model::Register image;
    image.setReg(0x005, "3a");
    image.setReg(0x105, "ab"); // board block, no board: not in the file
    image.setReg(0x2AB, "fe"); // FMS block, no FMS flag: in the file all the same
    const std::string text = model::formatConfig(image);
    EXPECT_NE(text.find("\r\nR005 3A\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nR2AB FE\r\n"), std::string::npos);
    EXPECT_EQ(text.find("R105"), std::string::npos);
    EXPECT_EQ(image.reg(0x005), "3a");
    EXPECT_EQ(image.reg(0x2AB), "fe");

    model::upperCaseFileTexts(image);
    EXPECT_EQ(image.reg(0x005), "3A");
    EXPECT_EQ(image.reg(0x2AB), "FE");
    EXPECT_EQ(image.reg(0x105), "ab");
    EXPECT_EQ(model::formatConfig(image), text);
}
