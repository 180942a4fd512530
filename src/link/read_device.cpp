#include "link/protocol.h"

#include "link/reader.h"
#include "model/codecs.h"
#include "model/register.h"

namespace consolelink {

namespace {

// One block of the read: every register requested, the replies collected until
// the block's end marker. A console that stopped answering ends the read; one
// whose last line alone got lost is asked for that line once more.
void readBlock(Reader& reader, std::string& reply, model::Block block)
{
    std::vector<int> numbers;
    for (int n = block.first; n <= block.last; ++n)
        numbers.push_back(n);
    if (!reader.requestAll(reply, numbers)) {
        for (int n = block.first; n < block.last; ++n)
            if (!valueIn(reply, n))
                reader.endTransfer(LinkFailure::Kind::ConsoleSilent);
        if (!reader.requestLastAgain(reply, numbers))
            reader.endTransfer(LinkFailure::Kind::ConsoleSilent);
    }
    reader.readTail(reply);
}

void readAll(Reader& reader, TransferListener& listener, ReadResult& result)
{
    std::string reply;
    const ConsoleIdentity identity = reader.identify(reply);
    result.identified = identity.identified;
    result.model8a = identity.model8a;
    result.board = identity.board;
    result.fms = identity.fms;
    result.versionText = identity.versionText;
    if (!result.identified)
        listener.report(LinkFailure(LinkFailure::Kind::NoConsole));

    listener.progressRange(transferTotal(result.board, result.fms));
    if (!result.identified)
        return;
    for (model::Block block : model::blocksFor(result.board, result.fms))
        readBlock(reader, reply, block);
    for (int n : model::registerNumbers(result.board, result.fms)) {
        std::optional<std::string> value = valueIn(reply, n);
        if (!value)
            value = reader.askAgain(n);
        if (!value)
            endTransfer(LinkFailure(LinkFailure::Kind::LostReply, {}, n));
        result.registers.push_back({n, *value});
    }
}

} // namespace

ReadResult readDevice(SerialLine& line, Clock& clock, TransferListener& listener)
{
    ReadResult result;
    Reader reader(line, clock, listener);
    // After "X" the console gets its time before anything may open a transfer
    // again; a user who stopped the read does not wait for it.
    LinkFailure failure = runTransfer(line, clock, listener, [&] { readAll(reader, listener, result); });
    if (failure) {
        result = ReadResult{};
        result.failure = failure;
    }
    listener.progressRange(model::baseBlock.count());
    listener.progressPosition(0);
    return result;
}

ConsoleIdentity identityOf(const ReadResult& result)
{
    return {result.identified, result.model8a, result.board, result.fms, result.versionText};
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
