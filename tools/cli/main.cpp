// zarvo-cli: the device commands of the configuration tool for scripts and
// batch work, with the same register image, file and protocol code.

#include "link/ports.h"
#include "link/protocol.h"
#include "link/texts.h"
#include "link/transfer_records.h"
#include "console.h"
#include "file_commands.h"
#include "history_commands.h"
#include "json_output.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/history.h"
#include "model/notice.h"
#include "model/register.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const usage =
    "Aufruf:\n"
    "  zarvo-cli ports                 verfügbare Ports, ein Gerätepfad je Zeile\n"
    "  zarvo-cli read PORT DATEI       Gerät auslesen und als Konfigurationsdatei speichern\n"
    "  zarvo-cli send DATEI PORT       Konfigurationsdatei an das Gerät senden\n"
    "  zarvo-cli verify DATEI PORT     Gerät auslesen und mit der Konfigurationsdatei vergleichen\n"
    "  zarvo-cli reset PORT [--board]  Gerät auf Werkseinstellungen zurücksetzen\n"
    "                                  (--board: Koppelfeldregister ebenfalls; sie sind erst nach\n"
    "                                  kurzem Unterbrechen der Stromzufuhr zurückgesetzt)\n"
    "  zarvo-cli show DATEI            die Einstellungen einer Konfigurationsdatei in Worten anzeigen\n"
    "  zarvo-cli show --registers DATEI\n"
    "                                  Optionen und Register einer Konfigurationsdatei anzeigen\n"
    "  zarvo-cli diff DATEI1 DATEI2    abweichende Einstellungen und Register zweier Dateien anzeigen\n"
    "  zarvo-cli report DATEI -o AUSGABE.pdf|AUSGABE.html\n"
    "                                  druckbaren Konfigurationsbericht (A4) schreiben\n"
    "  zarvo-cli history               den Verlauf auflisten: jedes Lesen und Senden, nummeriert,\n"
    "                                  der neueste Eintrag zuerst\n"
    "  zarvo-cli history show N        Eintrag N mit seinen Einstellungen in Worten anzeigen\n"
    "  zarvo-cli history diff N [M|DATEI]\n"
    "                                  Eintrag N mit Eintrag M, einer Datei oder (ohne Angabe)\n"
    "                                  dem Eintrag davor vergleichen, wie diff\n"
    "  zarvo-cli history restore N DATEI\n"
    "                                  Eintrag N als Konfigurationsdatei speichern\n"
    "  show, diff, report, send und history: --model 4a|8a nennt das Gerät, für das die Datei\n"
    "                                  gedacht ist (Vorgabe 8a, bei send unbekannt; mit\n"
    "                                  Koppelfeldplatine immer 8a)\n"
    "  read, send, verify und reset behalten das Gelesene bzw. Gesendete im Verlauf;\n"
    "                                  --no-history: nichts im Verlauf behalten\n"
    "  show, diff, verify, ports und history (außer restore): --json gibt das Ergebnis als ein\n"
    "                                  JSON-Dokument in UTF-8 aus (die Felder beschreibt zarvo-cli(1))\n"
    "Exit-Code: 0 erfolgreich (verify, diff: keine Abweichung), 1 Fehler oder Abweichung,\n"
    "2 falscher Aufruf.\n";

// Progress on the terminal; what the link reports as lines on stderr.
class ConsoleListener : public consolelink::TransferListener {
public:
    explicit ConsoleListener(const char* what) : what_(what), tty_(cli::stderrIsTerminal()) {}
    ~ConsoleListener() override
    {
        if (tty_ && shown_)
            std::fprintf(stderr, "\n");
    }
    void progressRange(int maximum) override
    {
        maximum_ = maximum;
        if (position_ > maximum_)
            position_ = 0;
    }
    void progressStep() override
    {
        ++position_;
        if (tty_) {
            std::fprintf(stderr, "\r%s: %d/%d", what_, position_, maximum_);
            shown_ = true;
        }
    }
    void progressPosition(int position) override { position_ = position; }
    void report(const consolelink::LinkFailure& failure) override
    {
        if (tty_ && shown_) {
            std::fprintf(stderr, "\n");
            shown_ = false;
        }
        std::cerr << consolelink::failureText(failure) << "\n";
    }

private:
    const char* what_;
    bool tty_;
    bool shown_ = false;
    int maximum_ = 160;
    int position_ = 0;
};

// "--board" is the answer to the question about the board's registers. A batch
// run does not stop for the power cycle that completes their reset: the user
// is told to do it afterwards.
struct CommandLineAnswers : consolelink::ResetQuestions {
    bool resetBoardRegisters() override { return true; }
    void confirmPowerCycle() override { std::cerr << "Hinweis: " << consolelink::powerCycleText << "\n"; }
};

int fail(const std::string& text)
{
    std::cerr << text << "\n";
    return 1;
}

// A read as "Lesen" does it, kept in the history; 0 with the image filled, else 1 after a message.
int readInto(const std::string& port, model::Register& image, consolelink::Clock& clock, HistoryKeeping& history)
{
    std::unique_ptr<consolelink::SerialLine> line = consolelink::makeSerialPortLine();
    if (consolelink::OpenFailure failure = line->open(port))
        return fail(consolelink::openFailureText(failure));
    consolelink::ReadResult result;
    {
        ConsoleListener listener("Lesen");
        result = consolelink::readDevice(*line, clock, listener);
    }
    if (result.failure)
        return fail(consolelink::failureText(result.failure));
    if (!result.identified)
        return 1; // the listener has shown why
    consolelink::applyRead(result, image);
    keepTransfer(history, image, consolelink::readRecord(result, port));
    std::cout << "Version: " << image.versionText << "\n"
              << "Modell: Zarvo BOS " << (image.model8a ? "8a" : "4a") << "\n";
    return 0;
}

int listPortsCommand()
{
    for (const std::string& path : consolelink::listPorts())
        std::cout << path << "\n";
    return 0;
}

int readCommand(const std::string& port, const std::string& file, consolelink::Clock& clock,
                HistoryKeeping& history)
{
    model::Register image;
    if (int status = readInto(port, image, clock, history))
        return status;
    if (model::writeConfigFile(image, file))
        return 0;
    // Half a minute of reading is not lost: it is in the history.
    if (!history.lastKept.empty())
        std::cerr << "Die gelesenen Einstellungen sind im Verlauf gespeichert:\n  " << history.lastKept
                  << "\nzarvo-cli history restore 1 DATEI schreibt sie in eine andere Datei.\n";
    return 1;
}

int sendCommand(const std::string& file, const std::string& port, consolelink::Clock& clock,
                const FileOptions& options, HistoryKeeping& history)
{
    model::Register image;
    if (!readConfig(image, file))
        return 1;
    std::unique_ptr<consolelink::SerialLine> line = consolelink::makeSerialPortLine();
    if (consolelink::OpenFailure failure = line->open(port))
        return fail(consolelink::openFailureText(failure));
    std::vector<consolelink::RegisterValue> registers = consolelink::registersToSend(image);
    consolelink::LinkFailure failure;
    {
        ConsoleListener listener("Senden");
        failure = consolelink::sendDevice(*line, clock, registers, image.board, image.fms, listener);
    }
    // A file does not say which model it is for; only --model does.
    keepTransfer(history, image,
                 consolelink::sendRecord(failure, registers, image.board, image.fms, options.model8a, {}, port));
    if (failure)
        return fail(consolelink::failureText(failure));
    std::cout << registers.size() << " Register gesendet.\n";
    return 0;
}

int resetCommand(const std::string& port, bool board, consolelink::Clock& clock, HistoryKeeping& history)
{
    std::unique_ptr<consolelink::SerialLine> line = consolelink::makeSerialPortLine();
    if (consolelink::OpenFailure failure = line->open(port))
        return fail(consolelink::resetPortFailureText(failure));
    CommandLineAnswers answers;
    consolelink::LinkFailure failure = consolelink::factoryResetSequence(*line, clock, board, answers);
    line.reset();
    if (failure)
        return fail(consolelink::failureText(failure));
    // As in the tool, a read shows what the console holds now.
    model::Register image;
    return readInto(port, image, clock, history);
}

// The file's registers against what the console holds now (file value first).
int verifyCommand(const std::string& file, const std::string& port, consolelink::Clock& clock,
                  HistoryKeeping& history, const OutputOptions& output)
{
    model::Register expected, found;
    if (!readConfig(expected, file))
        return 1;
    {
        const json::QuietStdout quiet(output.json); // the document names the console instead
        if (int status = readInto(port, found, clock, history))
            return status;
    }
    expected.model8a = found.model8a; // the file is compared as meant for the console it is checked against
    return printDifferences(expected, found, output, port);
}

} // namespace

int main(int argc, char** argv)
{
    cli::prepareConsole();
    // The history folder is the one zarvo-prog uses.
    QCoreApplication::setApplicationName(QString::fromLatin1(model::programDataName));
    std::vector<std::string> args = cli::commandLineArguments(argc, argv);
    FileOptions fileOptions;
    HistoryKeeping history;
    const bool transfer =
        !args.empty() && (args[0] == "read" || args[0] == "send" || args[0] == "verify" || args[0] == "reset");
    if (transfer)
        takeHistoryOption(args, history);
    const OutputOptions output = takeOutputOptions(args);
    if (!args.empty()
        && (args[0] == "show" || args[0] == "diff" || args[0] == "report" || args[0] == "send" || args[0] == "history")
        && !takeFileOptions(args, fileOptions)) {
        std::cerr << usage;
        return 2;
    }
    if (!args.empty() && args[0] == "report") // needs fonts: a Qt GUI application without a display
        return reportCommand(args, fileOptions, argc, argv);
    // The serial port wants an event dispatcher in the thread that uses it.
    QCoreApplication application(argc, argv);
    model::setNoticeSink([](const model::Notice& n) { std::cerr << n.text << "\n"; });
    consolelink::SteadyClock clock;
    history.folder = model::defaultHistoryFolder();
    auto port = [](const std::string& typed) { return consolelink::typedPortPath(typed); };

    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "ports")
        return output.json ? json::printPorts() : listPortsCommand();
    if (args.size() == 3 && args[0] == "read")
        return readCommand(port(args[1]), args[2], clock, history);
    if (args.size() == 3 && args[0] == "send")
        return sendCommand(args[1], port(args[2]), clock, fileOptions, history);
    if (args.size() == 3 && args[0] == "verify")
        return verifyCommand(args[1], port(args[2]), clock, history, output);
    if (!args.empty() && args[0] == "history")
        return historyCommand({args.begin() + 1, args.end()}, fileOptions, history.folder, output);
    if (args.size() == 2 && args[0] == "show")
        return showCommand(args[1], false, fileOptions, output);
    if (args.size() == 3 && args[0] == "show" && (args[1] == "--registers" || args[2] == "--registers"))
        return showCommand(args[1] == "--registers" ? args[2] : args[1], true, fileOptions, output);
    if (args.size() == 3 && args[0] == "diff")
        return diffCommand(args[1], args[2], fileOptions, output);
    if ((args.size() == 2 || (args.size() == 3 && args[2] == "--board")) && args[0] == "reset")
        return resetCommand(port(args[1]), args.size() == 3, clock, history);
    std::cerr << usage;
    return 2;
}
