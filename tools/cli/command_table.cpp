// The table of zarvo-cli's commands and the usage text made from it.

#include "commands.h"

#include "fleet_commands.h"
#include "link/ports.h"
#include "table.h"

#include <iostream>

namespace cli {

namespace {

using Call = const Invocation&;

// Flags for commands that talk to a console: history, progress and interruption handling.
constexpr unsigned transfers = TakesHistory | TakesQuiet | Interruptible;
// runCommandLine joins the flags of every command with the same first word, so --into is also
// taken out for the single-port read. That form's accepts then rejects a non-empty folder.
constexpr unsigned reads = transfers | TakesInto;
constexpr unsigned sends = transfers | TakesSend | TakesModel;
constexpr unsigned fileViews = TakesJson | TakesModel | TakesMeanings;
constexpr unsigned entries = TakesJson | TakesModel;
// apply joins the file and --to flags, so history and progress options are taken out for both
// forms.
constexpr unsigned applies = TakesHistory | TakesQuiet | TakesApply | TakesJson | TakesModel;

// Turns a port as typed (such as " COM3 ") into the device path the link opens.
std::string port(const std::string& typed)
{
    return consolelink::typedPortPath(typed);
}

bool none(Call call)
{
    return call.args.empty();
}

bool one(Call call)
{
    return call.args.size() == 1;
}

bool two(Call call)
{
    return call.args.size() == 2;
}

// apply: every option taken, none left over.
bool noOptionLeft(Call call)
{
    // Any argument left that starts with "-" is an option no group took, such as a second
    // --features, and it makes the call wrong.
    for (const std::string& arg : call.args)
        if (arg.rfind('-', 0) == 0)
            return false;
    return true;
}

// The column the help starts in; a form too wide for it has its help on the next line.
constexpr size_t helpColumn = 34;

// The text's lines, each after the first indented to the help column.
std::string indented(const std::string& text)
{
    // Each newline is followed by helpColumn spaces so a help's further lines line up under its
    // first. One final newline ends the text.
    std::string out;
    for (char c : text)
        out += c == '\n' ? "\n" + std::string(helpColumn, ' ') : std::string(1, c);
    return out + "\n";
}

// "  zarvo-cli read PORT DATEI       Gerät auslesen ...", and the help's further lines.
std::string usageLines(const std::string& form, const std::string& help)
{
    // The help starts on the same line only if at least two spaces fit before the column. For
    // example, "  zarvo-cli read PORT DATEI" is 27 columns, so 7 spaces follow. A longer form puts
    // its help on the next line, indented by 34.
    const std::string first = "  zarvo-cli " + form;
    const size_t width = columns(first);
    return first
           + (width + 2 <= helpColumn ? std::string(helpColumn - width, ' ') : "\n" + std::string(helpColumn, ' '))
           + indented(help);
}

// What the usage text says of options several commands share, after the last form of a command.
struct UsageNote {
    // The command name after whose last form the note goes. Several notes may share one name, and
    // they print in this array's order.
    const char* after;
    const char* text; // "\n" between its lines
};

const UsageNote usageNotes[] = {
    {"diff", "show --registers und diff: --meanings nennt bei jedem Register, wofür es steht\n"
             "(show --registers: ein Register je Zeile)"},
    {"apply", "show, diff, report, send, apply und history: --model 4a|8a nennt das Gerät, für das die Datei\n"
              "gedacht ist (Vorgabe 8a, bei send unbekannt; mit\n"
              "Koppelfeldplatine immer 8a)"},
    {"apply", "read, send, verify, reset und apply --to behalten das Gelesene bzw. Gesendete im Verlauf;\n"
              "--no-history: nichts im Verlauf behalten"},
    {"apply", "read, send, verify, reset und apply --to zeigen auf dem Terminal ihren Fortschritt;\n"
              "--quiet: keine Fortschrittsanzeige. Strg+C (SIGINT), SIGTERM\n"
              "und SIGHUP brechen nach dem laufenden Befehl ab und beenden die\n"
              "Übertragung mit dem Schlussbefehl; ein zweites Strg+C beendet\n"
              "sofort"},
    {"apply", "show, diff, verify, ports, history (außer restore), features und apply: --json gibt das\n"
              "Ergebnis als ein JSON-Dokument in UTF-8 aus (die Felder\n"
              "beschreibt zarvo-cli(1))"},
};

// Printed as is after every form and note; it is not passed through indented, so its continuation
// lines carry their own indent.
const char* const usageEnd =
    "PORT: ein serieller Port (ttyUSB0 oder /dev/ttyUSB0; unter Windows COM3) oder ein Port eines\n"
    "                                  Geräteservers im Netzwerk: rfc2217://RECHNER:PORT (Telnet mit\n"
    "                                  RFC 2217) oder tcp://RECHNER:PORT (roh, auch socket://); eine\n"
    "                                  IPv6-Adresse in eckigen Klammern: rfc2217://[fd00::5]:4001\n"
    "Exit-Code: 0 erfolgreich (verify, diff: keine Abweichung), 1 Fehler oder Abweichung,\n"
    "2 falscher Aufruf.\n"
    "130, 143 bzw. 129 nach Abbruch durch Strg+C, SIGTERM bzw. SIGHUP.\n";

// --help prints the usage to stdout and succeeds; a wrong call prints it to stderr with exit 2.
int help(Invocation&)
{
    std::cout << usageText();
    return 0;
}

// In the order of the usage text.
const Command table[] = {
    {"ports", "", "verfügbare Ports, ein Gerätepfad je Zeile", TakesJson, none,
     [](Invocation& call) { return portsCommand(call.output); }},
    {"read", "PORT DATEI", "Gerät auslesen und als Konfigurationsdatei speichern", reads,
     [](Call call) { return two(call) && call.intoFolder.empty(); },
     [](Invocation& call) { return readToFile(port(call.args[0]), call.args[1], call.transfer, call.history); }},
    {"send", "DATEI PORT",
     "Konfigurationsdatei an das Gerät senden (vorher wird das Gerät\n"
     "erkannt; passt es nicht zur Datei, wird nichts gesendet)",
     sends, two,
     [](Invocation& call) {
         // Single-port send; the two-argument check keeps it apart from the fleet send, which
         // needs more than two.
         return sendCommand(call.args[0], port(call.args[1]), call.file, call.transfer, call.history);
     }},
    {"send", "DATEI PORT --verify", "senden und danach zurücklesen und prüfen", sends, nullptr, nullptr},
    {"send", "DATEI PORT --changes | --changes-from BASIS",
     "nur die Register senden, die sich gegenüber dem Stand des\n"
     "Geräts unterscheiden (--changes: der neueste Eintrag des Ports\n"
     "im Verlauf, gelesen oder geprüft gesendet; --changes-from: eine\n"
     "Datei), danach prüfen",
     sends, nullptr, nullptr},
    {"verify", "DATEI PORT", "Gerät auslesen und mit der Konfigurationsdatei vergleichen", transfers | TakesJson, two,
     [](Invocation& call) {
         // Verify takes the transfer options plus --json, with the file first and the port second.
         return verifyCommand(call.args[0], port(call.args[1]), call.transfer, call.history, call.output);
     }},
    {"read", "PORT... --into ORDNER",
     "mehrere Geräte gleichzeitig auslesen, je Gerät eine Datei im\n"
     "Ordner (benannt nach Port, Datum und Zeit); am Ende eine Tabelle",
     reads, [](Call call) { return !call.args.empty() && !call.intoFolder.empty(); },
     [](Invocation& call) { return fleetReadCommand(call.args, call.intoFolder, call.transfer, call.history); }},
    {"send", "DATEI PORT PORT...",
     "die Datei an mehrere Geräte gleichzeitig senden; am Ende eine Tabelle\n"
     "(auch mit --verify, --changes und --changes-from)",
     sends, [](Call call) { return call.args.size() > 2; },
     [](Invocation& call) {
         // The first argument is the file and every later one a port.
         return fleetSendCommand(call.args[0], {call.args.begin() + 1, call.args.end()}, call.file, call.transfer,
                                 call.history);
     }},
    {"reset", "PORT [--board]",
     "Gerät auf Werkseinstellungen zurücksetzen\n"
     "(--board: Koppelfeldregister ebenfalls; sie sind erst nach\n"
     "kurzem Unterbrechen der Stromzufuhr zurückgesetzt)",
     transfers, [](Call call) { return one(call) || (two(call) && call.args[1] == "--board"); },
     [](Invocation& call) {
         // Two arguments get past accepts only when the second is --board, so the size alone tells
         // whether board registers are reset.
         return resetCommand(port(call.args[0]), call.args.size() == 2, call.transfer, call.history);
     }},
    {"show", "DATEI", "die Einstellungen einer Konfigurationsdatei in Worten anzeigen", fileViews, one,
     [](Invocation& call) { return showCommand(call.args[0], false, call.file, call.output); }},
    {"show", "--registers DATEI", "Optionen und Register einer Konfigurationsdatei anzeigen", fileViews,
     [](Call call) { return two(call) && (call.args[0] == "--registers" || call.args[1] == "--registers"); },
     [](Invocation& call) {
         // --registers may come before or after the file; accepts has made sure one of the two
         // arguments is it.
         const std::string& file = call.args[0] == "--registers" ? call.args[1] : call.args[0];
         return showCommand(file, true, call.file, call.output);
     }},
    {"diff", "DATEI1 DATEI2", "abweichende Einstellungen und Register zweier Dateien anzeigen", fileViews, two,
     [](Invocation& call) { return diffCommand(call.args[0], call.args[1], call.file, call.output); }},
    {"report", "DATEI -o AUSGABE.pdf|AUSGABE.html", "druckbaren Konfigurationsbericht (A4) schreiben",
     TakesModel | OwnApplication, [](Call) { return true; },
     [](Invocation& call) { return reportCommand(call.args, call.file, *call.argc, call.argv); }},
    {"history", "",
     "den Verlauf auflisten: jedes Lesen und Senden, nummeriert,\n"
     "der neueste Eintrag zuerst",
     entries, none, [](Invocation& call) { return listHistoryCommand(call.history.folder, call.output); }},
    {"history show", "N", "Eintrag N mit seinen Einstellungen in Worten anzeigen", entries, one,
     [](Invocation& call) { return showEntryCommand(call.args[0], call.history.folder, call.output); }},
    {"history diff", "N [M|DATEI]",
     "Eintrag N mit Eintrag M, einer Datei oder (ohne Angabe)\n"
     "dem Eintrag davor vergleichen, wie diff",
     entries, [](Call call) { return one(call) || two(call); },
     [](Invocation& call) { return diffEntryCommand(call.args, call.file, call.history.folder, call.output); }},
    {"history restore", "N DATEI", "Eintrag N als Konfigurationsdatei speichern", entries,
     [](Call call) { return two(call) && !call.output.json; },
     [](Invocation& call) { return restoreEntryCommand(call.args[0], call.args[1], call.history.folder); }},
    {"features", "",
     "die Einstellungen, die apply übernehmen kann: Name, Platz im\n"
     "Baum, gerätespezifische (nur übernommen, wenn genannt)",
     TakesJson, none, [](Invocation& call) { return featuresCommand(call.output); }},
    {"apply", "QUELLE --features A,B DATEI...",
     "die genannten Einstellungen aus der Quelle in die Dateien\n"
     "übernehmen (jede Datei wird wie mit \"Speichern\" ersetzt, ihre\n"
     "übrigen Einstellungen bleiben) und die Änderungen anzeigen;\n"
     "-n, --dry-run: nur anzeigen. Namen wie bei features, ohne\n"
     "Rücksicht auf Groß- und Kleinschreibung; all: alle außer den\n"
     "gerätespezifischen",
     applies, [](Call call) { return call.args.size() >= 2 && call.apply.ports.empty() && noOptionLeft(call); },
     [](Invocation& call) {
         // Apply into files needs a source and at least one file, no --to ports, and no leftover
         // option.
         return applyCommand(call.args[0], {call.args.begin() + 1, call.args.end()}, call.apply, call.file,
                             call.history, call.output);
     }},
    {"apply", "QUELLE --features A,B --to PORT...",
     "jedes Gerät gleichzeitig lesen, die Einstellungen übernehmen,\n"
     "nur die Änderungen senden und prüfen; am Ende eine Tabelle",
     applies, [](Call call) { return one(call) && !call.apply.ports.empty() && noOptionLeft(call); },
     [](Invocation& call) {
         // With --to, the only argument left must be the source.
         return applyToPortsCommand(call.args[0], call.apply, call.file, call.transfer, call.history, call.output);
     }},
    {"--help", nullptr, nullptr, 0, none, help},
};

} // namespace

// Built once, on first use, from the table in its order. runCommandLine runs the first form whose
// words and accepts fit.
const std::vector<Command>& commands()
{
    static const std::vector<Command> all(std::begin(table), std::end(table));
    return all;
}

// Forms without arguments, that is --help, are left out. Notes follow the last form of their
// command's name.
std::string usageText()
{
    const std::vector<Command>& table = commands();
    std::string out = "Aufruf:\n";
    for (size_t i = 0; i < table.size(); ++i) {
        const Command& command = table[i];
        if (!command.arguments)
            continue;
        out +=
            usageLines(std::string(command.name) + (*command.arguments ? " " : "") + command.arguments, command.help);
        // "history show" differs from "history", so each history form counts as its own name. The
        // four apply notes come after the second apply form, since the row after it is --help.
        const bool lastOfName = i + 1 == table.size() || std::string(table[i + 1].name) != command.name;
        for (const UsageNote& note : usageNotes)
            if (lastOfName && command.name == std::string(note.after))
                out += "  " + indented(note.text);
    }
    return out + usageEnd;
}

} // namespace cli
