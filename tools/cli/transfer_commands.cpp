#include "transfer_commands.h"

#include "console.h"
#include "json_output.h"
#include "link/outcome_texts.h"
#include "link/ports.h"
#include "link/protocol.h"
#include "link/texts.h"
#include "link/transfer_service.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/register.h"
#include "notices.h"
#include "progress.h"
#include "stop_texts.h"

#include <algorithm>
#include <iostream>

namespace {

using cli::PortListener;

// "--board" is the answer to the question about the board's registers. A batch
// run does not stop for the power cycle that completes their reset: the user
// is told to do it afterwards.
struct CommandLineAnswers : consolelink::ResetQuestions {
    bool resetBoardRegisters() override { return true; }
    void confirmPowerCycle() override { std::cerr << "Hinweis: " << consolelink::powerCycleText << "\n"; }
    bool stopRequested() override { return cli::interruption() != 0; }
};

// What the line said about its opening, once, after the transfer's progress line.
void warn(const std::vector<std::string>& warnings)
{
    for (const std::string& warning : warnings)
        std::cerr << "Warnung: " << warning << "\n";
}

int fail(const std::string& text)
{
    std::cerr << text << "\n";
    return 1;
}

// The exit code the interruption asks for, after saying what it left behind.
int stopped(const std::string& text)
{
    std::cerr << text << "\n";
    return std::max(cli::interruption(), 1);
}

bool progressShown(const TransferOptions& options)
{
    return !options.quiet && cli::stderrIsTerminal();
}

// A read as "Lesen" does it, kept in the history; 0 with the image filled, else
// 1 after a message, or the interruption's exit code after `stoppedText`.
int readInto(const std::string& port, model::Register& image, const TransferOptions& options, HistoryKeeping& history,
             const char* stoppedText)
{
    consolelink::SteadyClock clock;
    consolelink::ReadOutcome outcome;
    {
        cli::ProgressBoard board(progressShown(options), 1);
        PortListener listener(board, 0, "Lesen", PortListener::Direction::Read);
        outcome = consolelink::readTransfer(transferSetup(history, clock), port, listener);
    }
    warn(outcome.lineWarnings);
    if (outcome.openFailure)
        return fail(consolelink::openFailureText(outcome.openFailure));
    if (outcome.read.failure.kind == consolelink::LinkFailure::Kind::Stopped)
        return stopped(stoppedText);
    if (outcome.read.failure)
        return fail(consolelink::failureText(outcome.read.failure));
    if (!outcome.read.identified)
        return 1; // the listener has shown why
    image = outcome.image;
    noteKept(history, outcome.kept);
    return 0;
}

// What a read found, as the text of read, verify and reset says it.
std::string consoleLines(const model::Register& image)
{
    return "Version: " + image.versionText + "\nModell: " + image.variant().displayName + "\n";
}

} // namespace

std::string cli::sendStoppedText(const consolelink::LinkFailure& failure)
{
    const int after = consolelink::sendStoppedAfter(failure);
    if (after < 0)
        return "Senden abgebrochen, bevor ein Register gesendet war; das Gerät ist unverändert.";
    return "Senden abgebrochen nach Register " + model::hexText(after, 3)
           + ", das Gerät ist nur teilweise programmiert; bitte erneut senden.";
}

void takeTransferOptions(std::vector<std::string>& args, TransferOptions& options)
{
    auto quiet = std::find(args.begin(), args.end(), "--quiet");
    options.quiet = quiet != args.end();
    if (options.quiet)
        args.erase(quiet);
}

std::string cli::checkStoppedText(size_t sent)
{
    return std::to_string(sent) + " Register gesendet; die Prüfung danach wurde abgebrochen.";
}

std::vector<int> plannedNumbers(const consolelink::SendRequest& request)
{
    std::vector<int> numbers;
    for (const consolelink::RegisterValue& value : consolelink::planOf(request).registers)
        numbers.push_back(value.number);
    return numbers;
}

int portsCommand(const OutputOptions& output)
{
    const std::vector<std::string> paths = consolelink::listPorts();
    if (output.json) {
        json::print(json::portsDocument(paths));
        return 0;
    }
    for (const std::string& path : paths)
        std::cout << path << "\n";
    return 0;
}

int readToFile(const std::string& port, const std::string& file, const TransferOptions& options,
               HistoryKeeping& history)
{
    model::Register image;
    if (int status = readInto(port, image, options, history, cli::readStoppedText))
        return status;
    std::cout << consoleLines(image);
    if (said(model::writeConfigFile(image, file)))
        return 0;
    // Half a minute of reading is not lost: it is in the history.
    if (!history.lastKept.empty())
        std::cerr << "Die gelesenen Einstellungen sind im Verlauf gespeichert:\n  " << history.lastKept
                  << "\nzarvo-cli history restore 1 DATEI schreibt sie in eine andere Datei.\n";
    return 1;
}

int sendCommand(const std::string& file, const std::string& port, const FileOptions& fileOptions,
                const TransferOptions& options, HistoryKeeping& history)
{
    model::Register image;
    if (!readConfig(image, file))
        return 1;
    std::optional<SendBase> base;
    if (options.send.changesOnly()) {
        std::string error;
        if (!(base = findBase(options.send, fileOptions, history.folder, port, error)))
            return fail(error);
        std::cout << base->named << "\n";
    }
    const consolelink::SendRequest request = sendRequest(image, fileOptions, options.send, base ? &*base : nullptr);
    consolelink::SteadyClock clock;
    consolelink::SendOutcome outcome;
    {
        cli::ProgressBoard board(progressShown(options), 1);
        PortListener listener(board, 0, "Senden", PortListener::Direction::Send, plannedNumbers(request));
        outcome = consolelink::sendTransfer(transferSetup(history, clock), port, request, listener);
    }
    warn(outcome.lineWarnings);
    noteKept(history, outcome.kept);
    if (outcome.send.failure.kind == consolelink::LinkFailure::Kind::Stopped)
        return stopped(cli::sendStoppedText(outcome.send.failure));
    if (outcome.verification && outcome.verification->failure.kind == consolelink::LinkFailure::Kind::Stopped)
        return stopped(cli::checkStoppedText(outcome.planned.size()));
    if (!outcome.ok())
        return fail(consolelink::sendOutcomeText(outcome));
    std::cout << consolelink::sendOutcomeText(outcome) << "\n";
    return 0;
}

int resetCommand(const std::string& port, bool board, const TransferOptions& options, HistoryKeeping& history)
{
    std::unique_ptr<consolelink::SerialLine> line = consolelink::makeLine(port);
    if (consolelink::OpenFailure failure = line->open(port))
        return fail(consolelink::resetPortFailureText(failure));
    warn(line->warnings());
    consolelink::SteadyClock clock;
    CommandLineAnswers answers;
    consolelink::LinkFailure failure = consolelink::factoryResetSequence(*line, clock, board, answers);
    line.reset();
    if (failure.kind == consolelink::LinkFailure::Kind::Stopped)
        return stopped(cli::resetStoppedText);
    if (failure)
        return fail(consolelink::failureText(failure));
    if (cli::interruption())
        return stopped(cli::resetReadStoppedText);
    // As in the tool, a read shows what the console holds now.
    model::Register image;
    if (int status = readInto(port, image, options, history, cli::resetReadStoppedText))
        return status;
    std::cout << consoleLines(image);
    return 0;
}

// The file's registers against what the console holds now (file value first).
int verifyCommand(const std::string& file, const std::string& port, const TransferOptions& options,
                  HistoryKeeping& history, const OutputOptions& output)
{
    model::Register expected, found;
    if (!readConfig(expected, file))
        return 1;
    if (int status = readInto(port, found, options, history, cli::verifyStoppedText))
        return status;
    if (!output.json) // the document names the console instead
        std::cout << consoleLines(found);
    expected.model8a = found.model8a; // the file is compared as meant for the console it is checked against
    return printDifferences(expected, found, output, port);
}
