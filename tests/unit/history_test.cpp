// History entries on disk: what is written, how it is named, listed and read
// back, and what happens when the folder cannot take an entry.

#include "model/codecs.h"
#include "model/config_file.h"
#include "model/history.h"
#include "model/history_format.h"
#include "model/register.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <regex>

using namespace model;

namespace {

// A local time, as the entries are named.
std::chrono::system_clock::time_point at(int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 13;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

std::vector<std::string> fileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

Register varied(bool board, bool fms)
{
    Register image;
    image.board = board;
    image.fms = fms;
    for (int n : registerNumbers(true, true))
        image.setReg(n, hexText((n * 7 + 3) & 0xFF, 2));
    return image;
}

struct KeepCase {
    const char* name;
    HistoryRecord record;
    const char* fileName;
    const char* transfer;
    const char* model;
    const char* version;
};

HistoryRecord record(Transfer transfer, int brokenAt, std::optional<bool> model8a, bool board, bool fms,
                     const char* version, const char* port)
{
    return {transfer, brokenAt, model8a, board, fms, version, port};
}

const KeepCase keepCases[] = {
    {"read8aFull",
     record(Transfer::Read, -1, true, true, true, " KRTX8a V3.07 12.03.2004\n mit Koppelfeldplatine\n mit Option FMS",
            "ttyS0"),
     "2026-12-13_14-03-27_gelesen_8a.rkx4a8a", "gelesen", "8a, Koppelfeldplatine, Option FMS",
     "KRTX8a V3.07 12.03.2004, mit Koppelfeldplatine, mit Option FMS"},
    {"sent4a", record(Transfer::Sent, -1, false, false, false, "", "ttyUSB0"),
     "2026-12-13_14-03-27_gesendet_4a.rkx4a8a", "gesendet", "4a", "—"},
    {"brokenAtRegister", record(Transfer::SendBroken, 0x05A, true, false, true, "", "pts/3"),
     "2026-12-13_14-03-27_gesendet-abgebrochen_8a.rkx4a8a", "gesendet, abgebrochen bei Register 05A", "8a, Option FMS",
     "—"},
    {"brokenAtClosing", record(Transfer::SendBroken, -1, false, false, false, "", "COM3"),
     "2026-12-13_14-03-27_gesendet-abgebrochen_4a.rkx4a8a", "gesendet, abgebrochen beim Abschluss", "4a", "—"},
    // A file sent from the command line without --model: the model stays unknown.
    {"modelUnknown", record(Transfer::Sent, -1, std::nullopt, false, false, "", "ttyS1"),
     "2026-12-13_14-03-27_gesendet.rkx4a8a", "gesendet", "Modell unbekannt", "—"},
    // What a value holds never breaks the description's lines.
    {"oddVersionText", record(Transfer::Read, -1, false, false, false, "a\\b: c\r\nd", "x: y"),
     "2026-12-13_14-03-27_gelesen_4a.rkx4a8a", "gelesen", "4a", "a\\b: c, d"},
};

class KeepEntry : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepEntry, isListedAndReadBackAsWritten)
{
    const KeepCase& c = GetParam();
    TempDir dir;
    const std::string folder = (dir.path / "verlauf").string(); // made on first use
    Register image = varied(c.record.board, c.record.fms);

    KeepOutcome outcome = keepEntry(folder, image, c.record, at(14, 3, 27));
    ASSERT_TRUE(outcome.ok()) << outcome.text();

    std::string stem = std::string(c.fileName).substr(0, std::string(c.fileName).size() - 8);
    EXPECT_EQ(fileNames(folder), (std::vector<std::string>{c.fileName, stem + ".txt"}));
    std::vector<HistoryEntry> entries = listHistory(folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].path, outcome.path);
    EXPECT_EQ(entries[0].time, "13.12.2026 14:03:27");
    // The offset is the one the description names for this local time.
    const std::string described = slurp(std::filesystem::path(folder) / (stem + ".txt"));
    const size_t zeit = described.find("Zeit: 2026-12-13 14:03:27 ");
    ASSERT_NE(zeit, std::string::npos) << described;
    EXPECT_EQ(entries[0].isoTime, "2026-12-13T14:03:27" + described.substr(zeit + 26, 6));
    EXPECT_TRUE(std::regex_match(entries[0].isoTime, std::regex(R"(2026-12-13T14:03:27[+-]\d\d:\d\d)")))
        << entries[0].isoTime;
    EXPECT_EQ(entries[0].record, c.record);
    EXPECT_EQ(transferText(entries[0].record), c.transfer);
    EXPECT_EQ(modelText(entries[0].record), c.model);
    EXPECT_EQ(versionLine(entries[0].record, true), c.version);
    // Lists show the console's own first line; the lines after it repeat the options.
    const std::string version = c.version;
    EXPECT_EQ(versionLine(entries[0].record), version.substr(0, version.find(", ")));

    // The entry is an ordinary configuration file, byte for byte what "Speichern" writes.
    Register copy = image;
    EXPECT_EQ(slurp(outcome.path), formatConfig(copy));
    Register back;
    ASSERT_TRUE(readEntry(entries[0], back));
    EXPECT_EQ(back.board, c.record.board);
    EXPECT_EQ(back.fms, c.record.fms);
    EXPECT_EQ(back.model8a, c.record.model8a.value_or(true));
    for (int n : registerNumbers(c.record.board, c.record.fms))
        ASSERT_EQ(back.reg(n), image.reg(n)) << n;
}

INSTANTIATE_TEST_SUITE_P(History, KeepEntry, ::testing::ValuesIn(keepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is ever written over: entries of one second get a number, whatever
// else lies in the folder; the newest comes first.
TEST(History, NeverOverwritesAndListsNewestFirst)
{
    TempDir dir;
    const std::string folder = dir.path.string();
    // Someone else's files with the names the next entries would take.
    std::ofstream(dir.path / "2026-12-13_14-03-27_gelesen_8a.txt") << "fremd";
    std::ofstream(dir.path / "2026-12-13_14-03-27_gelesen_8a_3.rkx4a8a") << "fremd";
    std::ofstream(dir.path / "notizen.rkx4a8a") << "NoKF    \r\n";

    HistoryRecord read = record(Transfer::Read, -1, true, false, false, "", "ttyS0");
    HistoryRecord sent = record(Transfer::Sent, -1, true, false, false, "", "ttyS0");
    std::vector<std::string> kept;
    for (int i = 0; i < 3; ++i)
        kept.push_back(keepEntry(folder, varied(false, false), read, at(14, 3, 27)).path);
    kept.push_back(keepEntry(folder, varied(false, false), sent, at(14, 3, 28)).path);
    kept.push_back(keepEntry(folder, varied(false, false), read, at(9, 0, 0)).path);

    auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
    EXPECT_EQ(name(kept[0]), "2026-12-13_14-03-27_gelesen_8a_2.rkx4a8a");
    EXPECT_EQ(name(kept[1]), "2026-12-13_14-03-27_gelesen_8a_4.rkx4a8a");
    EXPECT_EQ(name(kept[2]), "2026-12-13_14-03-27_gelesen_8a_5.rkx4a8a");
    EXPECT_EQ(slurp(dir.path / "2026-12-13_14-03-27_gelesen_8a.txt"), "fremd");
    EXPECT_EQ(slurp(dir.path / "2026-12-13_14-03-27_gelesen_8a_3.rkx4a8a"), "fremd");

    std::vector<std::string> listed;
    for (const HistoryEntry& e : listHistory(folder))
        listed.push_back(name(e.path));
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "2026-12-13_14-03-28_gesendet_8a.rkx4a8a", "2026-12-13_14-03-27_gelesen_8a_5.rkx4a8a",
                          "2026-12-13_14-03-27_gelesen_8a_4.rkx4a8a", "2026-12-13_14-03-27_gelesen_8a_3.rkx4a8a",
                          "2026-12-13_14-03-27_gelesen_8a_2.rkx4a8a", "2026-12-13_09-00-00_gelesen_8a.rkx4a8a"}));
}

// Other configuration files take free names as the entries do (a read of several
// consoles into a folder): each name is taken when handed out, so two writers
// never get the same one, even before either has written its file.
TEST(History, ReservedConfigFileNamesAreNeverHandedOutTwice)
{
    TempDir dir;
    const std::string folder = dir.path.string();
    std::ofstream(dir.path / "ttyUSB0_2026-12-13_14-03-27.rkx4a8a") << "vorhanden";
    const KeepOutcome first = reserveConfigFile(folder, "ttyUSB0_2026-12-13_14-03-27");
    const KeepOutcome second = reserveConfigFile(folder, "ttyUSB0_2026-12-13_14-03-27");
    ASSERT_TRUE(first.ok() && second.ok()) << first.text() << second.text();
    auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
    EXPECT_EQ(name(first.path), "ttyUSB0_2026-12-13_14-03-27_2.rkx4a8a");
    EXPECT_EQ(name(second.path), "ttyUSB0_2026-12-13_14-03-27_3.rkx4a8a");
    EXPECT_EQ(slurp(dir.path / "ttyUSB0_2026-12-13_14-03-27.rkx4a8a"), "vorhanden");

    // A folder that cannot hold files: no name, and the reason.
    const std::string notAFolder = (dir.path / "ttyUSB0_2026-12-13_14-03-27.rkx4a8a").string();
    const KeepOutcome refused = reserveConfigFile(notAFolder, "ttyUSB1");
    EXPECT_EQ(refused.failure, KeepOutcome::Failure::FileNotCreated);
    EXPECT_NE(refused.text().find("kann nicht angelegt werden"), std::string::npos) << refused.text();
}

// An entry whose description was deleted still lists, from its name and header;
// a file that only looks like an entry cannot be read but breaks nothing.
TEST(History, EntryWithoutDescription)
{
    TempDir dir;
    Register image = varied(true, true);
    KeepOutcome outcome =
        keepEntry(dir.path.string(), image, record(Transfer::Sent, -1, true, true, true, "v", "p"), at(8, 0, 0));
    ASSERT_TRUE(outcome.ok());
    std::filesystem::remove(dir.path / "2026-12-13_08-00-00_gesendet_8a.txt");
    std::ofstream(dir.path / "2026-12-13_07-00-00_gelesen_4a.rkx4a8a") << "kaputt";

    std::vector<HistoryEntry> entries = listHistory(dir.path.string());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].record, record(Transfer::Sent, -1, true, true, true, "", ""));
    EXPECT_EQ(entries[1].record, record(Transfer::Read, -1, false, false, false, "", ""));
    EXPECT_EQ(entries[0].isoTime, "2026-12-13T08:00:00"); // local time; only the description knows its offset
    Register back;
    EXPECT_FALSE(readEntry(entries[1], back));
    // Quietly: a plain bool, no notices for the user.
    static_assert(std::is_same_v<decltype(readEntry(entries[1], back)), bool>);
}

// The ISO time takes the description's offset only when its time is the name's.
TEST(History, IsoTimeTakesTheOffsetOfTheSameTime)
{
    const struct {
        const char* description;
        const char* iso;
    } cases[] = {
        {"Zeit: 2026-12-13 14:03:27 +01:00\r\n", "2026-12-13T14:03:27+01:00"},
        {"Vorgang: gelesen\nZeit: 2026-12-13 14:03:27 -09:30\n", "2026-12-13T14:03:27-09:30"},
        {"Zeit: 2026-12-13 14:03:28 +01:00\r\n", "2026-12-13T14:03:27"}, // another second
        {"Zeit: 2026-12-13 14:03:27 +1:00\r\n", "2026-12-13T14:03:27"},  // no offset as written
        {"Zeit: 2026-12-13 14:03:27\r\n", "2026-12-13T14:03:27"},
        {"", "2026-12-13T14:03:27"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::isoTime("2026-12-13_14-03-27", c.description), c.iso) << c.description;
}

// A folder that cannot be made (its parent is a file: this holds for root too)
// gives a reason and leaves nothing behind.
TEST(History, UnwritableFolderGivesAReason)
{
    TempDir dir;
    std::ofstream(dir.path / "datei") << "x";
    const std::string folder = (dir.path / "datei" / "verlauf").string();
    KeepOutcome outcome = keepEntry(folder, Register(), HistoryRecord(), at(8, 0, 0));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.text(), "Der Ordner kann nicht angelegt werden");
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_TRUE(listHistory(folder).empty());
    EXPECT_EQ(fileNames(dir.path), std::vector<std::string>{"datei"});
}

} // namespace

// Without a folder nothing is written, and the user is told why in German.
TEST(History, NoFolderKeepsNothingAndSaysSo)
{
    const KeepOutcome outcome = keepEntry("", Register(), HistoryRecord(), at(8, 0, 0));
    EXPECT_EQ(outcome.failure, KeepOutcome::Failure::NoFolder);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.text(), "Kein Ordner für den Verlauf");
    EXPECT_TRUE(outcome.path.empty());
}
