// Sends that identify the console first, check what they wrote and send only
// what changed, through the transfer service, in virtual time: what reaches
// the console, when, and what the outcome and the history say.

#include "link_support.h"
#include "temp_dir.h"

#include "link/outcome_texts.h"
#include "link/transfer_service.h"
#include "model/codecs.h"
#include "model/history.h"
#include "model/register.h"

#include <gtest/gtest.h>

using namespace consolelink;
using namespace simulator;

namespace {

// Every open of the port gets a fake line of its own on the same console,
// with the faults given for that open (the send, then the check).
struct Bench {
    // fillPattern gives every console register a known starting value, which imageOf and the
    // assertions rebuild with patternValue, so a register that a send leaves alone still compares
    // equal.
    explicit Bench(ConsoleModel::Options options) : console(options) { fillPattern(console); }

    // Builds a fresh TransferSetup on each call. The closures capture this, so the Bench must
    // outlive every transfer started with the setup it returns.
    TransferSetup setup()
    {
        TransferSetup s;
        s.makeLine = [this](const std::string&) -> std::unique_ptr<SerialLine> {
            // The number of lines made so far picks the faults. The first open gets faults[0], the
            // second (the check's fresh open of the port) gets faults[1], and any open past the
            // end of the list gets no faults. For example, faults = {silentLine()} silences only
            // the first open.
            const size_t open = lines.size();
            FakeLine::Faults f = open < faults.size() ? faults[open] : FakeLine::Faults{};
            auto line = std::make_unique<FakeLine>(console, clock, f);
            // Only the count of these pointers is read here. The FakeLine itself is owned by the
            // Forward handed to the transfer service.
            lines.push_back(line.get());
            // The wrapper copies the line's commands into sent when it is destroyed, so sent still
            // holds them after the service has dropped the line.
            return std::make_unique<Forward>(std::move(line), sent);
        };
        s.clock = &clock;
        s.historyFolder = history.path.string();
        // A minute between entries, so that the history's order is the order of the transfers.
        s.now = [this] {
            return std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 57)
                   + std::chrono::minutes(++entries);
        };
        return s;
    }

    // What the console holds, as a read finds it: the base of a send of changes.
    ReadOutcome read()
    {
        RecordingListener listener;
        return readTransfer(setup(), "/dev/ttyS0", listener);
    }

    // Clears lines and sent so that counts and commands describe this send alone. read() clears
    // nothing, so a preceding read's line and commands stay only until the next send.
    SendOutcome send(const SendRequest& request, TransferListener& listener)
    {
        lines.clear();
        sent.clear();
        return sendTransfer(setup(), "/dev/ttyS0", request, listener);
    }

    SendOutcome send(const SendRequest& request)
    {
        RecordingListener listener;
        return send(request, listener);
    }

    // Keeps, in the order written, only the commands beginning with 'P', which are the programming
    // commands the assertions count and compare.
    std::vector<std::string> programmed() const
    {
        std::vector<std::string> out;
        for (const FakeLine::Sent& s : sent)
            if (s.command[0] == 'P')
                out.push_back(s.command);
        return out;
    }

    // Keeps what every line wrote after the line itself is gone.
    struct Forward : SerialLine {
        Forward(std::unique_ptr<FakeLine> line, std::vector<FakeLine::Sent>& log) : line(std::move(line)), log(log) {}
        // Appends the wrapped line's commands to the Bench's log on destruction, so sent fills in
        // the order in which lines are destroyed. log is a reference into the Bench, which must
        // still exist at that point.
        ~Forward() override { log.insert(log.end(), line->sent().begin(), line->sent().end()); }
        OpenFailure open(const std::string& path) override { return line->open(path); }
        bool isOpen() const override { return line->isOpen(); }
        void write(const std::string& command) override { line->write(command); }
        std::optional<std::uint8_t> readByte(std::chrono::milliseconds t) override { return line->readByte(t); }
        void close() override { line->close(); }
        std::unique_ptr<FakeLine> line;
        std::vector<FakeLine::Sent>& log;
    };

    // Every line is made on this one console, so values programmed by a send are what the
    // following check's line reads back.
    ConsoleModel console;
    // Shared by every line and by the service, so atMs values from different opens lie on one time
    // axis and differences between them are exact.
    VirtualClock clock;
    TempDir history;
    std::vector<FakeLine::Faults> faults;
    std::vector<FakeLine*> lines;
    std::vector<FakeLine::Sent> sent;
    // Counter behind now(): the number of timestamps handed out so far.
    int entries = 0;
};

// A line on which the console never answers. It serves as the first open in the silentConsole
// refusal, and as the check's open in the consoleGoneSilent check case.
FakeLine::Faults silentLine()
{
    FakeLine::Faults f;
    f.silent = true;
    return f;
}

// Sets only the registers that registerNumbers lists for this board/fms combination, each to its
// pattern value. imageOf(true, false, false) therefore yields the 160 registers the full-send test
// expects programmed.
model::Register imageOf(bool model8a, bool board, bool fms)
{
    model::Register image;
    image.model8a = model8a;
    image.board = board;
    image.fms = fms;
    for (int n : model::registerNumbers(board, fms))
        image.setReg(n, model::hexText(patternValue(n), 2));
    return image;
}

// verify defaults to false, so a send built here runs no check unless the caller asks for one.
SendRequest identified(const model::Register& image, bool verify = false)
{
    SendRequest request;
    request.kind = SendKind::Identified;
    request.image = image;
    request.model8a = image.model8a;
    request.verify = verify;
    return request;
}

// The image with three registers changed, to be sent against what the read found.
SendRequest changes(const ReadOutcome& base)
{
    // Starts from an identified request and then turns it into a send of changes. base and
    // baseConsole carry what the read found: the send computes its differences from base and
    // refuses a port whose console does not match baseConsole.
    SendRequest request = identified(base.image);
    request.kind = SendKind::Changes;
    request.base = base.image;
    request.baseConsole = baseOf(identityOf(base.read));
    // The three new values: 0x024 and 0x05A, plus 0x101, which lies in the board range 100–19F
    // named in the outcome texts.
    request.image.setReg(0x024, "5C");
    request.image.setReg(0x05A, "1F");
    request.image.setReg(0x101, "A0");
    return request;
}

// ------------------------------------------------------------ refusals

struct RefusalCase {
    const char* name;
    ConsoleModel::Options console;
    bool silent;
    bool model8a, board, fms; // what the image is for
    // The full text sendOutcomeText must return, compared exactly.
    const char* message;
};

// Lets gtest print a parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// Console options go in the order model8a, board, fms, as the connected descriptions in the
// messages show: missingBoard's {true, false, true} is reported as an 8a with FMS but without the
// board.
const RefusalCase refusalCases[] = {
    {"silentConsole",
     {true, true, true},
     true,
     true,
     false,
     false,
     "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.\nEs wurde nichts gesendet."},
    {"wrongModel",
     {false, false, false},
     false,
     true,
     false,
     true,
     "Die Einstellungen sind für Zarvo BOS 8a mit Option FMS; angeschlossen ist Zarvo BOS 4a. Es wurde nichts "
     "gesendet."},
    {"missingBoard",
     {true, false, true},
     false,
     true,
     true,
     true,
     "Die Einstellungen sind für Zarvo BOS 8a mit Koppelfeldplatine und Option FMS; angeschlossen ist Zarvo BOS 8a "
     "mit Option FMS. Es wurde nichts gesendet."},
    {"missingFms",
     {false, false, false},
     false,
     false,
     false,
     true,
     "Die Einstellungen sind für Zarvo BOS 4a mit Option FMS; angeschlossen ist Zarvo BOS 4a. Es wurde nichts "
     "gesendet."},
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// verify is requested in every case, yet a refusal must open the port only once, program nothing,
// still write "X\r" last, and leave no history entry.
TEST_P(Refusal, programsNothingEndsWithTheClosingCommandAndKeepsNothing)
{
    const RefusalCase& c = GetParam();
    Bench bench(c.console);
    // Only the first open is silenced. A refusal must not reach a second open.
    if (c.silent)
        bench.faults = {silentLine()};
    const SendOutcome outcome = bench.send(identified(imageOf(c.model8a, c.board, c.fms), true));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(sendOutcomeText(outcome), c.message);
    EXPECT_TRUE(bench.programmed().empty());
    ASSERT_FALSE(bench.sent.empty());
    EXPECT_EQ(bench.sent.back().command, "X\r");
    EXPECT_EQ(bench.lines.size(), 1u) << "no check after a refusal";
    EXPECT_FALSE(outcome.kept);
    EXPECT_TRUE(model::listHistory(bench.history.path.string()).empty());
}

INSTANTIATE_TEST_SUITE_P(Link, Refusal, ::testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckedSend, aConsoleWithMoreThanTheImageGetsOnlyTheImagesBlocks)
{
    Bench bench({true, true, true});
    // The console has the board and FMS, but the image has neither. Only the image's 160 registers
    // are programmed, and the text names both blocks it left untouched.
    const SendOutcome outcome = bench.send(identified(imageOf(true, false, false), true));
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(bench.programmed().size(), 160u);
    // The last programming command is for register 09F, the end of the image's registers, and it
    // carries its pattern value with two hex digits.
    EXPECT_EQ(bench.programmed().back(), "P09F " + model::hexText(patternValue(0x09F), 2) + "\r");
    EXPECT_EQ(sendOutcomeText(outcome), "160 Register gesendet und geprüft.\nAm Gerät unverändert gelassen: Register "
                                        "100–19F (Koppelfeldplatine), Register 200–2FF (Option FMS).");
}

TEST(CheckedSend, aFullSendProgramsNoEarlierThanASecondAfterTheOpeningAndKeepsTheConsolesModel)
{
    Bench bench({true, true, true});
    // A file that does not say its model: the identification tells it.
    SendRequest request = identified(imageOf(false, false, true));
    // With model8a unset, the request leaves the model to the identification. The kept record must
    // then show the console's model, 8a.
    request.model8a.reset();
    const SendOutcome outcome = bench.send(request);
    ASSERT_TRUE(outcome.ok()) << sendOutcomeText(outcome);
    EXPECT_EQ(sendOutcomeText(outcome), "416 Register gesendet.\nAm Gerät unverändert gelassen: Register 100–19F "
                                        "(Koppelfeldplatine).");
    // "$K7\r" is the first command written. The 1000 ms rule below is measured from it.
    ASSERT_EQ(bench.sent.front().command, "$K7\r");
    auto first = std::find_if(bench.sent.begin(), bench.sent.end(), [](auto& s) { return s.command[0] == 'P'; });
    ASSERT_NE(first, bench.sent.end());
    // At least one second of virtual time passes between the opening command and the first
    // programming command.
    EXPECT_GE(first->atMs - bench.sent.front().atMs, 1000);
    EXPECT_EQ(bench.lines.size(), 1u) << "no check unless asked";
    ASSERT_TRUE(outcome.kept);
    EXPECT_EQ(outcome.kept->record.model8a, std::optional<bool>(true));
    EXPECT_EQ(model::transferText(outcome.kept->record), "gesendet, nicht geprüft");
}

// ------------------------------------------------------------ sends of changes

TEST(ChangeSend, writesExactlyTheDifferingRegistersWithTheirPacingThenChecksThem)
{
    Bench bench({true, true, true});
    // The base comes from a real read of the same console. Its line and commands remain in lines
    // and sent until send() clears them.
    const ReadOutcome base = bench.read();
    ASSERT_TRUE(base.ok());
    const SendOutcome outcome = bench.send(changes(base));
    ASSERT_TRUE(outcome.ok()) << sendOutcomeText(outcome);
    EXPECT_EQ(sendOutcomeText(outcome), "3 Register gesendet und geprüft.");
    // Exactly the three registers that differ from the base are programmed, in ascending register
    // order.
    EXPECT_EQ(bench.programmed(), (std::vector<std::string>{"P024 5C\r", "P05A 1F\r", "P101 A0\r"}));

    // The first programming command a second after the opening, then 30 ms apart (board block).
    std::vector<long long> at;
    // "$K7\r" is written twice, once by the send and once by the check's own open, so five times
    // are collected: two openings and three registers.
    for (const FakeLine::Sent& s : bench.sent)
        if (s.command[0] == 'P' || s.command == "$K7\r")
            at.push_back(s.atMs);
    ASSERT_EQ(at.size(), 5u); // the send's opening, three registers, the check's opening
    EXPECT_EQ(at[1] - at[0], 1000);
    EXPECT_EQ(at[2] - at[1], 30);
    EXPECT_EQ(at[3] - at[2], 30);

    // The check is a transfer of its own on the port opened anew, after the console's pause.
    ASSERT_EQ(bench.lines.size(), 2u);
    // After "R100\r" is filtered out, the read requests left must be exactly one for each changed
    // register, in order.
    std::vector<std::string> requests;
    for (const FakeLine::Sent& s : bench.sent)
        if (s.command[0] == 'R' && s.command != "R100\r")
            requests.push_back(s.command);
    EXPECT_EQ(requests, (std::vector<std::string>{"R024\r", "R05A\r", "R101\r"}));
    // The fake console really holds the new value, not just a record that the command was written.
    EXPECT_EQ(bench.console.reg(0x05A), 0x1F);

    ASSERT_TRUE(outcome.kept);
    EXPECT_EQ(model::transferText(outcome.kept->record), "gesendet (Änderungen), geprüft");
    EXPECT_EQ(outcome.kept->record.changed, (std::vector<int>{0x024, 0x05A, 0x101}));
    // The history lists the entry as it was written.
    const std::vector<model::HistoryEntry> entries = model::listHistory(bench.history.path.string());
    // Two entries: the base read and the send. front() must be the send's entry, which carries the
    // later timestamp from now().
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.front().record, outcome.kept->record);
}

TEST(ChangeSend, nothingDifferentMeansNoTransferAtAll)
{
    Bench bench({true, false, false});
    const ReadOutcome base = bench.read();
    SendRequest request = changes(base);
    // Putting back the base image removes the three changes. With nothing left to differ, no port
    // is opened and nothing is kept.
    request.image = base.image;
    const SendOutcome outcome = bench.send(request);
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(sendOutcomeText(outcome), "Keine Änderungen zu senden.");
    EXPECT_TRUE(bench.lines.empty());
    EXPECT_FALSE(outcome.kept);
}

TEST(ChangeSend, anotherConsoleOnThePortIsRefusedNamingBoth)
{
    Bench bench({true, true, true});
    const ReadOutcome base = bench.read();
    FakeLine::Faults other;
    // The read before this had no faults. Only the send's open sees this banner, whose version
    // text differs from the read's, and both texts appear in the refusal.
    other.banner = "\r\nZarvo BOS KRTX8a V3.08 01.02.2010, (C) Zarvo Funktechnik\r\n";
    bench.faults = {other};
    const SendOutcome outcome = bench.send(changes(base));
    EXPECT_EQ(sendOutcomeText(outcome),
              "Am Port ist ein anderer Zarvo angeschlossen als der, gegen den die Änderungen ermittelt wurden: "
              "erwartet Zarvo BOS 8a mit Koppelfeldplatine und Option FMS „KRTX8a V3.07 12.03.2004“, angeschlossen "
              "ist Zarvo BOS 8a mit Koppelfeldplatine und Option FMS „KRTX8a V3.08 01.02.2010“. Es wurde nichts "
              "gesendet.");
    EXPECT_TRUE(bench.programmed().empty());
}

// ------------------------------------------------------------ the check

struct CheckCase {
    const char* name;
    // A function, not a Faults value, so the case can be built with a captureless lambda or with
    // silentLine itself.
    FakeLine::Faults (*check)(); // how the console answers the check
    const char* message;
    // The check result the kept record must carry. The outcome is ok only for Passed.
    model::Check recorded;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

const CheckCase checkCases[] = {
    {"passes", [] { return FakeLine::Faults{}; }, "3 Register gesendet und geprüft.", model::Check::Passed},
    {"findsAStuckRegister",
     [] {
         FakeLine::Faults f;
         // Register 05A answers "0F" although "1F" was written, so the check reports exactly that
         // one register.
         f.rawValue = {{0x05A, "0F"}};
         return f;
     },
     "Die Prüfung nach dem Senden ergab Abweichungen:\nRegister 05A: gesendet 1F, gelesen 0F",
     model::Check::Differences},
    {"namesARegisterThatDidNotAnswer",
     [] {
         FakeLine::Faults f;
         f.dropReply = {{0x024, 2}};
         return f;
     },
     "Die Prüfung nach dem Senden ergab Abweichungen:\nRegister 024: gesendet 5C, keine Antwort",
     model::Check::Differences},
    {"consoleGoneSilent", silentLine,
     "3 Register gesendet; die Prüfung danach ist fehlgeschlagen:\nEs konnte keine Verbindung zu einem Zarvo "
     "BOS4/8 hergestellt werden.",
     model::Check::Broken},
    {"cablePulledDuringTheCheck",
     [] {
         FakeLine::Faults f;
         f.failReadAfter = 80;
         return f;
     },
     "3 Register gesendet; die Prüfung danach ist fehlgeschlagen:\nDie Verbindung zum Zarvo ist unterbrochen: die "
     "Antwort auf „R05A“ konnte nicht gelesen werden.\nDie Übertragung wurde abgebrochen. Bitte Kabel und Port "
     "prüfen.",
     model::Check::Broken},
};

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, comparesEveryRegisterWrittenWithWhatTheConsoleAnswers)
{
    const CheckCase& c = GetParam();
    Bench bench({true, true, true});
    const ReadOutcome base = bench.read();
    // The send's open runs clean and only the check's open gets the case's faults. All three
    // registers are therefore programmed in every case, and every case keeps a record.
    bench.faults = {FakeLine::Faults{}, c.check()};
    const SendOutcome outcome = bench.send(changes(base));
    EXPECT_EQ(outcome.ok(), c.recorded == model::Check::Passed);
    EXPECT_EQ(sendOutcomeText(outcome), c.message);
    ASSERT_TRUE(outcome.kept);
    EXPECT_EQ(outcome.kept->record.check, c.recorded);
    EXPECT_EQ(bench.programmed().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Link, Check, ::testing::ValuesIn(checkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Check, listsAtMostTenRegistersThenHowManyMore)
{
    std::vector<RegisterCheck> differences;
    for (int n = 0; n < 12; ++n)
        differences.push_back({n, "1F", n == 3 ? std::nullopt : std::optional<std::string>("0F")});
    const std::string text = differencesText(differences);
    // Only ten registers are listed. The remaining two become a trailing count line.
    EXPECT_EQ(text.substr(text.rfind('\n')), "\n… und 2 weitere");
    EXPECT_NE(text.find("\nRegister 003: gesendet 1F, keine Antwort\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
}

// ------------------------------------------------------------ stopping

struct StopAfter : RecordingListener {
    explicit StopAfter(int steps) : after(steps) {}
    int after;
    // steps comes from RecordingListener. StopAfter(1) asks to stop once it reaches 1, which the
    // test below shows lets exactly one register through.
    bool stopRequested() override { return steps >= after; }
};

TEST(ChangeSend, stoppedAfterItsFirstRegisterEndsWithTheClosingCommandAndNoCheck)
{
    Bench bench({true, true, true});
    const ReadOutcome base = bench.read();
    StopAfter listener(1);
    const SendOutcome outcome = bench.send(changes(base), listener);
    // The failure is Stopped and carries the last command without its "\r". sendStoppedAfter turns
    // that command back into register 0x024.
    EXPECT_EQ(outcome.send.failure, LinkFailure(LinkFailure::Kind::Stopped, "P024 5C"));
    EXPECT_EQ(sendStoppedAfter(outcome.send.failure), 0x024);
    EXPECT_EQ(bench.programmed(), std::vector<std::string>{"P024 5C\r"});
    // Even a stopped send writes "X\r" last, and with only one line made there was no check.
    EXPECT_EQ(bench.sent.back().command, "X\r");
    EXPECT_EQ(bench.lines.size(), 1u);
    ASSERT_TRUE(outcome.kept);
    EXPECT_EQ(model::transferText(outcome.kept->record), "gesendet (Änderungen), abgebrochen bei Register 024");
}

} // namespace
