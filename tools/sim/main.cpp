// zarvo-sim: a Zarvo BOS 4a/8a console on a pseudo-terminal (or a serial
// device), answering the console protocol from an EEPROM image.

#include "terminal.h"

#include "link/simulator_links.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/notice.h"
#include "model/register.h"
#include "simulator/console_model.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <vector>

namespace {

// Written by the signal handler and read by the serve loop; a volatile sig_atomic_t is what a
// handler may safely write.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// Printed to stdout for --help and to stderr after a call that cannot be parsed.
const char* const usage =
    "Aufruf: zarvo-sim [--model 4a|8a] [--board] [--fms] [--file DATEI] [--device PFAD] [--trace]\n"
    "                 [--hang-up-after N] [--silent] [--stuck ADR]...\n"
    "  --model     Gerätetyp (Vorgabe 8a)\n"
    "  --board     mit Koppelfeldplatine (nur 8a)\n"
    "  --fms       mit Option FMS\n"
    "  --file      EEPROM-Inhalt aus dieser Konfigurationsdatei laden und dorthin speichern\n"
    "  --device    diese serielle Schnittstelle statt eines Pseudo-Terminals benutzen\n"
    "  --trace     jeden empfangenen Befehl mit Zeitstempel ausgeben\n"
    "  --silent    nichts antworten (wie ein ausgeschaltetes Gerät am Kabel)\n"
    "  --stuck ADR dieses Register (drei Hexadezimalziffern, z. B. 05A) behält seinen Wert, was auch\n"
    "              gesendet wird (wie eine verschlissene EEPROM-Zelle); mehrfach möglich\n"
    "  --hang-up-after N\n"
    "              nach dem N-ten Befehl ohne Antwort auflegen (wie ein gezogenes Kabel) und enden\n"
    "Die erste Ausgabezeile ist der Gerätepfad, an dem das simulierte Gerät antwortet.\n"
    "Exit-Code: 0 nach SIGINT, SIGTERM, SIGHUP oder dem Auflegen, 1 Fehler, 2 falscher Aufruf.\n";

struct Arguments {
    simulator::ConsoleModel::Options options;
    std::string file;
    std::string device;
    bool trace = false;
    long hangUpAfter = 0; // 0: never
    bool silent = false;
    std::vector<int> stuck;
    std::string error; // what is wrong with the call, when more than the usage needs saying
};

// Digits only and at most nine of them, so stol cannot overflow a long; "0" is rejected, so 0
// keeps meaning never.
bool positiveNumber(const std::string& text, long& out)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stol(text);
    return out > 0;
}

const char* const stuckAddressText = "--stuck braucht eine Registeradresse aus drei Hexadezimalziffern von 000 bis 2FF";

// "05A": three hexadecimal digits of a register the console can have.
bool registerAddress(const std::string& text, int& number)
{
    // "05A" gives 0x5A; "300" and anything above it are rejected. Whether the console has the
    // register is checked later in main.
    if (text.size() != 3 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    number = std::stoi(text, nullptr, 16);
    return number < 0x300;
}

// A missing or invalid value makes its branch false and falls through to the final else; only
// --stuck sets an error text, so every other failure shows the usage. When an option is repeated,
// the last value wins.
bool parse(int argc, char** argv, Arguments& args)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--model" && value(v) && model::variantNamed(v))
            args.options.model8a = model::variantNamed(v)->model8a;
        else if (a == "--board")
            args.options.board = true;
        else if (a == "--fms")
            args.options.fms = true;
        else if (a == "--file" && value(args.file))
            continue;
        else if (a == "--device" && value(args.device))
            continue;
        else if (a == "--trace")
            args.trace = true;
        else if (a == "--silent")
            args.silent = true;
        else if (a == "--hang-up-after" && value(v) && positiveNumber(v, args.hangUpAfter))
            continue;
        else if (a == "--stuck" && value(v)) {
            int number = 0;
            if (!registerAddress(v, number)) {
                args.error = std::string(stuckAddressText) + ", nicht „" + v + "“.";
                return false;
            }
            args.stuck.push_back(number);
        } else
            return false;
    }
    return true;
}

std::string timeStamp()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm local{};
    localtime_r(&tv.tv_sec, &local);
    char text[32];
    // Local hours, minutes and seconds, plus microseconds cut down to milliseconds, for example
    // "14:03:27.045".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03ld", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long>(tv.tv_usec / 1000));
    return text;
}

// What a command looks like in the trace: the carriage return is implied.
std::string printable(const std::string& command)
{
    std::string out;
    for (unsigned char c : command) {
        // Printable ASCII is copied as is and every other byte becomes \xHH in uppercase, for
        // example ESC becomes "\x1B".
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// Prints the model's notices on stderr; returns the result's value.
bool said(const model::Noticed<bool>& result)
{
    for (const model::Notice& notice : result.notices)
        std::cerr << "zarvo-sim: " << notice.text << "\n";
    return result.value;
}

bool save(const simulator::ConsoleModel& console, const std::string& file)
{
    // The console's contents are copied into a fresh image and written out; the result is true
    // only when writing succeeded.
    model::Register image;
    console.storeTo(image);
    return said(model::writeConfigFile(image, file));
}

// Shared by the onCommand callback, which counts commands and sets saveDue, and the serve loop,
// which acts on both after each receive.
struct ServeState {
    bool saveDue = false; // the console stored what it was sent ("X", a factory reset)
    long commands = 0;
};

// Answers the tool until a signal, a hang-up (--hang-up-after) or a line fault;
// the exit status.
int serve(simulator::ConsoleModel& console, const sim::Terminal& terminal, const Arguments& args, ServeState& state)
{
    // The stop flag is checked between reads, so a signal takes effect once readSome returns.
    while (!stopRequested) {
        bool failed = false;
        std::string bytes = sim::readSome(terminal.fd, 200, failed);
        if (failed) {
            std::cerr << "zarvo-sim: Lesefehler auf " << terminal.path << "\n";
            return 1;
        }
        if (bytes.empty())
            continue;
        std::string reply = console.receive(bytes);
        // Commands are counted in onCommand during receive. With N = 3, the reply to the third
        // command is never written and serve returns 0.
        if (args.hangUpAfter > 0 && state.commands >= args.hangUpAfter) {
            // Both ends of the pseudo-terminal go, so the tool's side sees a hang-up.
            std::cerr << "zarvo-sim: nach " << state.commands << " Befehlen aufgelegt.\n";
            return 0;
        }
        // With --silent, replies are still computed, so the console's state changes as usual; only
        // the writing is skipped.
        if (!reply.empty() && !args.silent && !sim::writeAll(terminal.fd, reply)) {
            std::cerr << "zarvo-sim: Schreibfehler auf " << terminal.path << "\n";
            return 1;
        }
        // Saves only when a command asked for storing, the contents changed and a file was given;
        // dirty is cleared only on success, so main tries again at the end.
        if (state.saveDue && console.dirty && !args.file.empty() && save(console, args.file))
            console.dirty = false;
        // Reset every round, so a store request counts only for the batch that contained it.
        state.saveDue = false;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    Arguments args;
    if (!parse(argc, argv, args)) {
        if (args.error.empty())
            std::cerr << usage;
        else
            std::cerr << "zarvo-sim: " << args.error << "\n";
        return 2;
    }
    // Only a warning: the options reach the console as given.
    if (args.options.board && !model::variantOf(args.options.model8a).canHaveBoard)
        std::cerr << "zarvo-sim: eine Koppelfeldplatine gibt es nur beim 8a; --board wird ignoriert.\n";

    simulator::ConsoleModel console(args.options);
    for (int number : args.stuck) {
        const std::string address = model::hexText(number, 3);
        if (console.exists(number))
            console.setStuck(number);
        else
            std::cerr << "zarvo-sim: ein Register " << address
                      << " hat dieses Gerät nicht (100 bis 19F nur mit --board, 200 bis 2FF nur mit --fms); --stuck "
                      << address << " wird ignoriert.\n";
    }
    struct stat st {};
    // A file that does not exist yet is no error: the console starts from its own contents and the
    // file is written on the first save. A file that cannot be read ends the run with 1.
    if (!args.file.empty() && stat(args.file.c_str(), &st) == 0) {
        model::Register image;
        if (!said(model::readConfigFile(image, args.file)))
            return 1;
        console.loadFrom(image);
    }

    sim::Terminal terminal = args.device.empty() ? sim::openPseudoTerminal() : sim::openDevice(args.device);
    if (terminal.fd < 0) {
        std::cerr << "zarvo-sim: " << terminal.error << "\n";
        return 1;
    }
    // The path is the first line of output and is flushed at once, so a process reading it does
    // not wait.
    std::cout << terminal.path << std::endl;

    // The tool's port list finds a simulator on a pseudo-terminal through this link.
    std::string published = args.device.empty() ? consolelink::publishSimulator(terminal.path) : std::string();

    ServeState state;
    console.onCommand = [&](const std::string& command) {
        ++state.commands;
        if (args.trace)
            std::cout << timeStamp() << "  " << printable(command) << std::endl;
        // "X" and any command starting with 'H' ask for storing; serve saves after the reply.
        if (command == "X" || (!command.empty() && command[0] == 'H'))
            state.saveDue = true;
    };

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGHUP, requestStop);
    // With SIGPIPE ignored, a write to a closed peer fails inside writeAll and is reported,
    // instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    const int status = serve(console, terminal, args, state);

    // Changes not yet stored are saved whatever ended the loop; the result of this save is not
    // checked.
    if (console.dirty && !args.file.empty())
        save(console, args.file);
    consolelink::withdrawSimulator(published);
    sim::closeTerminal(terminal);
    return status;
}
