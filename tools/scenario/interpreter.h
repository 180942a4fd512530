#pragma once
// Runs scenario files: each case gets a fresh main window, a fresh scripted
// host and a fresh temporary working folder; commands act on the top-most
// open window, and an editor runs modally until the script closes it.

#include "script.h"

#include "ui/control.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
class CKRTX4a8aDlg;
}
namespace ui {
class Window;
}

namespace scenario {

class ScriptHost;
class DeviceBench;

// The texts of a tree's items, parents before their children.
std::vector<std::string> treeEntries(const ui::Control& tree);

// Thrown by a command that fails its case.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by a command that cannot be done on this platform (a named pipe in a
// folder on Windows): the case is reported as skipped, neither passed nor failed.
class NotOnThisPlatform : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A control named in a script: "ID" is the first control created with that id,
// "ID#N" the N-th (from 1), for the few run-time controls that share an id.
struct ControlRef {
    int id = 0;
    int occurrence = 1;
    std::string name() const;
};
const ui::Control* findControl(const ui::Window& window, const ControlRef& ref);

// The arguments of one command, taken in order; "$WORK" in a word stands for
// the case's working folder, and a path after it takes the platform's separator.
class Args {
public:
    Args(const Line& line, size_t first, const std::filesystem::path& work);

    bool more() const { return next_ < line_.words.size(); }
    std::string word(const char* what);
    bool keyword(const char* what, const char* keyword); // true (and taken) when the next word is it, unquoted
    int integer(const char* what);
    ControlRef control(const char* what);
    bool onOff(const char* what);
    int address();
    std::string path(const char* what); // absolute, in the working folder unless absolute
    std::vector<std::string> rest();
    void end() const; // no more words expected

private:
    const Line& line_;
    size_t next_;
    const std::filesystem::path& work_;
};

// What a command works on: the running case.
struct Session {
    std::filesystem::path work;     // the case's working folder
    std::filesystem::path fixtures; // "fixtures" beside the running file
    int line = 0;                   // the line being run
    ScriptHost* host = nullptr;
    DeviceBench* bench = nullptr;
    app::CKRTX4a8aDlg* main = nullptr;

    ui::Window& top() const;
    ui::Window& mainOnTop() const;
    std::string inWork(const std::string& name) const;
};

// One command of the language (or one kind of expect): its name, its arguments
// and what it does. A handler shared by several names is told which one ran.
struct Command {
    const char* name;
    const char* arguments;
    void (*run)(Session& session, const std::string& name, Args& args);
};

// The tables; each name is in one of them (the expectations have a name space of their own).
const std::vector<Command>& setUpCommands();        // setup_commands.cpp: allowed before the main window appears
const std::vector<Command>& historySetUpCommands(); // scenario_history.cpp: the same
const std::vector<Command>& userCommands();         // commands.cpp: acting as the user
const std::vector<Command>& historyCommands();      // scenario_history.cpp
const std::vector<Command>& expectations();         // expectations.cpp: "expect WHAT ..."
const std::vector<Command>& historyExpectations();  // scenario_history.cpp

class Interpreter {
public:
    explicit Interpreter(std::ostream& report) : report_(report) {}

    void runFile(const std::string& fileName);
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    int skipped() const { return skipped_; }

private:
    void runCase(const std::vector<Line>& lines, size_t begin, size_t end);
    void playCase();
    void step();
    bool over() const { return failure_.has_value() || skip_.has_value() || next_ >= end_; }
    void fail(const std::string& reason);
    void execute(const Line& line);
    void expect(Args& args);
    static bool isSetUp(const Line& line);

    std::ostream& report_;
    int passed_ = 0;
    int failed_ = 0;
    int skipped_ = 0;

    // The running case.
    std::string file_;
    std::string caseName_;
    const std::vector<Line>* lines_ = nullptr;
    size_t next_ = 0, end_ = 0;
    std::optional<std::string> failure_;
    int failureLine_ = 0;
    std::optional<std::string> skip_; // why the running case cannot run here
    Session session_;
};

} // namespace scenario
