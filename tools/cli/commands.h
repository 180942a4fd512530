#pragma once
// zarvo-cli's commands in one table: the words a command is called by, its
// form and help in the usage text, the options it takes and what runs it. The
// usage text, the option handling and the dispatch are made from it, and a
// test holds the manual page's synopsis to it.

#include "apply_commands.h"
#include "file_commands.h"
#include "history_entries.h"
#include "transfer_commands.h"

#include <string>
#include <vector>

namespace cli {

// What a command runs with: its arguments and the options taken out of them.
struct Invocation {
    std::vector<std::string> args; // after the command's words, without its options
    FileOptions file;
    OutputOptions output;
    TransferOptions transfer;
    HistoryKeeping history;
    ApplyOptions apply;
    std::string intoFolder; // read --into
    int* argc = nullptr;    // as main() got them: report makes its own application
    char** argv = nullptr;
};

// The groups of options a command takes, taken out in this order before it runs.
enum Takes : unsigned {
    TakesHistory = 1 << 0,  // --no-history
    TakesQuiet = 1 << 1,    // --quiet
    TakesInto = 1 << 2,     // --into FOLDER
    TakesSend = 1 << 3,     // --verify, --changes, --changes-from BASE
    TakesApply = 1 << 4,    // --features A,B, -n/--dry-run, --to PORT...
    TakesJson = 1 << 5,     // --json
    TakesModel = 1 << 6,    // --model 4a|8a
    TakesMeanings = 1 << 7, // --meanings
    // Talks to consoles: an interruption ends it after the command in flight.
    Interruptible = 1 << 8,
    // Makes its own Qt application (report: a GUI one for the PDF).
    OwnApplication = 1 << 9,
};

struct Command {
    const char* name;                   // "read", "history show", "--help"
    const char* arguments;              // its form in the usage text after the name; nullptr: not in the usage text
    const char* help;                   // the usage text's lines for it, separated by "\n"
    unsigned takes;                     // Takes
    bool (*accepts)(const Invocation&); // whether the arguments are this form's; nullptr with run
    int (*run)(Invocation&);            // nullptr: a line of the usage text for an option of the form above
};

// Every form of every command, in the order of the usage text.
const std::vector<Command>& commands();

// The usage text, as zarvo-cli --help prints it.
std::string usageText();

// The options the commands called by this first word take, as they are typed.
std::vector<std::string> optionsOf(const std::string& firstWord);

// Takes the command's options, runs the form its arguments fit, and returns the exit code;
// a wrong call prints the usage on stderr and returns 2.
int runCommandLine(std::vector<std::string> args, int& argc, char** argv);

} // namespace cli
