#include "link/protocol.h"

#include "model/codecs.h"
#include "model/register.h"

namespace consolelink {

namespace {

// A block's replies cannot sensibly be longer than this per register; a console
// that streams more without the end marker is not answering the protocol.
constexpr std::size_t maxReplyBytesPerRegister = 32;

struct Identification {
    const char* text;
    bool model8a;
};
constexpr Identification identifications[] = {
    {"KRTX8", true}, {"KX8", true}, {"kx8", true}, {"KRTX4", false}, {"KX4", false}, {"kx4", false},
};

// The first occurrence counts, and only after the reply's first character.
bool foundAfterStart(const std::string& reply, const char* text)
{
    std::size_t at = reply.find(text);
    return at != std::string::npos && at >= 1;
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

// The value at offsets 6 and 7 of the register's reply line, if the line is
// there and they are two hexadecimal digits (lower case taken as upper case).
// Anything else ("G1", a line end) counts as a lost line: written into the
// image and a file, it would come back as another value or shift every later line.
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

// Ends the read: what the console did instead of answering.
struct ReadAborted {
    LinkFailure failure;
};

class Reader {
public:
    Reader(SerialLine& line, Clock& clock, TransferListener& listener) : line_(line), clock_(clock), listener_(listener)
    {}

    void write(const std::string& command)
    {
        lastCommand_ = command;
        line_.write(command);
    }

    // Ends the read after the command in flight when the user wants to stop.
    void checkStop()
    {
        if (listener_.stopRequested())
            throw aborted(LinkFailure::Kind::Stopped);
    }

    std::optional<std::uint8_t> readByte()
    {
        checkStop();
        try {
            return line_.readByte(byteTimeout);
        } catch (const LinkError&) {
            throw LinkError(LinkError::Read, lastCommand_);
        }
    }

    // Up to `limit` bytes, ending at the first time-out.
    void collectUntilSilence(std::string& reply, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            std::optional<std::uint8_t> byte = readByte();
            if (!byte)
                return;
            reply += static_cast<char>(*byte);
        }
    }

    // Appends one byte unless it is a zero byte; false on a time-out.
    bool appendNonZero(std::string& reply)
    {
        std::optional<std::uint8_t> byte = readByte();
        if (byte && *byte != 0)
            reply += static_cast<char>(*byte);
        return byte.has_value();
    }

    // Reads until `done` holds; false after a second of silence. A flood of
    // bytes without it ends the read, and so does a trickle (noise on a line
    // without a console) that outlasts the time those bytes would take.
    template <typename Done>
    bool readUntil(std::string& reply, Done done, std::size_t byteLimit)
    {
        Clock::time_point lastByte = clock_.now();
        // About twice what byteLimit bytes take at 19200 baud.
        Clock::time_point giveUp = lastByte + silenceLimit + std::chrono::milliseconds(byteLimit);
        std::size_t bytes = 0;
        while (!done()) {
            if (appendNonZero(reply)) {
                lastByte = clock_.now();
                if (++bytes > byteLimit || lastByte >= giveUp)
                    throw aborted(LinkFailure::Kind::UnexpectedReply);
            } else if (clock_.now() - lastByte >= silenceLimit) {
                return false;
            }
        }
        return true;
    }

    // About the last command written.
    ReadAborted aborted(LinkFailure::Kind kind) const { return {aboutCommand(kind, lastCommand_)}; }

    void request(int number) { write(readCommand(number)); }

    void readBlock(std::string& reply, model::Block block)
    {
        Clock::time_point deadline = clock_.now();
        for (int n = block.first; n <= block.last; ++n) {
            deadline += readPacing;
            clock_.sleepUntil(deadline);
            checkStop();
            request(n);
            listener_.progressStep(n);
        }
        const std::string marker = ">" + model::hexText(block.last, 3);
        // Only the new bytes can complete the marker.
        std::size_t from = 1;
        auto markerSeen = [&] {
            if (reply.find(marker, std::max<std::size_t>(from, 1)) != std::string::npos)
                return true;
            from = reply.size() > marker.size() ? reply.size() - marker.size() : 0;
            return false;
        };
        std::size_t limit = block.count() * maxReplyBytesPerRegister;
        if (!readUntil(reply, markerSeen, limit)) {
            // A second of silence: a console that stopped answering ends the read;
            // one whose last line alone got lost is asked for that line once more.
            for (int n = block.first; n < block.last; ++n)
                if (!valueIn(reply, n))
                    throw aborted(LinkFailure::Kind::ConsoleSilent);
            clock_.sleepUntil(clock_.now() + readPacing);
            request(block.last);
            if (!readUntil(reply, markerSeen, limit))
                throw aborted(LinkFailure::Kind::ConsoleSilent);
        }
        for (int i = 0; i < 5; ++i)
            appendNonZero(reply);
    }

    // A register whose line is missing is asked for once more on its own.
    std::string askAgain(int number)
    {
        clock_.sleepUntil(clock_.now() + readPacing);
        checkStop();
        request(number);
        std::string reply;
        readUntil(
            reply, [&] { return valueIn(reply, number).has_value(); }, maxReplyBytesPerRegister * 4);
        if (std::optional<std::string> value = valueIn(reply, number))
            return *value;
        throw ReadAborted{LinkFailure(LinkFailure::Kind::LostReply, {}, number)};
    }

    void run(ReadResult& result)
    {
        write(openingCommand);
        write(identifyCommand);
        std::string reply;
        collectUntilSilence(reply, 1000);

        for (const Identification& id : identifications) {
            if (foundAfterStart(reply, id.text)) {
                result.identified = true;
                result.model8a = id.model8a;
                break;
            }
        }
        if (!result.identified)
            listener_.report(LinkFailure(LinkFailure::Kind::NoConsole));

        // The board exists only on model 8a.
        result.board = result.identified && result.model8a && foundAfterStart(reply, ">100");
        result.versionText = versionFrom(reply);
        if (result.board)
            result.versionText += boardSuffix;

        reply.clear();
        std::string discarded;
        collectUntilSilence(discarded, 1000);

        write(fmsProbeCommand);
        for (int i = 0; i < 10; ++i)
            if (std::optional<std::uint8_t> byte = readByte())
                reply += static_cast<char>(*byte);
        result.fms = reply.find(fmsMarker) != std::string::npos;
        if (result.fms)
            result.versionText += fmsSuffix;

        listener_.progressRange(transferTotal(result.board, result.fms));

        if (result.identified) {
            for (model::Block block : model::blocksFor(result.board, result.fms))
                readBlock(reply, block);
            for (int n : model::registerNumbers(result.board, result.fms)) {
                std::optional<std::string> value = valueIn(reply, n);
                result.registers.push_back({n, value ? *value : askAgain(n)});
            }
        }
        write(closingCommand);
    }

private:
    SerialLine& line_;
    Clock& clock_;
    TransferListener& listener_;
    std::string lastCommand_;
};

} // namespace

ReadResult readDevice(SerialLine& line, Clock& clock, TransferListener& listener)
{
    ReadResult result;
    Reader reader(line, clock, listener);
    LinkFailure failure;
    bool closingSent = true;
    try {
        reader.run(result);
    } catch (const LinkError& e) {
        failure = e.failure();
        closingSent = false; // a broken line ends the read at once
    } catch (const ReadAborted& e) {
        failure = e.failure;
        // Takes the console out of its transfer mode if it still listens.
        try {
            line.write(closingCommand);
        } catch (const LinkError&) {
            closingSent = false;
        }
    }
    line.close();
    // After "X" the console gets its time before anything may open a transfer
    // again; a user who stopped the read does not wait for it.
    if (closingSent && failure.kind != LinkFailure::Kind::Stopped)
        waitAfterTransfer(clock, listener);
    if (failure) {
        result = ReadResult{};
        result.failure = failure;
    }
    listener.progressRange(model::baseBlock.count());
    listener.progressPosition(0);
    return result;
}

void applyRead(const ReadResult& result, model::Register& image)
{
    if (result.failure)
        return;
    image.board = result.board;
    image.fms = result.fms;
    // Without a console the default text stays: it is what tells Open to ask
    // whether a file is meant for an 8a, and garbage from a wrong device is no version.
    if (!result.identified)
        return;
    image.versionText = result.versionText;
    image.model8a = result.model8a;
    for (const RegisterValue& value : result.registers)
        image.setReg(value.number, value.text);
    image.changed = true;
}

} // namespace consolelink
