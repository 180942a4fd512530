// zarvo-cli: the device commands of the configuration tool for scripts and
// batch work, with the same register image, file and protocol code.

#include "apply_commands.h"
#include "console.h"
#include "file_commands.h"
#include "fleet_commands.h"
#include "history_commands.h"
#include "json_output.h"
#include "link/ports.h"
#include "model/history.h"
#include "transfer_commands.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const usage =
    "Aufruf:\n"
    "  zarvo-cli ports                 verfügbare Ports, ein Gerätepfad je Zeile\n"
    "  zarvo-cli read PORT DATEI       Gerät auslesen und als Konfigurationsdatei speichern\n"
    "  zarvo-cli send DATEI PORT       Konfigurationsdatei an das Gerät senden (vorher wird das Gerät\n"
    "                                  erkannt; passt es nicht zur Datei, wird nichts gesendet)\n"
    "  zarvo-cli send DATEI PORT --verify\n"
    "                                  senden und danach zurücklesen und prüfen\n"
    "  zarvo-cli send DATEI PORT --changes | --changes-from BASIS\n"
    "                                  nur die Register senden, die sich gegenüber dem Stand des\n"
    "                                  Geräts unterscheiden (--changes: der neueste Eintrag des Ports\n"
    "                                  im Verlauf, gelesen oder geprüft gesendet; --changes-from: eine\n"
    "                                  Datei), danach prüfen\n"
    "  zarvo-cli verify DATEI PORT     Gerät auslesen und mit der Konfigurationsdatei vergleichen\n"
    "  zarvo-cli read PORT... --into ORDNER\n"
    "                                  mehrere Geräte gleichzeitig auslesen, je Gerät eine Datei im\n"
    "                                  Ordner (benannt nach Port, Datum und Zeit); am Ende eine Tabelle\n"
    "  zarvo-cli send DATEI PORT PORT...\n"
    "                                  die Datei an mehrere Geräte gleichzeitig senden; am Ende eine Tabelle\n"
    "                                  (auch mit --verify, --changes und --changes-from)\n"
    "  zarvo-cli reset PORT [--board]  Gerät auf Werkseinstellungen zurücksetzen\n"
    "                                  (--board: Koppelfeldregister ebenfalls; sie sind erst nach\n"
    "                                  kurzem Unterbrechen der Stromzufuhr zurückgesetzt)\n"
    "  zarvo-cli show DATEI            die Einstellungen einer Konfigurationsdatei in Worten anzeigen\n"
    "  zarvo-cli show --registers DATEI\n"
    "                                  Optionen und Register einer Konfigurationsdatei anzeigen\n"
    "  zarvo-cli diff DATEI1 DATEI2    abweichende Einstellungen und Register zweier Dateien anzeigen\n"
    "  show --registers und diff: --meanings nennt bei jedem Register, wofür es steht\n"
    "                                  (show --registers: ein Register je Zeile)\n"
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
    "  zarvo-cli features              die Einstellungen, die apply übernehmen kann: Name, Platz im\n"
    "                                  Baum, gerätespezifische (nur übernommen, wenn genannt)\n"
    "  zarvo-cli apply QUELLE --features A,B DATEI...\n"
    "                                  die genannten Einstellungen aus der Quelle in die Dateien\n"
    "                                  übernehmen (jede Datei wird wie mit \"Speichern\" ersetzt, ihre\n"
    "                                  übrigen Einstellungen bleiben) und die Änderungen anzeigen;\n"
    "                                  -n, --dry-run: nur anzeigen. Namen wie bei features, ohne\n"
    "                                  Rücksicht auf Groß- und Kleinschreibung; all: alle außer den\n"
    "                                  gerätespezifischen\n"
    "  zarvo-cli apply QUELLE --features A,B --to PORT...\n"
    "                                  jedes Gerät gleichzeitig lesen, die Einstellungen übernehmen,\n"
    "                                  nur die Änderungen senden und prüfen; am Ende eine Tabelle\n"
    "  show, diff, report, send, apply und history: --model 4a|8a nennt das Gerät, für das die Datei\n"
    "                                  gedacht ist (Vorgabe 8a, bei send unbekannt; mit\n"
    "                                  Koppelfeldplatine immer 8a)\n"
    "  read, send, verify, reset und apply --to behalten das Gelesene bzw. Gesendete im Verlauf;\n"
    "                                  --no-history: nichts im Verlauf behalten\n"
    "  read, send, verify, reset und apply --to zeigen auf dem Terminal ihren Fortschritt;\n"
    "                                  --quiet: keine Fortschrittsanzeige. Strg+C (SIGINT), SIGTERM\n"
    "                                  und SIGHUP brechen nach dem laufenden Befehl ab und beenden die\n"
    "                                  Übertragung mit dem Schlussbefehl; ein zweites Strg+C beendet\n"
    "                                  sofort\n"
    "  show, diff, verify, ports, history (außer restore), features und apply: --json gibt das\n"
    "                                  Ergebnis als ein JSON-Dokument in UTF-8 aus (die Felder\n"
    "                                  beschreibt zarvo-cli(1))\n"
    "PORT: ein serieller Port (ttyUSB0 oder /dev/ttyUSB0; unter Windows COM3) oder ein Port eines\n"
    "                                  Geräteservers im Netzwerk: rfc2217://RECHNER:PORT (Telnet mit\n"
    "                                  RFC 2217) oder tcp://RECHNER:PORT (roh, auch socket://); eine\n"
    "                                  IPv6-Adresse in eckigen Klammern: rfc2217://[fd00::5]:4001\n"
    "Exit-Code: 0 erfolgreich (verify, diff: keine Abweichung), 1 Fehler oder Abweichung,\n"
    "2 falscher Aufruf.\n"
    "130, 143 bzw. 129 nach Abbruch durch Strg+C, SIGTERM bzw. SIGHUP.\n";

int listPortsCommand()
{
    for (const std::string& path : consolelink::listPorts())
        std::cout << path << "\n";
    return 0;
}

// "read PORT... --into FOLDER": the folder, taken out of the arguments; empty without --into.
std::string takeIntoFolder(std::vector<std::string>& args)
{
    auto into = std::find(args.begin(), args.end(), "--into");
    if (into == args.end() || std::next(into) == args.end())
        return {};
    std::string folder = *std::next(into);
    args.erase(into, std::next(into, 2));
    return folder;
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
    TransferOptions transferOptions;
    const bool transfer =
        !args.empty() && (args[0] == "read" || args[0] == "send" || args[0] == "verify" || args[0] == "reset");
    std::string intoFolder;
    ApplyOptions applyOptions;
    if (!args.empty() && args[0] == "apply") {
        takeHistoryOption(args, history);
        takeTransferOptions(args, transferOptions);
        if (!takeApplyOptions(args, applyOptions)) {
            std::cerr << usage;
            return 2;
        }
        if (!applyOptions.ports.empty())
            cli::catchInterruptions();
    }
    if (transfer) {
        takeHistoryOption(args, history);
        takeTransferOptions(args, transferOptions);
        if (args[0] == "read")
            intoFolder = takeIntoFolder(args);
        if (args[0] == "send" && !takeSendOptions(args, transferOptions.send)) {
            std::cerr << usage;
            return 2;
        }
        // A transfer that is interrupted ends after the command in flight.
        cli::catchInterruptions();
    }
    const OutputOptions output = takeOutputOptions(args);
    if (!args.empty()
        && (args[0] == "show" || args[0] == "diff" || args[0] == "report" || args[0] == "send" || args[0] == "history"
            || args[0] == "apply")
        && !takeFileOptions(args, fileOptions)) {
        std::cerr << usage;
        return 2;
    }
    if (!args.empty() && args[0] == "report") // its own application (for the PDF a GUI one without a display)
        return reportCommand(args, fileOptions, argc, argv);
    // The serial port wants an event dispatcher in the thread that uses it.
    QCoreApplication application(argc, argv);
    history.folder = model::defaultHistoryFolder();
    auto port = [](const std::string& typed) { return consolelink::typedPortPath(typed); };

    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (args.size() == 1 && args[0] == "ports")
        return output.json ? json::printPorts() : listPortsCommand();
    if (args.size() >= 2 && args[0] == "read" && !intoFolder.empty())
        return fleetReadCommand({args.begin() + 1, args.end()}, intoFolder, transferOptions, history);
    if (args.size() == 3 && args[0] == "read")
        return readCommand(port(args[1]), args[2], transferOptions, history);
    if (args.size() == 3 && args[0] == "send")
        return sendCommand(args[1], port(args[2]), fileOptions, transferOptions, history);
    if (args.size() > 3 && args[0] == "send")
        return fleetSendCommand(args[1], {args.begin() + 2, args.end()}, fileOptions, transferOptions, history);
    if (args.size() == 3 && args[0] == "verify")
        return verifyCommand(args[1], port(args[2]), transferOptions, history, output);
    if (args.size() == 1 && args[0] == "features")
        return featuresCommand(output);
    const bool noOptionLeft =
        std::none_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("-", 0) == 0; });
    if (args.size() >= 3 && args[0] == "apply" && applyOptions.ports.empty() && noOptionLeft)
        return applyCommand(args[1], {args.begin() + 2, args.end()}, applyOptions, fileOptions, history, output);
    if (args.size() == 2 && args[0] == "apply" && !applyOptions.ports.empty() && noOptionLeft)
        return applyToPortsCommand(args[1], applyOptions, fileOptions, transferOptions, history, output);
    if (!args.empty() && args[0] == "history")
        return historyCommand({args.begin() + 1, args.end()}, fileOptions, history.folder, output);
    if (args.size() == 2 && args[0] == "show")
        return showCommand(args[1], false, fileOptions, output);
    if (args.size() == 3 && args[0] == "show" && (args[1] == "--registers" || args[2] == "--registers"))
        return showCommand(args[1] == "--registers" ? args[2] : args[1], true, fileOptions, output);
    if (args.size() == 3 && args[0] == "diff")
        return diffCommand(args[1], args[2], fileOptions, output);
    if ((args.size() == 2 || (args.size() == 3 && args[2] == "--board")) && args[0] == "reset")
        return resetCommand(port(args[1]), args.size() == 3, transferOptions, history);
    std::cerr << usage;
    return 2;
}
