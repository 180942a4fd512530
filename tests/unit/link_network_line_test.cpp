// The line to a console behind a serial device server, against a fake server
// in virtual time: reads as on a cable whatever the round trip, time-outs
// stretched by what was measured, the serial settings and what a server does
// with them, Telnet never reaching the protocol, a server gone mid-read.

#include "link_support.h"

#include "link/network_line.h"
#include "link/texts.h"
#include "link/transfer_service.h"
#include "simulator/fake_device_server.h"

#include <gtest/gtest.h>

using namespace consolelink;
using namespace simulator;
using namespace std::chrono_literals;
using Behaviour = FakeDeviceServer::Behaviour;
using telnet::DONT, telnet::DO, telnet::IAC, telnet::SB, telnet::SE, telnet::WILL;

namespace {

// Telnet's no-operation command code; it is placed after IAC to check that the line drops such
// commands in Telnet mode and passes them through untouched on a raw line.
constexpr int NOP = 241;

// Builds a byte string from integers so Telnet codes and values above 0x7F can be written inline;
// each int is cast to one char, so only 0..255 keep their value.
std::string bytes(std::initializer_list<int> list)
{
    std::string out;
    for (int b : list)
        out += static_cast<char>(b);
    return out;
}

// A console with board and FMS behind a fake server.
struct Served {
    // The server is built from console and clock in the initializer list, which works only because
    // both are declared before it and members are built in declaration order. The register pattern
    // is filled in afterwards, so reads can be compared against known values.
    explicit Served(Behaviour behaviour) : server(console, clock, std::move(behaviour)) { fillPattern(console); }

    // Stands in for the network: it ignores the address, records the time-out the line asked for,
    // and hands back the fake server's connection. It captures this, so a Served must outlive
    // every line built from it and must not be moved.
    NetworkLine::Connector connector()
    {
        return [this](const NetworkAddress&, std::chrono::milliseconds timeout) {
            connectTimeout = timeout;
            return server.connect();
        };
    }

    ConsoleModel console{{true, true, true, "V3.07 12.03.2004"}};
    VirtualClock clock;
    FakeDeviceServer server;
    // Zero until a line connects; afterwards, the time-out that line passed to the connector.
    std::chrono::milliseconds connectTimeout{0};
};

// The reference read: the same console and pattern over a FakeLine with no network in between,
// which every network case must match.
ReadResult cableRead()
{
    ConsoleModel console({true, true, true, "V3.07 12.03.2004"});
    fillPattern(console);
    VirtualClock clock;
    FakeLine line(console, clock);
    line.open("/dev/ttyS0");
    RecordingListener listener;
    return readDevice(line, clock, listener);
}

TEST(NetworkLine, readsAsOnACableWhateverTheRoundTrip)
{
    // ASSERT, because every comparison below takes this read as the expected value.
    const ReadResult expected = cableRead();
    ASSERT_TRUE(expected.identified);
    const struct {
        const char* what;
        const char* port;
        Behaviour behaviour;
    } cases[] = {
        {"RFC 2217 next door", "rfc2217://ts1:4001", {}},
        {"raw next door", "tcp://ts1:4001", {.telnet = false}},
        // A server that holds back bytes until the last ones were acknowledged:
        // a reply comes in pieces a round trip apart.
        {"RFC 2217, 150 ms away", "rfc2217://ts1:4001", {.roundTrip = 150ms, .connectRoundTrip = 150ms, .chunk = 16}},
        {"raw, 150 ms away",
         "tcp://ts1:4001",
         {.telnet = false, .roundTrip = 150ms, .connectRoundTrip = 150ms, .chunk = 16}},
        // A tunnel answers the connection itself: only the replies show how far the console is.
        {"RFC 2217 through a tunnel", "rfc2217://localhost:4001", {.roundTrip = 150ms, .chunk = 16}},
        {"raw through a tunnel", "tcp://localhost:4001", {.telnet = false, .roundTrip = 150ms, .chunk = 16}},
        {"raw, 400 ms away",
         "socket://ts1:4001",
         {.telnet = false, .roundTrip = 400ms, .connectRoundTrip = 400ms, .chunk = 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Served per case, so one case's clock and server state cannot leak into the next.
        Served served(c.behaviour);
        NetworkLine line(served.connector(), served.clock);
        // open returns an empty failure on success, hence ASSERT_FALSE.
        ASSERT_FALSE(line.open(c.port));
        // Every case asks for the same five-second connect time-out, whatever the round trip.
        EXPECT_EQ(served.connectTimeout, 5000ms);
        RecordingListener listener;
        const ReadResult read = readDevice(line, served.clock, listener);
        // A default LinkFailure means no failure.
        EXPECT_EQ(read.failure, LinkFailure());
        EXPECT_EQ(read.versionText, expected.versionText);
        EXPECT_TRUE(read.board && read.fms && read.model8a);
        EXPECT_EQ(read.registers, expected.registers);
        // readDevice closes the line when it ends, on the network just as on the cable.
        EXPECT_FALSE(line.isOpen());
    }
}

// What the line measured while connecting, from the server's answers and
// from the replies: the protocol's waits grow by it.
TEST(NetworkLine, timeOutsStretchedByTheMeasuredRoundTrip)
{
    // Each row gives the line's three timing values after open and after one identification
    // exchange. The measured round trip is added to the second and third values: 40 ms turns 102
    // and 1000 into 142 and 1040, and 700 ms turns them into 802 and 1700; in that row the first
    // value also rises, from 602 to 802. Through a tunnel the connection is answered at once, so
    // open still shows the base values and only the replies add 150 ms.
    const struct {
        const char* what;
        const char* port;
        Behaviour behaviour;
        LineTiming opened;
        LineTiming afterRead;
    } cases[] = {
        {"next door", "rfc2217://ts1:4001", {}, {602ms, 102ms, 1000ms}, {602ms, 102ms, 1000ms}},
        {"RFC 2217, 40 ms",
         "rfc2217://ts1:4001",
         {.roundTrip = 40ms, .connectRoundTrip = 40ms},
         {602ms, 142ms, 1040ms},
         {602ms, 142ms, 1040ms}},
        {"RFC 2217, answers slower than the connection",
         "rfc2217://ts1:4001",
         {.roundTrip = 700ms, .connectRoundTrip = 20ms},
         {802ms, 802ms, 1700ms},
         {802ms, 802ms, 1700ms}},
        {"raw, 30 ms",
         "tcp://ts1:4001",
         {.telnet = false, .roundTrip = 30ms, .connectRoundTrip = 30ms},
         {602ms, 132ms, 1030ms},
         {602ms, 132ms, 1030ms}},
        {"raw through a tunnel",
         "tcp://localhost:4001",
         {.telnet = false, .roundTrip = 150ms},
         {602ms, 102ms, 1000ms},
         {602ms, 252ms, 1150ms}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Served served(c.behaviour);
        NetworkLine line(served.connector(), served.clock);
        ASSERT_FALSE(line.open(c.port));
        EXPECT_EQ(line.timing(), c.opened);
        // The opening and identification commands make the console reply, which gives the line
        // replies whose delay it can measure; in the tunnel row this is what lifts the values.
        line.write(openingCommand);
        line.write(identifyCommand);
        // Drains the reply until a wait runs out, first with the reply time-out and then the byte
        // time-out. Both are fetched from timing() on each pass, so a value the line changes
        // mid-read takes effect at once.
        for (auto byte = line.readByte(line.timing().replyTimeout); byte;
             byte = line.readByte(line.timing().byteTimeout)) {}
        EXPECT_EQ(line.timing(), c.afterRead);
    }
}

TEST(NetworkLine, aSettingAnsweredWithAnotherValueIsRefused)
{
    // Each case makes the server answer one RFC 2217 command with a value other than the one
    // requested. The command codes pair with the detail texts, which name the setting, what was
    // asked for and what came back.
    const struct {
        std::uint8_t command;
        std::string value;
        const char* detail;
    } cases[] = {
        {1, bytes({0, 0, 0x25, 0x80}), "Baudrate 19200 verlangt, gemeldet: 9600"},
        {2, bytes({7}), "Datenbits 8 verlangt, gemeldet: 7"},
        {3, bytes({3}), "Parität keine verlangt, gemeldet: 3"},
        {5, bytes({3}), "Flusssteuerung keine verlangt, gemeldet: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        Served served({.answerValue = {{c.command, c.value}}});
        NetworkLine line(served.connector(), served.clock);
        // The open fails with SettingsRefused and leaves the line closed.
        const OpenFailure failure = line.open("rfc2217://ts1:4001");
        EXPECT_EQ(failure.reason, OpenFailure::SettingsRefused);
        EXPECT_EQ(failure.detail, c.detail);
        EXPECT_FALSE(line.isOpen());
        // The user's text is the headline, a blank line, then the refusal with the detail in
        // parentheses.
        EXPECT_EQ(openFailureText(failure), std::string("Port konnte nicht initialisiert werden!\n\nDer Geräteserver "
                                                        "hat die seriellen Einstellungen abgelehnt (")
                                                + c.detail + ").");
    }
    // The purge is no setting: whatever it answers, the line opens.
    Served purge({.answerValue = {{12, bytes({1})}}});
    NetworkLine line(purge.connector(), purge.clock);
    EXPECT_FALSE(line.open("rfc2217://ts1:4001"));
    // The purge answer does not even leave a warning behind.
    EXPECT_EQ(line.warnings(), std::vector<std::string>{});
}

TEST(NetworkLine, unconfirmedSettingsOpenAfterASecondSaidOnce)
{
    // Two setting commands stay unanswered. The line waits one second of virtual time in all, not
    // one per command, then opens anyway and keeps a single warning that names both settings.
    Served silent({.unanswered = {1, 5}});
    NetworkLine line(silent.connector(), silent.clock);
    EXPECT_FALSE(line.open("rfc2217://[fd00::5]:4001"));
    EXPECT_EQ(silent.clock.elapsedMs(), 1000);
    EXPECT_EQ(line.warnings(), std::vector<std::string>{"Der Geräteserver [fd00::5]:4001 hat nicht innerhalb einer "
                                                        "Sekunde bestätigt: Baudrate, Flusssteuerung. Es wurde ohne "
                                                        "diese Bestätigung übertragen."});
    RecordingListener listener;
    // The warning does not stop the line from working: a full read still identifies the console.
    EXPECT_TRUE(readDevice(line, silent.clock, listener).identified);

    // A server without the COM port option says so at once: no second's wait.
    Served plain({.comPort = false});
    NetworkLine other(plain.connector(), plain.clock);
    EXPECT_FALSE(other.open("rfc2217://ts1:4001"));
    // Refusing the option ends the wait at once, so the clock has not moved; the warning lists
    // instead the settings the server itself must be set to.
    EXPECT_EQ(plain.clock.elapsedMs(), 0);
    EXPECT_EQ(other.warnings(),
              std::vector<std::string>{"Der Geräteserver ts1:4001 nimmt keine seriellen Einstellungen an (RFC 2217 "
                                       "abgelehnt); er muss selbst auf 19200 Baud, 8 Datenbits, keine Parität, 1 "
                                       "Stoppbit und keine Flusssteuerung eingestellt sein."});
    EXPECT_TRUE(readDevice(other, plain.clock, listener).identified);
}

// What the protocol reads is the console's bytes only: what was waiting
// before the purge is gone, Telnet commands in the middle are answered and
// taken out, 0xFF is doubled on the wire both ways.
TEST(NetworkLine, theProtocolSeesTheConsolesBytesOnly)
{
    // The greeting carries a Telnet option request and stale console text. The request must still
    // be answered, while the text is purged during open.
    Served served({.greeting = bytes({IAC, WILL, 3, '>', '0', '0', '0', ':', ' ', '4', '2', '\r', '\n'})});
    NetworkLine line(served.connector(), served.clock);
    ASSERT_FALSE(line.open("rfc2217://ts1:4001"));
    // Pushed after open: an escaped 0xFF, a NOP, an option offer and a subnegotiation, interleaved
    // with plain bytes; only 'a', 0xFF, 'b' and 'c' may come through.
    served.server.push(bytes({'a', IAC, IAC, IAC, NOP, 'b', IAC, WILL, 1, IAC, SB, 44, 107, 0x30, IAC, SE, 'c'}));
    std::string got;
    // The loop ends at the first 102 ms wait with nothing to read.
    while (std::optional<std::uint8_t> byte = line.readByte(102ms))
        got += static_cast<char>(*byte);
    EXPECT_EQ(got, bytes({'a', 0xFF, 'b', 'c'}));
    const std::string wire = served.server.received();
    EXPECT_NE(wire.find(bytes({IAC, DO, 3})), std::string::npos) << "the greeting's request answered";
    // The refusal of the mid-stream offer is the last thing the line sent, so it forms the last
    // three bytes on the wire.
    EXPECT_EQ(wire.substr(wire.size() - 3), bytes({IAC, DONT, 1})) << "echo in the middle refused";
    line.write(bytes({'P', 0xFF, '\r'}));
    // Only what arrived after the earlier wire content is checked: the single 0xFF in the command
    // goes out as IAC IAC.
    EXPECT_EQ(served.server.received().substr(wire.size()), bytes({'P', IAC, IAC, '\r'}));

    // In raw mode the stale greeting is still dropped at open, but nothing in the stream is
    // interpreted or answered.
    Served raw({.telnet = false, .greeting = "stale\r\n"});
    NetworkLine rawLine(raw.connector(), raw.clock);
    ASSERT_FALSE(rawLine.open("tcp://ts1:4001"));
    raw.server.push(bytes({IAC, NOP, 'x'}));
    got.clear();
    while (std::optional<std::uint8_t> byte = rawLine.readByte(102ms))
        got += static_cast<char>(*byte);
    EXPECT_EQ(got, bytes({IAC, NOP, 'x'})) << "raw: every byte as it came, nothing from before";
    rawLine.write(bytes({'P', 0xFF, '\r'}));
    // The whole received stream equals the command, so open sent nothing of its own and 0xFF is
    // not doubled.
    EXPECT_EQ(raw.server.received(), bytes({'P', 0xFF, '\r'})) << "raw: nothing but the command";
}

// A raw server whose line gives noise without end: the opening does not wait
// for its end, and the read ends with no console found.
TEST(NetworkLine, aServerThatNeverFallsSilentHoldsNothingUp)
{
    Served served({.telnet = false, .noise = true});
    NetworkLine line(served.connector(), served.clock);
    // The noise never ends, so open must return without waiting for quiet.
    ASSERT_FALSE(line.open("tcp://ts1:4001"));
    RecordingListener listener;
    const ReadResult read = readDevice(line, served.clock, listener);
    EXPECT_FALSE(read.identified);
    // Exactly one report, NoConsole, for the whole read.
    EXPECT_EQ(listener.reports, std::vector<LinkFailure>{LinkFailure(LinkFailure::Kind::NoConsole)});
    // The virtual-time bound shows the read gave up instead of reading noise forever.
    EXPECT_LT(served.clock.elapsedMs(), 10000);
}

// A server stopped in the middle of a read is a pulled cable: the command
// named, nothing of the read kept.
TEST(NetworkLine, aServerGoneMidReadIsAPulledCable)
{
    for (const char* port : {"rfc2217://ts1:4001", "tcp://ts1:4001"}) {
        SCOPED_TRACE(port);
        // Telnet is on only for the rfc2217 port. The server drops the connection after forty
        // commands, which lands among the R0 register requests checked below.
        Served served({.telnet = std::string(port).rfind("rfc", 0) == 0, .closeAfterCommands = 40});
        NetworkLine line(served.connector(), served.clock);
        ASSERT_FALSE(line.open(port));
        RecordingListener listener;
        const ReadResult read = readDevice(line, served.clock, listener);
        // Depending on where the close lands, the line fails on a write or on a read; both count
        // as a pulled cable.
        EXPECT_TRUE(read.failure.kind == LinkFailure::Kind::LineRead
                    || read.failure.kind == LinkFailure::Kind::LineWrite);
        EXPECT_EQ(read.failure.command.substr(0, 2), "R0");
        // A broken read keeps no registers at all.
        EXPECT_TRUE(read.registers.empty());
        EXPECT_FALSE(line.isOpen());
        EXPECT_NE(failureText(read.failure).find("Die Verbindung zum Zarvo ist unterbrochen"), std::string::npos);
    }
}

TEST(NetworkLine, connectionsThatFailSayWhy)
{
    const struct {
        Connection::Error error;
        const char* port;
        const char* text;
    } cases[] = {
        {Connection::HostUnknown, "rfc2217://ts-keller:4001",
         "Der Rechner „ts-keller“ ist nicht bekannt. Bitte den Namen des Geräteservers und die Netzwerkverbindung "
         "prüfen."},
        {Connection::Refused, "tcp://10.0.0.7:4001",
         "Der Geräteserver 10.0.0.7:4001 hat die Verbindung abgelehnt: Unter diesem Port nimmt er keine Verbindung "
         "an. Bitte Adresse und Port prüfen."},
        {Connection::TimedOut, "rfc2217://[fd00::5]:4001",
         "Der Geräteserver [fd00::5]:4001 hat nicht innerhalb von 5 Sekunden geantwortet. Bitte Adresse, "
         "Netzwerkverbindung und Firewall prüfen."},
        {Connection::Unreachable, "tcp://10.0.0.7:4001",
         "Der Geräteserver 10.0.0.7:4001 ist nicht erreichbar: Es gibt keinen Weg dorthin im Netzwerk."},
    };
    VirtualClock clock;
    for (const auto& c : cases) {
        // The connector ignores address and time-out and returns only an error, so open fails
        // before any protocol byte is exchanged.
        NetworkLine line(
            [&](const NetworkAddress&, std::chrono::milliseconds) {
                return Connection{c.error, {}, {}};
            },
            clock);
        const OpenFailure failure = line.open(c.port);
        EXPECT_EQ(openFailureText(failure), std::string("Port konnte nicht initialisiert werden!\n\n") + c.text);
        // The same failure also reads as a reset failure: the reset headline takes the place of
        // the open headline, and the reason stays.
        EXPECT_EQ(resetPortFailureText(failure), std::string(resetPortText) + "\n\n" + c.text);
        EXPECT_FALSE(line.isOpen());
    }
    bool connected = false;
    NetworkLine line(
        [&](const NetworkAddress&, std::chrono::milliseconds) {
            connected = true;
            return Connection{};
        },
        clock);
    // A name without a port is refused before any connection is tried.
    EXPECT_EQ(openFailureText(line.open("tcp://ts1")),
              "Port konnte nicht initialisiert werden!\n\n„tcp://ts1“ ist keine gültige Netzwerkadresse. Möglich "
              "sind rfc2217://RECHNER:PORT und tcp://RECHNER:PORT (eine IPv6-Adresse in eckigen Klammern, z. B. "
              "rfc2217://[fd00::5]:4001).");
    EXPECT_FALSE(connected) << "a malformed name is never looked up";
}

// A send with its check opens the port twice; what the server said of its
// settings is one warning for the whole transfer.
TEST(NetworkLine, aTransferSaysAWarningOnce)
{
    // One setting stays unanswered, so each open of the transfer produces the same warning.
    Served served({.unanswered = {4}});
    TransferSetup setup;
    // Each open of the transfer builds a new NetworkLine on the same server and clock.
    setup.makeLine = [&](const std::string&) {
        return std::make_unique<NetworkLine>(served.connector(), served.clock);
    };
    setup.clock = &served.clock;
    SendRequest request;
    request.kind = SendKind::Identified;
    // verify makes the transfer read the console back after sending, which opens the port a second
    // time.
    request.verify = true;
    request.image.board = request.image.fms = true;
    RecordingListener listener;
    const SendOutcome outcome = sendTransfer(setup, "rfc2217://ts1:4001", request, listener);
    EXPECT_TRUE(outcome.ok()) << outcome.send.refusal;
    // Exactly one warning, although both opens produced it.
    ASSERT_EQ(outcome.lineWarnings.size(), 1u);
    EXPECT_NE(outcome.lineWarnings[0].find("bestätigt: Stoppbits."), std::string::npos);
}

} // namespace
