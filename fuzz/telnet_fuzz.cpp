// The Telnet client of the network line against whatever a device server
// sends: the stream after the client's opening, cut where the first byte
// says. Whatever the cut, the data and the answers are the same; the data is
// never longer than the stream; the client answers only with whole option
// commands, at most one per option command received; and once binary is
// agreed, what the client encodes decodes back to itself.

#include "fuzz_check.h"

#include "link/telnet.h"

#include <cstdint>
#include <string>

namespace {

namespace tn = consolelink::telnet;

struct Outcome {
    std::string data;
    std::string replies;
};

Outcome decoded(const std::string& stream, std::size_t piece)
{
    tn::Client client;
    client.opening();
    Outcome out;
    for (std::size_t from = 0; from < stream.size(); from += piece)
        client.decode(stream.substr(from, piece), out.data);
    out.replies = client.takeReplies();
    return out;
}

bool wholeOptionCommands(const std::string& replies)
{
    for (std::size_t at = 0; at < replies.size(); at += 3) {
        if (at + 3 > replies.size() || static_cast<std::uint8_t>(replies[at]) != tn::IAC)
            return false;
        const auto verb = static_cast<std::uint8_t>(replies[at + 1]);
        if (verb < tn::WILL)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Outcome whole = decoded(stream, stream.size() + 1);
    const Outcome cut = decoded(stream, piece);
    FUZZ_CHECK(cut.data == whole.data);
    FUZZ_CHECK(cut.replies == whole.replies);
    FUZZ_CHECK(whole.data.size() <= stream.size());
    FUZZ_CHECK(wholeOptionCommands(whole.replies));
    FUZZ_CHECK(whole.replies.size() <= stream.size());

    // The stream as data from us, once binary is agreed both ways.
    tn::Client client;
    client.opening();
    std::string ignored;
    client.decode(std::string("\xff\xfd\x00\xff\xfb\x00", 6), ignored);
    FUZZ_CHECK(client.binaryBothWays());
    std::string back;
    client.decode(client.encode(stream), back);
    FUZZ_CHECK(back == stream);
    return 0;
}
