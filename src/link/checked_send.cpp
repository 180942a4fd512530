/*
 * Decides whether an identified console may take a send, and runs that send and the read-back
 * check over the line. refusalFor compares the plan with what identification found, and for a send
 * of changes also the base console. identifiedSend calls refusalFor inside the transfer and
 * programs registers only when it returns empty. verifyDevice runs a transfer of its own: it
 * requests the written registers block by block into one reply string, then compares each written
 * value with it. After either transfer ends, the listener's progress is set back to zero.
 */
#include "link/checked_send.h"

#include "link/reader.h"
#include "link/texts.h"
#include "model/codecs.h"

namespace consolelink {

namespace {

const char* const nothingSent = "Es wurde nichts gesendet.";

std::string inQuotes(const std::string& versionText)
{
    return "„" + firstVersionLine(versionText) + "“";
}

// The written registers, one list per block.
std::vector<std::vector<int>> perBlock(const std::vector<RegisterValue>& registers)
{
    std::vector<std::vector<int>> blocks;
    // Each block keeps the written registers it contains, in their given order. Blocks without any
    // are dropped, so every list becomes one request batch.
    for (model::Block block : model::blocksFor(true, true)) {
        std::vector<int> numbers;
        for (const RegisterValue& value : registers)
            if (block.contains(value.number))
                numbers.push_back(value.number);
        if (!numbers.empty())
            blocks.push_back(std::move(numbers));
    }
    return blocks;
}

} // namespace

BaseConsole baseOf(const ConsoleIdentity& console)
{
    return {console.model8a, console.board, console.fms, console.versionText};
}

SendPlan fullSendPlan(const model::Register& image, std::optional<bool> model8a)
{
    // No base is set, so refusalFor checks only model and options, never a version.
    return {registersToSend(image), model::modelForBoard(image.board, model8a), image.board, image.fms, {}};
}

std::vector<RegisterValue> changedRegisters(const model::Register& base, const model::Register& image)
{
    std::vector<RegisterValue> out;
    // Only registers that exist for the image's board and FMS options are compared.
    for (int n : model::registerNumbers(image.board, image.fms))
        if (image.reg(n) != base.reg(n))
            out.push_back({n, image.reg(n)});
    return out;
}

std::string refusalFor(const SendPlan& plan, const ConsoleIdentity& console)
{
    // Without identification nothing is compared, and no console is named.
    if (!console.identified)
        return std::string(noConsoleText) + "\n" + nothingSent;
    const std::string connected = consoleName(&console.variant(), console.board, console.fms);
    if (const std::optional<BaseConsole>& base = plan.base) {
        // An unknown base model matches any variant, and an empty base version matches any
        // version. Example: a base of 8a with board and no FMS against a connected 8a with board
        // and FMS fails on FMS alone. Both names are then printed without versions.
        const model::Variant* baseVariant = model::knownVariant(base->model8a);
        const bool sameModel = !baseVariant || baseVariant == &console.variant();
        const bool sameVersion = base->versionText.empty() || base->versionText == console.versionText;
        if (!sameModel || base->board != console.board || base->fms != console.fms || !sameVersion) {
            std::string expected = consoleName(baseVariant, base->board, base->fms);
            std::string found = connected;
            if (!base->versionText.empty()) {
                expected += " " + inQuotes(base->versionText);
                found += " " + inQuotes(console.versionText);
            }
            return "Am Port ist ein anderer Zarvo angeschlossen als der, gegen den die Änderungen ermittelt wurden: "
                   "erwartet "
                   + expected + ", angeschlossen ist " + found + ". " + nothingSent;
        }
    }
    const model::Variant* planned = model::knownVariant(plan.model8a);
    const bool modelFits = !planned || planned == &console.variant();
    // The plan's options only need to be present on the console. A plan without board fits a
    // console with one, and blocksLeftAlone reports that block. A plan with FMS refuses a console
    // without it.
    if (modelFits && (!plan.board || console.board) && (!plan.fms || console.fms))
        return {};
    return "Die Einstellungen sind für " + consoleName(planned, plan.board, plan.fms) + "; angeschlossen ist "
           + connected + ". " + nothingSent;
}

std::vector<model::Block> blocksLeftAlone(const SendPlan& plan, const ConsoleIdentity& console)
{
    std::vector<model::Block> out;
    // Only options the console has and the plan lacks can occur here; a plan option the console
    // lacks was already refused.
    if (console.board && !plan.board)
        out.push_back(model::boardBlock);
    if (console.fms && !plan.fms)
        out.push_back(model::fmsBlock);
    return out;
}

IdentifiedSend identifiedSend(SerialLine& line, Clock& clock, const SendPlan& plan, TransferListener& listener)
{
    IdentifiedSend result;
    Reader reader(line, clock, listener);
    std::string lastCommand = openingCommand;
    result.failure = runTransfer(line, clock, listener, [&] {
        // Every later deadline counts from the opening, so the pacing does not drift.
        const Clock::time_point deadline = clock.now() + afterOpening;
        std::string reply;
        result.console = reader.identify(reply);
        result.refusal = refusalFor(plan, result.console);
        // A refusal leaves the body before the progress range is set or any register is written.
        if (!result.refusal.empty())
            return;
        listener.progressRange(static_cast<int>(plan.registers.size()));
        // Programming starts at the deadline, or now if that is later. The first write therefore
        // comes at least afterOpening after the opening, even when identification ran long. If
        // either step fails, the transfer ends as Stopped, naming lastCommand.
        if (!listenUntil(line, clock, deadline, fmsProbeCommand, listener)
            || !programRegisters(line, clock, std::max(deadline, clock.now()), plan.registers, listener, lastCommand))
            endTransfer(aboutCommand(LinkFailure::Kind::Stopped, lastCommand));
    });
    listener.progressPosition(0);
    return result;
}

Verification verifyDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& written,
                          TransferListener& listener)
{
    Verification result;
    Reader reader(line, clock, listener);
    std::string reply;
    result.failure = runTransfer(line, clock, listener, [&] {
        result.console = reader.identify(reply);
        if (!result.console.identified)
            endTransfer(LinkFailure(LinkFailure::Kind::NoConsole));
        listener.progressRange(static_cast<int>(written.size()));
        // Every block's replies go into the same string. The tail of each block is read before the
        // next block is requested.
        for (const std::vector<int>& numbers : perBlock(written)) {
            reader.requestAll(reply, numbers);
            reader.readTail(reply);
        }
        // A line lost on the way is asked for once more; once a console stays
        // silent to that, the rest did not answer either.
        bool answering = true;
        for (const RegisterValue& value : written) {
            std::optional<std::string> read = valueIn(reply, value.number);
            if (!read && answering) {
                read = reader.askAgain(value.number);
                answering = read.has_value();
            }
            // The written text is upper-cased for the comparison, so a written "a5" matches a read
            // "A5". A register that never answered always counts as a difference.
            if (read != model::toUpper(value.text))
                result.differences.push_back({value.number, value.text, read});
        }
    });
    // A check that broke off reports no differences, since its reads are incomplete.
    if (result.failure)
        result.differences.clear();
    listener.progressPosition(0);
    return result;
}

} // namespace consolelink
