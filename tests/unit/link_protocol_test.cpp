// The read and send procedures against the in-process console, in virtual time.

#include "link_support.h"

#include "app/link_messages.h"
#include "link/reader.h"
#include "link/texts.h"
#include "model/codecs.h"
#include "model/register.h"

#include <gtest/gtest.h>

using namespace consolelink;
using namespace simulator;

namespace {

// One console fitting, together with what a read of it should find.
struct Combination {
    const char* name;
    bool model8a, board, fms;
    // What the read finds: the board only on model 8a.
    bool foundBoard;
};

// Lets gtest print a case by its name.
void PrintTo(const Combination& c, std::ostream* os)
{
    *os << c.name;
}

// 4a_boardIgnored fits a board on a 4a; foundBoard stays false there, because a board is only
// reported on an 8a.
const Combination combinations[] = {
    {"4a", false, false, false, false},
    {"4a_fms", false, false, true, false},
    {"4a_boardIgnored", false, true, false, false},
    {"8a", true, false, false, false},
    {"8a_board", true, true, false, true},
    {"8a_fms", true, false, true, false},
    {"8a_board_fms", true, true, true, true},
};

class ReadCombination : public ::testing::TestWithParam<Combination> {};

TEST_P(ReadCombination, readsEveryFittedBlockInOrderAndPace)
{
    const Combination& c = GetParam();
    ConsoleModel console({c.model8a, c.board, c.fms});
    fillPattern(console);
    VirtualClock clock;
    FakeLine line(console, clock);
    // The listener is given the clock so it can note when the progress went back.
    RecordingListener listener(clock);
    ASSERT_FALSE(line.open("/dev/ttyS0"));

    ReadResult result = readDevice(line, clock, listener);

    EXPECT_FALSE(result.failure);
    EXPECT_TRUE(result.identified);
    EXPECT_EQ(result.model8a, c.model8a);
    EXPECT_EQ(result.board, c.foundBoard);
    EXPECT_EQ(result.fms, c.fms);
    // Model, then the console's firmware string, then one line per found option, board before FMS.
    std::string version = std::string(" KRTX") + (c.model8a ? "8a" : "4a") + " V3.07 12.03.2004";
    if (c.foundBoard)
        version += "\n mit Koppelfeldplatine";
    if (c.fms)
        version += "\n mit Option FMS";
    EXPECT_EQ(result.versionText, version);

    // Commands in order.
    std::vector<std::string> expected{"$K7\r", "R100\r", "F\r"};
    // Requests for the found blocks, between the fixed start and the closing command.
    for (const std::string& cmd : blockRequests(c.foundBoard, c.fms))
        expected.push_back(cmd);
    expected.push_back("X\r");
    EXPECT_EQ(commandsOf(line), expected);

    // Requests 40 ms apart inside a block.
    const auto& sent = line.sent();
    int paced = 0;
    // Starts at index 4, after the opening, R100, F and the first block request R000, so every
    // compared pair is two block requests. Only pairs whose register numbers are one apart count,
    // which skips the jump from one block to the next.
    for (std::size_t i = 4; i + 1 < sent.size(); ++i) {
        if (sent[i].command[0] == 'R' && sent[i - 1].command[0] == 'R'
            && model::hexToInt(sent[i].command.substr(1, 3)) == model::hexToInt(sent[i - 1].command.substr(1, 3)) + 1) {
            EXPECT_EQ(sent[i].atMs - sent[i - 1].atMs, 40) << sent[i].command;
            ++paced;
        }
    }
    EXPECT_GE(paced, 158);

    // Nothing but the prescribed waits: time-outs while identifying, 40 ms per
    // request, 3000 ms at the end (the console answers at once).
    int total = transferTotal(c.foundBoard, c.fms);
    int timeouts = c.fms ? 8 : 9; // without FMS "F" gets a 3-byte answer and 7 of its 10 reads time out
    // With T requests and no FMS, the clock reads 9*102 + 40*T + 3000 ms; nothing else may take
    // virtual time.
    EXPECT_EQ(clock.elapsedMs(), timeouts * 102LL + 40LL * total + 3000);
    // The 40 ms come before each request; "X" follows the last one at once,
    // then the line closes, then the 3000 ms, then the progress goes back.
    EXPECT_EQ(sent[3].command, "R000\r");
    // R000 goes out 40 ms after the last identification time-out, so only the time-outs pass
    // before it.
    EXPECT_EQ(sent[3].atMs, timeouts * 102LL + 40);
    // X goes out at the same virtual time as the last request, and the line closes at that moment
    // too.
    EXPECT_EQ(sent.back().atMs, sent[sent.size() - 2].atMs);
    EXPECT_EQ(line.closedAtMs(), sent.back().atMs);
    // The progress goes back only after the 3000 ms closing wait, at the clock's final value.
    EXPECT_EQ(listener.positionAtMs, clock.elapsedMs());

    // Progress: the block range, one step per request, then back to 0..160 at 0.
    EXPECT_EQ(listener.ranges, (std::vector<int>{total, 160}));
    EXPECT_EQ(listener.steps, total);
    EXPECT_EQ(listener.position, 0);
    EXPECT_TRUE(listener.reports.empty());

    // Every register of the fitted blocks, with the console's value.
    ASSERT_EQ(result.registers.size(), static_cast<std::size_t>(total));
    // Each value's text is compared with the pattern for its number; on a mismatch the number is
    // printed in hex.
    for (const RegisterValue& value : result.registers)
        EXPECT_EQ(value.text, model::regText(patternValue(value.number))) << std::hex << value.number;
    EXPECT_FALSE(line.isOpen());
}

class SendCombination : public ::testing::TestWithParam<Combination> {};

TEST_P(SendCombination, writesEveryDeclaredRegisterPaced)
{
    const Combination& c = GetParam();
    ConsoleModel console({c.model8a, c.board, c.fms});
    VirtualClock clock;
    FakeLine line(console, clock);
    RecordingListener listener(clock);
    model::Register image;
    // The image's flags decide what is sent; the console's fitting decides what it keeps.
    image.board = c.board;
    image.fms = c.fms;
    // Only registers the image holds get the pattern value; the others stay empty.
    for (int n = 0; n < 0x300; ++n)
        if (!image.reg(n).empty())
            image.setReg(n, model::regText(patternValue(n)));
    ASSERT_FALSE(line.open("/dev/ttyS0"));

    // An empty failure means the send ended without an error.
    EXPECT_FALSE(sendDevice(line, clock, registersToSend(image), listener));

    std::vector<std::string> commands = commandsOf(line);
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.front(), "$K7\r");
    EXPECT_EQ(commands.back(), "X\r");
    // Strips the opening and closing commands; the remaining program commands must match
    // registersToSend, in order.
    std::vector<std::string> programs(commands.begin() + 1, commands.end() - 1);
    std::vector<std::string> expected;
    for (const RegisterValue& v : registersToSend(image)) {
        expected.push_back(programCommand(v.number, v.text));
    }
    EXPECT_EQ(programs, expected);
    EXPECT_EQ(programs.size(), static_cast<std::size_t>(transferTotal(c.board, c.fms)));

    // Absolute pacing: 1000 ms after opening, then 30 ms (50 ms for FMS) after each command.
    long long at = 1000;
    const auto& sent = line.sent();
    for (std::size_t i = 1; i + 1 < sent.size(); ++i) {
        EXPECT_EQ(sent[i].atMs, at) << sent[i].command;
        // command[1] is the first hex digit of the register number: a '2', the 0x200 range, adds
        // 50 ms before the next command, any other digit 30 ms.
        at += sent[i].command[1] == '2' ? 50 : 30;
    }
    // X follows the last interval and the close happens at the same moment; the clock ends 3000 ms
    // later.
    EXPECT_EQ(sent.back().atMs, at);
    EXPECT_EQ(line.closedAtMs(), at);
    EXPECT_EQ(clock.elapsedMs(), at + 3000);
    EXPECT_EQ(listener.positionAtMs, at + 3000);

    EXPECT_EQ(listener.ranges, (std::vector<int>{transferTotal(c.board, c.fms)}));
    EXPECT_EQ(listener.steps, transferTotal(c.board, c.fms));
    EXPECT_EQ(listener.position, 0);
    // The console took every register it has.
    for (int n = 0; n < 0x300; ++n) {
        // Below 0x100 always; 0x100 to 0x1FF only with a board; 0x200 and up only with FMS.
        // Registers the console lacks are skipped.
        if (console.exists(n) && (n < 0x100 || (n < 0x200 && c.board) || (n >= 0x200 && c.fms))) {
            EXPECT_EQ(console.reg(n), patternValue(n)) << std::hex << n;
        }
    }
}

// Both suites run over the same combinations, each named by its name field.
INSTANTIATE_TEST_SUITE_P(Link, ReadCombination, ::testing::ValuesIn(combinations),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Link, SendCombination, ::testing::ValuesIn(combinations),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- identification

struct IdentCase {
    const char* name;
    const char* banner;
    bool identified;
    bool model8a;
    bool board;
    const char* version;
};

void PrintTo(const IdentCase& c, std::ostream* os)
{
    *os << c.name;
}

const IdentCase identCases[] = {
    {"krtx8WithBoard", "\r\nKRTX8 V2, (C) Z\r\n", true, true, true, "\nKRTX8 V2\n mit Koppelfeldplatine"},
    {"kx4IgnoresBoardMarker", "\r\nKX4 V2, (C) Z\r\n", true, false, false, "\nKX4 V2"},
    {"lowerKx8", "##kx8 Test, (C) x", true, true, true, "#kx8 Test\n mit Koppelfeldplatine"},
    {"krtx8BeforeKx4", "xKX4 KRTX8, (C)", true, true, true, " KRTX8\n mit Koppelfeldplatine"},
    {"markerAtFirstCharacter", "KRTX8a V1, (C) x", false, false, false, "KRTX8a V1"},
    {"copyrightWithoutMarker", "\r\nFoo Bar, (C) x", false, false, false, "\r\nFoo Bar"},
    {"noCopyright", "\r\nKRTX4 V9\r\n", true, false, false, "\nKRTX4 V9\r\n>100: 10\r"},
    {"copyrightFirst", "(C)KRTX4", true, false, false, ""},
};

class Identification : public ::testing::TestWithParam<IdentCase> {};

TEST_P(Identification, modelBoardAndVersionText)
{
    const IdentCase& c = GetParam();
    // Every case uses an 8a with a board and no FMS, so the banner alone decides what the read
    // reports.
    ConsoleModel console({true, true, false});
    VirtualClock clock;
    FakeLine::Faults faults;
    faults.banner = c.banner;
    FakeLine line(console, clock, faults);
    RecordingListener listener;
    line.open("/dev/ttyS0");

    ReadResult result = readDevice(line, clock, listener);

    EXPECT_EQ(result.identified, c.identified);
    EXPECT_EQ(result.model8a, c.model8a);
    EXPECT_EQ(result.board, c.board);
    EXPECT_EQ(result.versionText, c.version);
    ASSERT_EQ(listener.reports.size(), c.identified ? 0u : 1u);
    // A failed identification is reported once as NoConsole, shown without an icon, and leaves no
    // registers.
    if (!c.identified) {
        EXPECT_EQ(listener.reports[0].kind, LinkFailure::Kind::NoConsole);
        ui::Message shown = app::failureMessage(listener.reports[0]);
        EXPECT_EQ(shown.text, "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.");
        EXPECT_EQ(shown.icon, ui::Icon::None);
        EXPECT_TRUE(result.registers.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Link, Identification, ::testing::ValuesIn(identCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value in lower case is the same value; see the hostile consoles for values
// that are no two hexadecimal digits.
TEST(LinkRead, lowerCaseValuesAreTakenInUpperCase)
{
    ConsoleModel console({true, false, false});
    VirtualClock clock;
    FakeLine::Faults faults;
    // The console answers register 05A with a lower-case value.
    faults.rawValue[0x05A] = "1f";
    FakeLine line(console, clock, faults);
    RecordingListener listener;
    line.open("/dev/ttyS0");
    ReadResult result = readDevice(line, clock, listener);
    ASSERT_FALSE(result.failure);
    model::Register image;
    // applyRead copies the read into the image, marks it changed and takes over the model.
    applyRead(result, image);
    EXPECT_EQ(image.reg(0x05A), "1F");
    EXPECT_TRUE(image.changed);
    EXPECT_TRUE(image.model8a);
    std::vector<std::string> commands = commandsOf(line);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "R05A\r"), 1); // not asked again
}

// ---------------------------------------------------------------- hostile consoles

struct HostileCase {
    const char* name;
    FakeLine::Faults faults;
    bool identified;                        // the read ends as an identified one
    const char* message;                    // part of the message the user sees ("" none)
    long long boundMs;                      // the read has ended by then (virtual time)
    std::vector<std::string> extraCommands; // commands that must appear
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Helpers that each set one fault on otherwise default Faults.
FakeLine::Faults silent()
{
    FakeLine::Faults f;
    f.silent = true;
    return f;
}
FakeLine::Faults garbage()
{
    FakeLine::Faults f;
    f.garbage = true;
    return f;
}
FakeLine::Faults stopsAfter(int reads)
{
    FakeLine::Faults f;
    f.silentAfterReads = reads;
    return f;
}
FakeLine::Faults noiseAfter(int reads)
{
    FakeLine::Faults f;
    f.noiseAfterReads = reads;
    return f;
}
FakeLine::Faults drops(int number, int times)
{
    FakeLine::Faults f;
    f.dropReply[number] = times;
    return f;
}
FakeLine::Faults sendsAsValue(int number, const std::string& value)
{
    FakeLine::Faults f;
    f.rawValue[number] = value;
    return f;
}
FakeLine::Faults writeFails(int index)
{
    FakeLine::Faults f;
    f.failWriteAt = index;
    return f;
}
FakeLine::Faults readFails(int after)
{
    FakeLine::Faults f;
    f.failReadAfter = after;
    return f;
}

// A full read of an 8a without options in virtual time: 9 identification time-outs of 102 ms, 160
// requests 40 ms apart and the 3000 ms closing wait, 918 + 6400 + 3000 = 10318 ms. The bounds
// below add what retries and waits may cost on top.
const long long fullBase = 9 * 102 + 160 * 40 + 3000;

// Every case runs against an 8a without board or FMS. A silent console takes 12 time-outs and then
// the closing wait. Garbage may take one more second on top of that.
const HostileCase hostileCases[] = {
    {"saysNothing", silent(), false, "Es konnte keine Verbindung", 12 * 102 + 3000, {"X\r"}},
    {"garbage", garbage(), false, "Es konnte keine Verbindung", 12 * 102 + 3000 + 1000, {"X\r"}},
    {"stopsInTheMiddleOfABlock",
     stopsAfter(80),
     false,
     "antwortet nicht mehr (keine Antwort auf „R09F“)",
     fullBase + 1100,
     {"X\r"}},
    {"noiseInsteadOfAnswers",
     noiseAfter(80),
     false,
     "antwortet nicht wie erwartet (auf „R09F“)",
     fullBase + 1000 + 160 * 32 + 500,
     {"X\r"}},
    {"dropsOneLineOnce", drops(0x05A, 1), true, "", fullBase + 40, {"R05A\r"}},
    {"dropsTheEndMarkerLineOnce", drops(0x09F, 1), true, "", fullBase + 1100, {"R09F\r"}},
    {"dropsTheEndMarkerLineTwice",
     drops(0x09F, 2),
     false,
     "antwortet nicht mehr (keine Antwort auf „R09F“)",
     fullBase + 2100,
     {"R09F\r", "X\r"}},
    {"dropsOneLineTwice", drops(0x05A, 2), false, "Register 05A", fullBase + 1100, {"X\r"}},
    // A value that is not two hexadecimal digits is a lost line: asked once more, then the read fails.
    {"valueNotHexadecimal", sendsAsValue(0x05A, "G1"), false, "Register 05A", fullBase + 1100, {"R05A\r", "X\r"}},
    {"valueWithSigns", sendsAsValue(0x05A, "x!"), false, "Register 05A", fullBase + 1100, {"R05A\r", "X\r"}},
    {"lineEndAsValue", sendsAsValue(0x05A, "\r\n"), false, "Register 05A", fullBase + 1100, {"R05A\r", "X\r"}},
    {"writeFails", writeFails(50), false, "der Befehl „R02F“ konnte nicht gesendet werden", fullBase, {}},
    {"readFails", readFails(300), false, "die Antwort auf „R09F“ konnte nicht gelesen werden", fullBase, {}},
};

class HostileConsole : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileConsole, endsInTimeWithItsMessage)
{
    const HostileCase& c = GetParam();
    ConsoleModel console({true, false, false});
    VirtualClock clock;
    FakeLine line(console, clock, c.faults);
    RecordingListener listener(clock);
    line.open("/dev/ttyS0");

    ReadResult result = readDevice(line, clock, listener);

    // Only an upper bound: the read must have ended by then.
    EXPECT_LE(clock.elapsedMs(), c.boundMs);
    // Once "X" went out the console gets its 3000 ms after the close; a broken line ends at once.
    std::vector<std::string> sentCommands = commandsOf(line);
    bool closingSent = std::count(sentCommands.begin(), sentCommands.end(), "X\r") > 0;
    EXPECT_EQ(clock.elapsedMs(), line.closedAtMs() + (closingSent ? 3000 : 0));
    EXPECT_EQ(listener.positionAtMs, clock.elapsedMs());
    EXPECT_EQ(result.identified, c.identified);
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(listener.position, 0);
    // The failure and every report the listener got are joined into one text, so the expected part
    // may come from either.
    std::string shown = failureText(result.failure);
    for (const LinkFailure& f : listener.reports)
        shown += failureText(f);
    // An empty expected message means no failure and no report at all.
    if (std::string(c.message).empty())
        EXPECT_EQ(shown, "");
    else
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
    // An identified read, even one that needed a retry, holds all 160 registers with the console's
    // values.
    if (c.identified) {
        ASSERT_EQ(result.registers.size(), 160u);
        for (const RegisterValue& v : result.registers)
            EXPECT_EQ(v.text, model::regText(console.reg(v.number)));
    } else {
        EXPECT_TRUE(result.registers.empty());
    }
    std::vector<std::string> commands = commandsOf(line);
    // A listed request appears twice, as the first try and the repeat; X appears exactly once.
    for (const std::string& cmd : c.extraCommands)
        EXPECT_EQ(std::count(commands.begin(), commands.end(), cmd), cmd == "X\r" ? 1 : 2) << cmd;

    // A broken-off read puts nothing into the image.
    model::Register image;
    applyRead(result, image);
    if (result.failure) {
        EXPECT_EQ(image.versionText, model::defaultVersionText);
        EXPECT_FALSE(image.changed);
    }
}

INSTANTIATE_TEST_SUITE_P(Link, HostileConsole, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkSend, lineErrorEndsAtOnceWithAMessage)
{
    ConsoleModel console({true, false, false});
    VirtualClock clock;
    // The write with index 10 fails. Index 0 is the opening, so nine program commands got out and
    // the tenth, for register 009, did not.
    FakeLine line(console, clock, writeFails(10));
    RecordingListener listener;
    line.open("/dev/ttyS0");
    model::Register image;
    LinkFailure failure = sendDevice(line, clock, registersToSend(image), listener);
    // The failure names the command without its carriage return.
    EXPECT_EQ(failure, LinkFailure(LinkFailure::Kind::LineWrite, "P009 00"));
    std::string error = failureText(failure);
    EXPECT_NE(error.find("„P009 00“ konnte nicht gesendet werden"), std::string::npos) << error;
    // The failed write is not counted among the sent commands.
    EXPECT_EQ(line.sent().size(), 10u);
    // The bound leaves room only for the opening pause and the pacing of the program commands, not
    // for the 3000 ms closing wait.
    EXPECT_LT(clock.elapsedMs(), 1000 + 10 * 30 + 1); // no closing wait
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(listener.position, 0);
}

// An adapter pulled during the second after "$K7": the send hears the broken
// line at once instead of finding it with its first programming command.
TEST(LinkSend, lineBrokenDuringTheOpeningPauseEndsAtOnce)
{
    ConsoleModel console({true, false, false});
    VirtualClock clock;
    // The second write fails and every read fails from the start. The failure is reported as a
    // read on $K7 while the clock still stands at 0, so the one-second pause is never waited out.
    FakeLine::Faults gone = writeFails(1);
    gone.failReadAfter = 0;
    FakeLine line(console, clock, gone);
    RecordingListener listener;
    line.open("/dev/ttyS0");
    model::Register image;
    LinkFailure failure = sendDevice(line, clock, registersToSend(image), listener);
    EXPECT_EQ(failure, LinkFailure(LinkFailure::Kind::LineRead, "$K7"));
    EXPECT_EQ(commandsOf(line), std::vector<std::string>{"$K7\r"});
    EXPECT_EQ(clock.elapsedMs(), 0);
    EXPECT_FALSE(line.isOpen());
}

// A 100-character command, carriage return included, is written; one of 101 characters is dropped
// without being recorded.
TEST(LinkSend, overlongCommandIsNotWritten)
{
    ConsoleModel console({true, false, false});
    VirtualClock clock;
    FakeLine line(console, clock);
    line.open("/dev/ttyS0");
    line.write(std::string(99, 'A') + "\r");
    line.write(std::string(100, 'A') + "\r");
    ASSERT_EQ(line.sent().size(), 1u);
    EXPECT_EQ(line.sent()[0].command.size(), 100u);
}

// ---------------------------------------------------------------- what the user reads

// The whole text of every outcome, and how the main window shows it.
TEST(LinkTexts, everyFailureInTheUsersWordsAndItsBox)
{
    using Kind = LinkFailure::Kind;
    // Endings of the line-broken and read-aborted messages.
    const char* const lineBroken = "\nDie Übertragung wurde abgebrochen. Bitte Kabel und Port prüfen.";
    const char* const readAborted = "\nDas Lesen wurde abgebrochen.";
    struct Case {
        LinkFailure failure;
        std::string text;
        const char* title;
        ui::Icon icon;
    };
    // NoConsole has no title and no icon; each other kind shown here is a warning titled Fehler.
    const Case cases[] = {
        {LinkFailure(Kind::NoConsole), "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.", "",
         ui::Icon::None},
        {LinkError(LinkError::Write, "R02F\r").failure(),
         std::string("Die Verbindung zum Zarvo ist unterbrochen: der Befehl „R02F“ konnte nicht gesendet werden.")
             + lineBroken,
         "Fehler", ui::Icon::Warning},
        {LinkError(LinkError::Read, "R09F\r").failure(),
         std::string("Die Verbindung zum Zarvo ist unterbrochen: die Antwort auf „R09F“ konnte nicht gelesen "
                     "werden.")
             + lineBroken,
         "Fehler", ui::Icon::Warning},
        {aboutCommand(Kind::ConsoleSilent, "R19F\r"),
         std::string("Der Zarvo antwortet nicht mehr (keine Antwort auf „R19F“).") + readAborted, "Fehler",
         ui::Icon::Warning},
        {aboutCommand(Kind::UnexpectedReply, "R09F\r"),
         std::string("Der Zarvo antwortet nicht wie erwartet (auf „R09F“).") + readAborted, "Fehler",
         ui::Icon::Warning},
        {LinkFailure(Kind::LostReply, {}, 0x05A),
         std::string("Der Wert von Register 05A kam auch nach erneuter Abfrage nicht an.") + readAborted, "Fehler",
         ui::Icon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(failureText(c.failure), c.text);
        ui::Message box = app::failureMessage(c.failure);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.buttons, ui::Buttons::Ok);
    }
    // No failure gives no text.
    EXPECT_EQ(failureText(LinkFailure()), "");
    // A LinkError becomes the failure for the same command, without its carriage return.
    EXPECT_EQ(LinkError(LinkError::Write, "P009 00\r").failure(), LinkFailure(Kind::LineWrite, "P009 00"));
}

// ---------------------------------------------------------------- factory reset

struct ScriptedQuestions : ResetQuestions {
    // A fixed answer to the board question, with counts of how often each question was asked.
    bool answer;
    int asked = 0, confirmed = 0;
    explicit ScriptedQuestions(bool a) : answer(a) {}
    bool resetBoardRegisters() override
    {
        ++asked;
        return answer;
    }
    void confirmPowerCycle() override { ++confirmed; }
};

struct ResetCase {
    const char* name;
    bool boardFlag, answer;
    std::vector<std::string> commands;
    int asked, confirmed;
};

void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.name;
}

// The board question is asked only when the board flag is set. A yes adds a board command between
// the two openings and asks for a power cycle.
const ResetCase resetCases[] = {
    {"noBoard", false, true, {"$K7\r", "$K7\r", "H08778387698\r"}, 0, 0},
    {"boardAnswerNo", true, false, {"$K7\r", "$K7\r", "H08778387698\r"}, 1, 0},
    {"boardAnswerYes", true, true, {"$K7\r", "P17F FF\r", "$K7\r", "H08778387698\r"}, 1, 1},
};

class FactoryReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(FactoryReset, sequenceAndConsoleState)
{
    const ResetCase& c = GetParam();
    ConsoleModel console({true, true, true});
    fillPattern(console);
    VirtualClock clock;
    FakeLine line(console, clock);
    line.open("/dev/ttyS0");
    ScriptedQuestions questions(c.answer);

    EXPECT_FALSE(factoryResetSequence(line, clock, c.boardFlag, questions));

    EXPECT_EQ(commandsOf(line), c.commands);
    EXPECT_EQ(questions.asked, c.asked);
    EXPECT_EQ(questions.confirmed, c.confirmed);
    EXPECT_EQ(line.closedAtMs(), 0); // closed before the 3000 ms
    // All commands go out at time 0; the only time spent is the 3000 ms wait after the close.
    EXPECT_EQ(clock.elapsedMs(), 3000);
    // 0x024 and 0x200 are reset whatever the answer; 0x101 only when the board was flagged and the
    // answer was yes.
    EXPECT_EQ(console.reg(0x024), ConsoleModel::factoryValue(0x024));
    EXPECT_EQ(console.reg(0x200), ConsoleModel::factoryValue(0x200));
    bool boardReset = c.boardFlag && c.answer;
    EXPECT_EQ(console.reg(0x101), boardReset ? ConsoleModel::factoryValue(0x101) : patternValue(0x101));
}

INSTANTIATE_TEST_SUITE_P(Link, FactoryReset, ::testing::ValuesIn(resetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a console answers to the opening, on a line that replies with it once.
class AnsweringLine : public SerialLine {
public:
    explicit AnsweringLine(std::string answer) : answer_(std::move(answer)) {}
    OpenFailure open(const std::string&) override { return {}; }
    bool isOpen() const override { return true; }
    void write(const std::string& command) override
    {
        // Only the opening command makes the line answer; any other write is ignored, so
        // identification sees nothing but this answer.
        if (command == openingCommand)
            pending_ += answer_;
    }
    std::optional<std::uint8_t> readByte(std::chrono::milliseconds) override
    {
        // Returns nothing at once when drained, without using the time-out or the clock.
        if (pending_.empty())
            return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(pending_.front());
        pending_.erase(0, 1);
        return byte;
    }
    void close() override {}

private:
    std::string answer_, pending_;
};

struct IdentityCase {
    const char* name;
    const char* answer;
    bool identified, model8a, board;
};

// Going by the cases: the marker must not be the first character, and lower case counts. An 8a
// marker is found before a 4a one anywhere in the text. The board shows as a >100: reply within
// the answer, and only on an 8a.
const IdentityCase identityCases[] = {
    {"long 8a", "\r\nZarvo BOS KRTX8a V3.07", true, true, false},
    {"short 4a", " KX4 V2.10", true, false, false},
    {"lower-case 8a", " kx8 V1.0", true, true, false},
    {"lower-case 4a", " kx4 V1.0", true, false, false},
    {"8a texts are tested first", " KRTX4a V3.05 KX8", true, true, false},
    {"not at the very first character", "KRTX8a V3.07", false, false, false},
    {"no model in the answer", " KRTX V3.07", false, false, false},
    {"the board on an 8a", " KRTX8a V3.07 >100: 5C", true, true, true},
    {"no board on a 4a", " KRTX4a V3.05 >100: 5C", true, false, false},
};

TEST(LinkIdentify, theAnswerToTheOpeningNamesModelAndBoard)
{
    for (const IdentityCase& c : identityCases) {
        SCOPED_TRACE(c.name);
        AnsweringLine line(c.answer);
        VirtualClock clock;
        RecordingListener listener;
        // The Reader is used directly, so identification is tested on its own, without a full
        // read.
        Reader reader(line, clock, listener);
        std::string reply;
        const ConsoleIdentity identity = reader.identify(reply);
        EXPECT_EQ(identity.identified, c.identified);
        EXPECT_EQ(identity.model8a, c.model8a);
        EXPECT_EQ(identity.board, c.board);
    }
}

} // namespace
