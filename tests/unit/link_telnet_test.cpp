// Network port names and the Telnet layer of ports behind serial device
// servers: option answers, the serial settings, the data with every command
// taken out, fed whole or in the smallest pieces.

#include "link/network_port.h"
#include "link/telnet.h"

#include <gtest/gtest.h>

using namespace consolelink;
namespace tn = consolelink::telnet;

namespace {

// Each int becomes one char, so 255 becomes the byte 0xFF; the tests can write Telnet bytes as
// plain numbers instead of escapes.
std::string bytes(std::initializer_list<int> list)
{
    std::string out;
    for (int b : list)
        out += static_cast<char>(b);
    return out;
}

// The command bytes of the standard Telnet protocol, named so that the byte lists below read as
// commands.
constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240, NOP = 241, GA = 249;

TEST(NetworkPort, namesAsTypedAndTheirAddresses)
{
    using P = NetworkAddress::Protocol;
    const struct {
        const char* name;
        std::optional<NetworkAddress> address;
    } cases[] = {
        {"rfc2217://ts-leitstelle.example:4001", NetworkAddress{P::Rfc2217, "ts-leitstelle.example", 4001}},
        {"RFC2217://10.0.0.7:7001", NetworkAddress{P::Rfc2217, "10.0.0.7", 7001}},
        {"tcp://10.0.0.7:1", NetworkAddress{P::Raw, "10.0.0.7", 1}},
        {"socket://host_1:65535", NetworkAddress{P::Raw, "host_1", 65535}},
        {"rfc2217://[fd00::5]:4001", NetworkAddress{P::Rfc2217, "fd00::5", 4001}},
        {"tcp://[fe80::1%eth0]:4001", NetworkAddress{P::Raw, "fe80::1%eth0", 4001}},
        {"tcp://[::ffff:10.0.0.7]:4001", NetworkAddress{P::Raw, "::ffff:10.0.0.7", 4001}},
        // Not well-formed: each a message, never a device path.
        {"tcp://host", std::nullopt},
        {"tcp://host:", std::nullopt},
        {"tcp://host:0", std::nullopt},
        {"tcp://host:65536", std::nullopt},
        {"tcp://host:40x1", std::nullopt},
        {"tcp://host:+401", std::nullopt},
        {"tcp://:4001", std::nullopt},
        {"tcp://fd00::5:4001", std::nullopt},
        {"tcp://[fd00::5:4001", std::nullopt},
        {"tcp://[fd00::5]4001", std::nullopt},
        {"tcp://[host]:4001", std::nullopt},
        {"tcp://ho st:4001", std::nullopt},
        {"tcp://user@host:4001", std::nullopt},
        {"tcp://host:4001/", std::nullopt},
        {"telnet://host:23", std::nullopt},
        {"rfc2217://host:4001?logging=debug", std::nullopt},
    };
    // Every case, well-formed or not, counts as a network port name, so a bad one ends in a parse
    // failure (nullopt) rather than being opened as a device path.
    for (const auto& c : cases) {
        EXPECT_TRUE(isNetworkPortName(c.name)) << c.name;
        EXPECT_EQ(parseNetworkPort(c.name), c.address) << c.name;
    }
    // Device paths, bare device names and a scheme with no name before it are left to the serial
    // side.
    for (const char* serial : {"/dev/ttyUSB0", "ttyS0", "COM3", "\\\\.\\COM12", "://x", "C:\\x"})
        EXPECT_FALSE(isNetworkPortName(serial)) << serial;

    // An IPv6 host gets its brackets back so that its colons are not read as the port separator;
    // an IPv4 host gets none.
    EXPECT_EQ(serverText({P::Rfc2217, "fd00::5", 4001}), "[fd00::5]:4001");
    EXPECT_EQ(serverText({P::Raw, "10.0.0.7", 4001}), "10.0.0.7:4001");
    // Neither the scheme (rfc2217, tcp, socket) nor the case of the host name matters; the port
    // does, and both sides must be network names.
    EXPECT_TRUE(sameServerPort("tcp://TS1:4001", "rfc2217://ts1:4001"));
    EXPECT_TRUE(sameServerPort("socket://[fd00::5]:4001", "tcp://[fd00::5]:4001"));
    EXPECT_FALSE(sameServerPort("tcp://ts1:4001", "tcp://ts1:4002"));
    EXPECT_FALSE(sameServerPort("tcp://ts1:4001", "/dev/ttyS0"));
}

TEST(Telnet, openingAsksForBinaryBothWaysTheComPortOptionAndEverySetting)
{
    tn::Client client;
    // Binary both ways and the COM port option are asked for, then come six subnegotiations of
    // option 44, each closed by IAC SE; the first carries 0, 0, 0x4B, 0, which valueText reads as
    // 19200.
    EXPECT_EQ(client.opening(),
              bytes({IAC, WILL, 0,   IAC, DO,  0,  IAC, WILL, 44,  IAC, SB, 44,  1,  0,   0,  0x4B, 0,   IAC,
                     SE,  IAC,  SB,  44,  2,   8,  IAC, SE,   IAC, SB,  44, 3,   1,  IAC, SE, IAC,  SB,  44,
                     4,   1,    IAC, SE,  IAC, SB, 44,  5,    1,   IAC, SE, IAC, SB, 44,  12, 3,    IAC, SE}));
    // Nothing is agreed yet: the COM port stays Asked, and binary stays off until the server's DO
    // 0 and WILL 0 arrive.
    EXPECT_EQ(client.comPort(), tn::Client::State::Asked);
    EXPECT_FALSE(client.binaryBothWays());
}

// Each request the server may make, and what the client answers: only a
// change of state is answered, so the two sides never answer each other for ever.
TEST(Telnet, answersOnlyWhatChangesAState)
{
    const struct {
        const char* what;
        std::string received;
        std::string replies;
    } cases[] = {
        {"our requests agreed", bytes({IAC, DO, 0, IAC, WILL, 0, IAC, DO, 44}), ""},
        {"echo refused", bytes({IAC, WILL, 1}), bytes({IAC, DONT, 1})},
        {"go-aheads suppressed both ways", bytes({IAC, WILL, 3, IAC, DO, 3}), bytes({IAC, DO, 3, IAC, WILL, 3})},
        {"asked twice, answered once", bytes({IAC, WILL, 3, IAC, WILL, 3}), bytes({IAC, DO, 3})},
        {"terminal type and linemode refused", bytes({IAC, DO, 24, IAC, WILL, 34}),
         bytes({IAC, WONT, 24, IAC, DONT, 34})},
        {"binary withdrawn after it was on", bytes({IAC, DO, 0, IAC, DONT, 0}), bytes({IAC, WONT, 0})},
        {"an option that was never on withdrawn", bytes({IAC, WONT, 1, IAC, DONT, 24}), ""},
    };
    // Each case gets a fresh client, opened first, so that its own pending requests decide which
    // incoming DO and WILL are mere agreements.
    for (const auto& c : cases) {
        tn::Client client;
        client.opening();
        std::string data;
        client.decode(c.received, data);
        EXPECT_EQ(client.takeReplies(), c.replies) << c.what;
        EXPECT_EQ(data, "") << c.what;
        // takeReplies empties the queue, so a second call right after it gets nothing.
        EXPECT_EQ(client.takeReplies(), "") << c.what;
    }

    tn::Client agreed;
    agreed.opening();
    std::string data;
    agreed.decode(bytes({IAC, DO, 0, IAC, WILL, 0, IAC, DO, 44}), data);
    EXPECT_TRUE(agreed.binaryBothWays());
    EXPECT_EQ(agreed.comPort(), tn::Client::State::On);
    EXPECT_FALSE(agreed.comPortRefused());

    tn::Client refused;
    refused.opening();
    // DONT 44 answers our own WILL 44, so it sets the state to Off and marks it refused without
    // sending anything back.
    refused.decode(bytes({IAC, DONT, 44}), data);
    EXPECT_EQ(refused.comPort(), tn::Client::State::Off);
    EXPECT_TRUE(refused.comPortRefused());
    EXPECT_EQ(refused.takeReplies(), "");
}

// A stream as a server sends it in the middle of a transfer: data, a doubled
// 0xFF, commands, requests and COM port notices. Cut anywhere, it gives the
// same data and the same answers.
TEST(Telnet, takesEveryCommandOutOfTheDataWhereverTheStreamIsCut)
{
    // Carries a doubled 0xFF, a NOP, a GA, a request to WILL 1 and three COM port notices (107,
    // then 106 with a doubled 0xFF inside, then 101), with data between them.
    const std::string stream = bytes({'>', '0', IAC, IAC, '5',  IAC, NOP, 'A', IAC,  GA, ':', IAC, WILL, 1,   ' ',
                                      IAC, SB,  44,  107, 0x30, IAC, SE,  '1', IAC,  SB, 44,  106, IAC,  IAC, IAC,
                                      SE,  'F', IAC, SB,  44,   101, 0,   0,   0x4B, 0,  IAC, SE,  '\r', '\n'});
    const std::string expected = bytes({'>', '0', 0xFF, '5', 'A', ':', ' ', '1', 'F', '\r', '\n'});
    // First the whole stream, then pieces of 1, 2 and 5 bytes, so that cuts fall inside IAC pairs,
    // commands and subnegotiations.
    for (std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
        tn::Client client;
        client.opening();
        std::string data;
        // Binary is agreed first; as the case above shows, these agreements draw no reply, so the
        // refusal of option 1 is the only reply left to take.
        client.decode(bytes({IAC, DO, 0, IAC, WILL, 0}), data);
        for (std::size_t from = 0; from < stream.size(); from += piece)
            client.decode(stream.substr(from, piece), data);
        EXPECT_EQ(data, expected) << "pieces of " << piece;
        EXPECT_EQ(client.takeReplies(), bytes({IAC, DONT, 1})) << "pieces of " << piece;
        // Server notices carry the setting's number plus 100: answer(1) is the payload of the 101
        // notice, and answer(6) is that of the 106 notice.
        EXPECT_EQ(client.answer(1), bytes({0, 0, 0x4B, 0})) << "pieces of " << piece;
        EXPECT_EQ(client.answer(6), bytes({0xFF})) << "the line state, its 0xFF undoubled";
        // No 102 notice came, so setting 2 has no answer.
        EXPECT_EQ(client.answer(2), std::nullopt);
    }
}

TEST(Telnet, doublesIacAndSendsCrAsPlainTelnetWantsItUntilBinary)
{
    tn::Client client;
    client.opening();
    // Before binary, 0xFF is doubled and a CR is followed by NUL.
    EXPECT_EQ(client.encode(bytes({'P', 0xFF, '\r'})), bytes({'P', IAC, IAC, '\r', 0}));
    std::string data;
    client.decode(bytes({'x', '\r', 0, 'y', '\r', '\n'}), data);
    EXPECT_EQ(data, "x\ry\r\n") << "a plain Telnet server's CR NUL is one CR";

    client.decode(bytes({IAC, DO, 0, IAC, WILL, 0}), data);
    // After binary both ways, a CR goes out alone, but 0xFF is still doubled because it remains
    // the command byte.
    EXPECT_EQ(client.encode(bytes({'P', 0xFF, '\r'})), bytes({'P', IAC, IAC, '\r'}));
    // decode appends to data, so data is cleared to hold only what follows.
    data.clear();
    client.decode(bytes({'\r', 0, IAC, IAC}), data);
    EXPECT_EQ(data, bytes({'\r', 0, 0xFF})) << "binary: every byte counts";
}

TEST(Telnet, valuesInMessages)
{
    // valueText reads the bytes big-endian: 0x00004B00 is 19200, 0x00002580 is 9600, and a single
    // byte is its own value.
    EXPECT_EQ(tn::valueText(bytes({0, 0, 0x4B, 0})), "19200");
    EXPECT_EQ(tn::valueText(bytes({0, 0, 0x25, 0x80})), "9600");
    EXPECT_EQ(tn::valueText(bytes({7})), "7");
    // Six settings, matching the six subnegotiations in the opening.
    EXPECT_EQ(tn::openingSettings().size(), 6u);
}

} // namespace
