/*
 * Runs each transfer from start to end: make a line for the port, open it, collect its warnings,
 * run the protocol, destroy the line, then keep a history entry. readTransfer keeps an entry only
 * for an identified read without failure. sendTransfer plans its registers first, returns early
 * when none differ, when the port does not open or when the console is refused, and for non-plain
 * kinds may open the port again to check. recordOf folds request and outcome into the record,
 * check result included.
 */
#include "link/transfer_service.h"

#include "link/transfer_records.h"

#include <algorithm>

namespace consolelink {

namespace {

// No port chosen (none found, nothing typed): the plain failure, without asking the line.
OpenFailure openLine(SerialLine& line, const std::string& port)
{
    // An empty port gives Unknown without touching the line; openFailureText then shows only its
    // headline.
    if (port.empty())
        return {OpenFailure::Unknown, {}};
    return line.open(port);
}

void noteWarnings(const SerialLine& line, std::vector<std::string>& warnings)
{
    // Each text is added once, across the send's line and the check's, in the order first seen.
    for (const std::string& text : line.warnings())
        if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
            warnings.push_back(text);
}

KeptEntry keep(const TransferSetup& setup, const model::Register& image, const model::HistoryRecord& record)
{
    const std::chrono::system_clock::time_point now = setup.now();
    // The time text is set even when nothing is written; the outcome stays default, which counts
    // as ok.
    KeptEntry entry{image, record, model::entryTime(now), {}};
    if (!setup.historyFolder.empty())
        entry.outcome = model::keepEntry(setup.historyFolder, image, record, now);
    return entry;
}

model::HistoryRecord recordOf(const SendRequest& request, const SendOutcome& outcome, const std::string& port)
{
    const bool plain = request.kind == SendKind::Plain;
    const ConsoleIdentity& console = outcome.send.console;
    // Only a read in this run tells the version of a console that a plain send does not identify.
    const bool versionKnown = request.image.versionText != model::defaultVersionText;
    // A plain send reads nothing, so the model and version come from the request; other kinds take
    // what identification found.
    std::optional<bool> model8a = plain ? request.model8a : std::optional<bool>(console.model8a);
    std::string version = plain ? (versionKnown ? request.image.versionText : std::string()) : console.versionText;
    model::HistoryRecord record = sendRecord(outcome.send.failure, outcome.planned, request.image.board,
                                             request.image.fms, model8a, std::move(version), port);
    record.changesOnly = request.kind == SendKind::Changes;
    if (record.changesOnly)
        for (const RegisterValue& value : outcome.planned)
            record.changed.push_back(value.number);
    // A check whose port would not open still holds an empty Verification (see check), so it lands
    // in Broken, not NotChecked.
    if (!outcome.verification)
        record.check = model::Check::NotChecked;
    else if (outcome.verification->failure || outcome.checkOpenFailure)
        record.check = model::Check::Broken;
    else if (!outcome.verification->differences.empty())
        record.check = model::Check::Differences;
    else
        record.check = model::Check::Passed;
    record.differences = outcome.verification ? static_cast<int>(outcome.verification->differences.size()) : 0;
    return record;
}

// The check after a send, on the port opened anew: a transfer of its own.
void check(const TransferSetup& setup, const std::string& port, SendOutcome& outcome, TransferListener& listener)
{
    std::unique_ptr<SerialLine> line = setup.makeLine(port);
    // The empty Verification marks the check as tried, for recordOf and SendOutcome::ok.
    if ((outcome.checkOpenFailure = openLine(*line, port))) {
        outcome.verification = Verification{};
        return;
    }
    noteWarnings(*line, outcome.lineWarnings);
    outcome.verification = verifyDevice(*line, *setup.clock, outcome.planned, listener);
}

} // namespace

SendPlan planOf(const SendRequest& request)
{
    // Starts from the full plan; Changes replaces its registers with those that differ from base
    // and takes over the base's console.
    SendPlan plan = fullSendPlan(request.image, request.model8a);
    if (request.kind == SendKind::Changes) {
        plan.registers = changedRegisters(request.base, request.image);
        plan.base = request.baseConsole;
    }
    return plan;
}

bool SendOutcome::ok() const
{
    if (openFailure || !send.refusal.empty() || send.failure || checkOpenFailure)
        return false;
    // No verification at all counts as success.
    return !verification || (!verification->failure && verification->differences.empty());
}

ReadOutcome readTransfer(const TransferSetup& setup, const std::string& port, TransferListener& listener)
{
    ReadOutcome outcome;
    std::unique_ptr<SerialLine> line = setup.makeLine(port);
    if ((outcome.openFailure = openLine(*line, port)))
        return outcome;
    noteWarnings(*line, outcome.lineWarnings);
    outcome.read = readDevice(*line, *setup.clock, listener);
    // The line is destroyed before the image is built and the entry kept.
    line.reset();
    applyRead(outcome.read, outcome.image);
    if (outcome.ok())
        outcome.kept = keep(setup, outcome.image, readRecord(outcome.read, port));
    return outcome;
}

SendOutcome sendTransfer(const TransferSetup& setup, const std::string& port, const SendRequest& request,
                         TransferListener& listener)
{
    SendOutcome outcome;
    const SendPlan plan = planOf(request);
    outcome.planned = plan.registers;
    // E.g. Changes with an image equal to base: planned stays empty and nothing is opened or kept.
    if (plan.registers.empty())
        return outcome; // nothing differs: no transfer at all
    std::unique_ptr<SerialLine> line = setup.makeLine(port);
    if ((outcome.openFailure = openLine(*line, port)))
        return outcome;
    noteWarnings(*line, outcome.lineWarnings);
    if (request.kind == SendKind::Plain) {
        outcome.send.failure = sendDevice(*line, *setup.clock, plan.registers, listener);
    } else {
        outcome.send = identifiedSend(*line, *setup.clock, plan, listener);
        outcome.leftAlone = blocksLeftAlone(plan, outcome.send.console);
    }
    line.reset();
    if (!outcome.send.refusal.empty())
        return outcome; // nothing written, nothing kept
    // Changes is checked even when verify is false; Plain never is, whatever verify says.
    const bool verify = request.verify || request.kind == SendKind::Changes;
    if (verify && !outcome.send.failure && request.kind != SendKind::Plain)
        check(setup, port, outcome, listener);
    outcome.kept = keep(setup, request.image, recordOf(request, outcome, port));
    return outcome;
}

} // namespace consolelink
