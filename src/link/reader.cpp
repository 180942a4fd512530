#include "link/reader.h"

#include "model/codecs.h"

namespace consolelink {

namespace {

// What ends a transfer from inside its body; caught by runTransfer only.
struct TransferEnded {
    LinkFailure failure;
};

} // namespace

void endTransfer(LinkFailure failure)
{
    throw TransferEnded{std::move(failure)};
}

void Reader::endTransfer(LinkFailure::Kind kind) const
{
    consolelink::endTransfer(aboutCommand(kind, lastCommand_));
}

LinkFailure runTransfer(SerialLine& line, Clock& clock, StopQuery& stop, const std::function<void()>& body)
{
    LinkFailure failure;
    bool closingSent = true;
    try {
        body();
        line.write(closingCommand);
    } catch (const LinkError& e) {
        failure = e.failure();
        closingSent = false;
    } catch (const TransferEnded& e) {
        failure = e.failure;
        try {
            line.write(closingCommand);
        } catch (const LinkError&) {
            closingSent = false;
        }
    }
    line.close();
    if (closingSent && failure.kind != LinkFailure::Kind::Stopped)
        waitAfterTransfer(clock, stop);
    return failure;
}

namespace {

// A block's replies cannot sensibly be longer than this per register; a console
// that streams more without the end marker is not answering the protocol.
constexpr std::size_t maxReplyBytesPerRegister = 32;

// The first occurrence counts, and only after the reply's first character.
bool foundAfterStart(const std::string& reply, const char* text)
{
    std::size_t at = reply.find(text);
    return at != std::string::npos && at >= 1;
}

// The variant whose identification text the reply holds first in the variants' order; nullptr for none.
const model::Variant* identifiedIn(const std::string& reply)
{
    for (const model::Variant* variant : model::variants)
        for (const char* text : variant->identification)
            if (foundAfterStart(reply, text))
                return variant;
    return nullptr;
}

std::string versionFrom(const std::string& reply)
{
    std::size_t marker = reply.find("KRTX");
    if (marker == std::string::npos)
        marker = reply.find("KX");
    if (marker == std::string::npos)
        marker = reply.find("kx");
    // A marker at the very first character starts the text there.
    long start = marker == std::string::npos ? 0 : std::max(0L, static_cast<long>(marker) - 1);
    std::size_t copyright = reply.find("(C)");
    long end = copyright == std::string::npos ? static_cast<long>(reply.size()) - 1 : static_cast<long>(copyright) - 2;
    if (start >= end)
        return {};
    return reply.substr(start, end - start);
}

} // namespace

// Anything but two hexadecimal digits ("G1", a line end) counts as a lost line:
// written into the image and a file, it would come back as another value or
// shift every later line.
std::optional<std::string> valueIn(const std::string& reply, int number)
{
    std::size_t at = reply.find(">" + model::hexText(number, 3));
    if (at == std::string::npos || at + 7 >= reply.size())
        return std::nullopt;
    std::string value = model::toUpper(reply.substr(at + 6, 2));
    if (!model::isHexText(value))
        return std::nullopt;
    return value;
}

void Reader::write(const std::string& command)
{
    lastCommand_ = command;
    wait_ = Wait::ReplyBegins;
    line_.write(command);
}

void Reader::checkStop()
{
    if (listener_.stopRequested())
        endTransfer(LinkFailure::Kind::Stopped);
}

std::optional<std::uint8_t> Reader::readByte()
{
    checkStop();
    // The line learns its round trip as it goes: asked each time.
    const LineTiming timing = line_.timing();
    const std::chrono::milliseconds timeout = wait_ == Wait::ReplyBegins ? timing.replyTimeout
                                              : wait_ == Wait::InReply   ? timing.byteTimeout
                                                                         : byteTimeout;
    try {
        std::optional<std::uint8_t> byte = line_.readByte(timeout);
        wait_ = byte ? Wait::InReply : Wait::Quiet;
        return byte;
    } catch (const LinkError&) {
        throw LinkError(LinkError::Read, lastCommand_);
    }
}

// Up to `limit` bytes, ending at the first time-out.
void Reader::collectUntilSilence(std::string& reply, int limit)
{
    for (int i = 0; i < limit; ++i) {
        std::optional<std::uint8_t> byte = readByte();
        if (!byte)
            return;
        reply += static_cast<char>(*byte);
    }
}

// Appends one byte unless it is a zero byte; false on a time-out.
bool Reader::appendNonZero(std::string& reply)
{
    std::optional<std::uint8_t> byte = readByte();
    if (byte && *byte != 0)
        reply += static_cast<char>(*byte);
    return byte.has_value();
}

// Reads until `done` holds; false after a second of silence. A flood of
// bytes without it ends the transfer, and so does a trickle (noise on a line
// without a console) that outlasts the time those bytes would take.
template <typename Done>
bool Reader::readUntil(std::string& reply, Done done, std::size_t byteLimit)
{
    const std::chrono::milliseconds silence = line_.timing().silenceLimit;
    Clock::time_point lastByte = clock_.now();
    // About twice what byteLimit bytes take at 19200 baud.
    Clock::time_point giveUp = lastByte + silence + std::chrono::milliseconds(byteLimit);
    std::size_t bytes = 0;
    while (!done()) {
        if (appendNonZero(reply)) {
            lastByte = clock_.now();
            if (++bytes > byteLimit || lastByte >= giveUp)
                endTransfer(LinkFailure::Kind::UnexpectedReply);
        } else if (clock_.now() - lastByte >= silence) {
            return false;
        }
    }
    return true;
}

void Reader::request(int number)
{
    write(readCommand(number));
}

ConsoleIdentity Reader::identify(std::string& reply)
{
    ConsoleIdentity identity;
    write(openingCommand);
    write(identifyCommand);
    collectUntilSilence(reply, 1000);

    if (const model::Variant* variant = identifiedIn(reply)) {
        identity.identified = true;
        identity.model8a = variant->model8a;
    }
    // Only a model that can have the board reports one.
    identity.board = identity.identified && identity.variant().canHaveBoard && foundAfterStart(reply, ">100");
    identity.versionText = versionFrom(reply);
    if (identity.board)
        identity.versionText += boardSuffix;

    reply.clear();
    std::string discarded;
    collectUntilSilence(discarded, 1000);

    write(fmsProbeCommand);
    for (int i = 0; i < 10; ++i)
        if (std::optional<std::uint8_t> byte = readByte())
            reply += static_cast<char>(*byte);
    identity.fms = reply.find(fmsMarker) != std::string::npos;
    if (identity.fms)
        identity.versionText += fmsSuffix;
    return identity;
}

namespace {

// Whether the line of the last of `numbers` has come; only the new bytes can
// complete the marker.
struct MarkerSeen {
    explicit MarkerSeen(const std::string& reply, int last) : reply(reply), marker(">" + model::hexText(last, 3)) {}
    bool operator()()
    {
        if (reply.find(marker, std::max<std::size_t>(from, 1)) != std::string::npos)
            return true;
        from = reply.size() > marker.size() ? reply.size() - marker.size() : 0;
        return false;
    }
    const std::string& reply;
    std::string marker;
    std::size_t from = 1;
};

} // namespace

bool Reader::requestAll(std::string& reply, const std::vector<int>& numbers)
{
    if (numbers.empty())
        return true;
    Clock::time_point deadline = clock_.now();
    for (int n : numbers) {
        deadline += readPacing;
        clock_.sleepUntil(deadline);
        checkStop();
        request(n);
        listener_.progressStep(n);
    }
    return readUntil(reply, MarkerSeen(reply, numbers.back()), numbers.size() * maxReplyBytesPerRegister);
}

bool Reader::requestLastAgain(std::string& reply, const std::vector<int>& numbers)
{
    clock_.sleepUntil(clock_.now() + readPacing);
    request(numbers.back());
    return readUntil(reply, MarkerSeen(reply, numbers.back()), numbers.size() * maxReplyBytesPerRegister);
}

void Reader::readTail(std::string& reply)
{
    for (int i = 0; i < 5; ++i)
        appendNonZero(reply);
}

std::optional<std::string> Reader::askAgain(int number)
{
    clock_.sleepUntil(clock_.now() + readPacing);
    checkStop();
    request(number);
    std::string reply;
    readUntil(
        reply, [&] { return valueIn(reply, number).has_value(); }, maxReplyBytesPerRegister * 4);
    return valueIn(reply, number);
}

} // namespace consolelink
