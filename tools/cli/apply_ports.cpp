// apply SOURCE --features A,B --to PORT...: every console at once, as the
// fleet's sends run: read it (kept in the history), take the features into
// what it holds, send only the registers that changed, check them.

#include "apply_commands.h"
#include "fleet_runner.h"
#include "json_output.h"
#include "link/outcome_texts.h"
#include "model/take_features.h"
#include "report/compare.h"
#include "stop_texts.h"

#include <algorithm>
#include <iostream>

namespace {

using Kind = consolelink::LinkFailure::Kind;

// What a port's worker worked out between the read and the send.
struct PortTake {
    model::Register source; // with the console's model where the file does not say
    model::Register target; // as read
    std::optional<model::Taken> taken;
    std::vector<std::string> changing; // the features that change something
};

// The send is always of kind Changes with verification on. The console's image as read is the
// base, so only registers that differ from it are planned. The model comes from the read image,
// and the base console identity from the read's identification.
consolelink::SendRequest changesRequest(const model::Register& image, const consolelink::ReadOutcome& read)
{
    consolelink::SendRequest request;
    request.kind = consolelink::SendKind::Changes;
    request.image = image;
    request.model8a = read.image.model8a;
    request.verify = true;
    request.base = read.image;
    request.baseConsole = {read.read.model8a, read.read.board, read.read.fms, read.read.versionText};
    return request;
}

// The table's row and the document's entry for a port whose read brought the console's settings.
FleetRow rowAfterRead(const PortRun& run, const PortTake& take, json::ApplyResult& r)
{
    // take.taken is dereferenced below, so this may be called only for a port whose read
    // succeeded. rowOf makes sure of that through readFailureRow.
    FleetRow row{consoleText(consolelink::ConsoleIdentity{true, run.read.read.model8a, run.read.read.board,
                                                          run.read.read.fms, run.read.read.versionText}),
                 {},
                 false};
    const model::Taken& taken = *take.taken;
    if (!taken.ok()) {
        r.result = "refused";
        for (const model::RefusedFeature& refused : taken.refused)
            r.refused.push_back(
                {editors::entryOf(refused.feature)->name(), model::refusalText(refused.why, take.source, take.target)});
        row.result =
            "nicht übernommen: " + refusedText(taken, take.source, take.target) + ". Es wurde nichts gesendet.";
        return row;
    }
    r.changes = report::compare(take.target, taken.image);
    // An empty changing list means the worker sent nothing, so run.send is never looked at in this
    // case.
    if (take.changing.empty()) {
        r.result = "unchanged";
        row.result = "keine Änderung";
        row.ok = true;
        return row;
    }
    const consolelink::SendOutcome& outcome = run.send;
    row.ok = outcome.ok();
    r.result = row.ok ? "changed" : "failed";
    r.written = outcome.written();
    // Verified only when a check ran, neither the check nor its reopen failed, and it found no
    // differing register.
    r.verified = outcome.verification && !outcome.verification->failure && !outcome.checkOpenFailure
                 && outcome.verification->differences.empty();
    std::string said = consolelink::sendOutcomeText(outcome);
    // A stop during the send is checked first. A stop during the check is reported with the number
    // of registers that were planned.
    if (outcome.send.failure.kind == Kind::Stopped)
        said = cli::sendStoppedText(outcome.send.failure);
    else if (outcome.verification && outcome.verification->failure.kind == Kind::Stopped)
        said = cli::checkStoppedText(outcome.planned.size());
    // For example "A, B: " followed by the outcome text, naming only the features that changed
    // something.
    row.result = joined(take.changing) + ": " + said;
    return row;
}

} // namespace

int applyToPortsCommand(const std::string& source, const ApplyOptions& options, const FileOptions& fileOptions,
                        const TransferOptions& transferOptions, HistoryKeeping& history, const OutputOptions& output)
{
    std::vector<std::string> paths;
    // An unusable port name is a wrong call (exit 2), found before the source is read.
    if (!devicePaths(options.ports, paths))
        return 2;
    const std::optional<editors::Selection> selection = namedFeatures(options);
    if (!selection)
        return 2;
    const std::optional<ApplySource> from = readSource(source, fileOptions);
    if (!from)
        return 1;
    // One slot per port path. Each worker writes only the slot that indexOf finds for its port, so
    // the concurrent transfers never share a PortTake.
    std::vector<PortTake> takes(paths.size());
    auto indexOf = [&](const PortRun& run) {
        return static_cast<size_t>(std::find(paths.begin(), paths.end(), run.port) - paths.begin());
    };
    auto transfer = [&](const consolelink::TransferSetup& setup, PortRun& run) {
        run.read = consolelink::readTransfer(setup, run.port, *run.listener);
        if (!run.read.ok())
            return;
        PortTake& take = takes[indexOf(run)];
        take.target = run.read.image;
        take.source = from->image;
        // The file's own model is used when known; otherwise the source is taken as meant for the
        // console just read.
        take.source.model8a = from->model8a.value_or(take.target.model8a);
        take.taken = model::takeFeatures(take.source, take.target, selection->featuresFor(take.source, take.target));
        if (!take.taken->ok())
            return; // nothing is written into a console that cannot take every feature
        // Only when every feature is accepted is each one tried alone, to name the ones whose
        // taking changes the console. With none, nothing is sent.
        take.changing = changingFeatures(*selection, take.source, take.target);
        if (take.changing.empty())
            return;
        const consolelink::SendRequest request = changesRequest(take.taken->image, run.read);
        // The send gets its own listener on the port's line, labelled with the port's prefix and
        // given the planned register numbers.
        cli::PortListener listener(*run.board, run.line, run.linePrefix + "Senden", cli::PortListener::Direction::Send,
                                   plannedNumbers(request));
        listener.keepReports();
        run.send = consolelink::sendTransfer(setup, run.port, request, listener);
    };
    std::vector<json::ApplyResult> results;
    // Results are appended in the order rowOf is called, one per port, whether the read failed or
    // not.
    auto rowOf = [&](PortRun& run) {
        json::ApplyResult& r = results.emplace_back(run.port, true);
        if (std::optional<FleetRow> failed = readFailureRow(run)) {
            r.message = failed->result;
            return *failed;
        }
        // What the read and the send kept in the history is noted only for ports whose read
        // succeeded.
        noteKept(history, run.read.kept);
        noteKept(history, run.send.kept);
        r.console = consolelink::ConsoleIdentity{true, run.read.read.model8a, run.read.read.board, run.read.read.fms,
                                                 run.read.read.versionText};
        FleetRow row = rowAfterRead(run, takes[indexOf(run)], r);
        r.message = row.result;
        return row;
    };
    if (!output.json) // the document holds the table's rows
        std::cout << "Einstellungen aus " << source << ": " << joined(chosenNames(*selection)) << "\n";
    // runFleet drives every port through transfer and then asks rowOf for the table row. Its
    // status is the exit code.
    const FleetResult fleet =
        runFleet(paths, cli::PortListener::Direction::Read, transferOptions, history, {}, transfer, rowOf);
    if (output.json)
        json::print(json::applyDocument(source, chosenNames(*selection), false, results));
    else
        std::cout << fleet.tableText();
    return fleet.status;
}
