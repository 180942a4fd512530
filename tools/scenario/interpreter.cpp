/*
 * Runs scenario scripts: runFile parses a file, fills in port words and splits it into cases, each
 * starting at an unquoted case line. runCase gives each case a fresh temporary working folder as
 * current directory and counts it as passed, skipped or failed. playCase builds a script host, a
 * device bench and the main window, runs leading set-up lines before the window appears, then
 * drives the remaining lines from inside the window's modal loop and any left after it. Each step
 * dispatches one line through the command tables, and Args reads its arguments in order, with
 * end() rejecting leftovers.
 */
#include "interpreter.h"
#include "platform.h"
#include "temp_folder.h"

#include "device_bench.h"
#include "script_host.h"

#include "app/application.h"
#include "app/main_window.h"
#include "editors/editor.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace scenario {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- arguments

Args::Args(const Line& line, size_t first, const fs::path& work) : line_(line), next_(first), work_(work)
{}

// Replaces each $WORK with the working folder, then turns slashes in the rest of that path into
// the platform's separator up to a space, tab, line end, quote, angle bracket or bar.
std::string Args::word(const char* what)
{
    if (!more())
        throw Failure(std::string("missing argument: ") + what);
    std::string text = line_.words[next_++].text;
    const std::string marker = "$WORK";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.replace(at, marker.size(), work_.string());
        // Skips past the inserted folder so its own characters are neither searched nor converted.
        at += work_.string().size();
        // The path goes on up to a space, a line end or a character no file name has
        // ("</td>" after it), written as the program writes paths.
        for (; at < text.size() && std::string(" \t\r\n\"<>|").find(text[at]) == std::string::npos; ++at)
            if (text[at] == '/')
                text[at] = static_cast<char>(fs::path::preferred_separator);
    }
    return text;
}

// Peeks without consuming unless the next word is an unquoted exact match, but still fails when no
// word is left.
bool Args::keyword(const char* what, const char* keyword)
{
    if (!more())
        throw Failure(std::string("missing argument: ") + what);
    const Word& w = line_.words[next_];
    if (w.quoted || w.text != keyword)
        return false;
    ++next_;
    return true;
}

int Args::integer(const char* what)
{
    std::string text = word(what);
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi's exceptions and trailing characters such as "12x" both lead to the same Failure.
    if (used == 0 || used != text.size())
        throw Failure(std::string(what) + " must be a number, not " + quote(text));
    return value;
}

// Parses ID or ID#N: "1001#2" gives id 1001 and occurrence 2; both parts must be wholly numeric
// and N at least 1.
ControlRef Args::control(const char* what)
{
    std::string text = word(what);
    ControlRef ref;
    size_t hash = text.find('#');
    try {
        size_t used = 0;
        ref.id = std::stoi(text.substr(0, hash), &used);
        if (used != text.substr(0, hash).size())
            throw std::invalid_argument(text);
        if (hash != std::string::npos) {
            ref.occurrence = std::stoi(text.substr(hash + 1), &used);
            if (used != text.size() - hash - 1 || ref.occurrence < 1)
                throw std::invalid_argument(text);
        }
    } catch (const std::exception&) {
        throw Failure(std::string(what) + " must be a number or NUMBER#N, not " + quote(text));
    }
    return ref;
}

std::string ControlRef::name() const
{
    return occurrence == 1 ? std::to_string(id) : std::to_string(id) + "#" + std::to_string(occurrence);
}

// Counts controls with the id in window order and returns the occurrence-th, so occurrence 2 skips
// the first match; null when there are fewer.
const ui::Control* findControl(const ui::Window& window, const ControlRef& ref)
{
    int seen = 0;
    for (const ui::Control& c : window.controls())
        if (c.id == ref.id && ++seen == ref.occurrence)
            return &c;
    return nullptr;
}

bool Args::onOff(const char* what)
{
    std::string text = word(what);
    if (text == "on")
        return true;
    if (text == "off")
        return false;
    throw Failure(std::string(what) + " must be on or off, not " + quote(text));
}

// Only exactly three hex digits are parsed, so anything else leaves -1 and fails: "1A0" is 416,
// while "300" parses but is above 2FF.
int Args::address()
{
    std::string text = word("register address");
    size_t used = 0;
    int value = -1;
    if (text.size() == 3 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
        value = std::stoi(text, &used, 16);
    if (value < 0 || value > 0x2FF)
        throw Failure("register address must be three hexadecimal digits 000 to 2FF, not " + quote(text));
    return value;
}

std::string Args::path(const char* what)
{
    fs::path p(word(what));
    if (p.empty())
        throw Failure(std::string(what) + " must not be empty");
    // Relative paths are resolved against the working folder, not the current directory.
    return (p.is_absolute() ? p : work_ / p).string();
}

std::vector<std::string> Args::rest()
{
    std::vector<std::string> words;
    while (more())
        words.push_back(word("word"));
    return words;
}

void Args::end() const
{
    if (more())
        throw Failure("unexpected argument " + quote(line_.words[next_].text));
}

// ---------------------------------------------------------------- files and cases

namespace {
// A quoted "case" is an ordinary word and does not start a case.
bool startsCase(const Line& line)
{
    return !line.words.empty() && line.words[0].text == "case" && !line.words[0].quoted;
}
} // namespace

void Interpreter::runFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    // An unreadable file counts as one failure and runs nothing.
    if (!in) {
        report_ << fileName << ": cannot read the file\n";
        ++failed_;
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Line> lines = parseScript(text.str());
    // Port names differ between the platforms by design.
    for (Line& line : lines)
        for (Word& word : line.words)
            if (!word.quoted && word.text == "$PORT")
                word.text = consolePortName();
            else if (!word.quoted && word.text == "$NOPORT")
                word.text = missingPortName();
    file_ = fileName;
    // Absolute: each case runs in its own working folder.
    session_.fixtures = fs::absolute(fs::path(fileName).parent_path() / "fixtures");

    size_t i = 0;
    // Each line before the first case counts as a separate failure.
    for (; i < lines.size() && !startsCase(lines[i]); ++i) {
        report_ << fileName << ":" << lines[i].number << ": command outside a case\n";
        ++failed_;
    }
    while (i < lines.size()) {
        size_t end = i + 1;
        while (end < lines.size() && !startsCase(lines[end]))
            ++end;
        runCase(lines, i, end);
        i = end;
    }
}

// Resets the per-case state; a parse error on the head or a word count other than two fails the
// case without creating a folder or running it.
void Interpreter::runCase(const std::vector<Line>& lines, size_t begin, size_t end)
{
    const Line& head = lines[begin];
    lines_ = &lines;
    next_ = begin + 1;
    end_ = end;
    session_.line = head.number;
    failure_.reset();
    skip_.reset();
    caseName_ = head.words.size() > 1 ? head.words[1].text : "";
    if (!head.error.empty())
        fail(head.error);
    else if (head.words.size() != 2)
        fail("a case needs exactly one name: case \"NAME\"");

    if (!failure_) {
        try {
            session_.work = makeTempFolder("zarvo-scenario-").string();
        } catch (const std::exception&) {
            fail("cannot create a temporary working folder");
        }
    }

    // The current directory is moved into the working folder for the play and restored afterwards,
    // and the folder is removed whatever the outcome.
    if (!failure_) {
        fs::path previous = fs::current_path();
        fs::current_path(session_.work);
        playCase();
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(session_.work, ignored);
    }

    if (failure_) {
        ++failed_;
        // A failure is reported at the line where it first arose, a skip at the last line reached.
        report_ << file_ << ":" << failureLine_ << ": case " << quote(caseName_) << ": " << *failure_ << "\n";
    } else if (skip_) {
        ++skipped_;
        report_ << file_ << ":" << session_.line << ": case " << quote(caseName_)
                << ": skipped on this platform: " << *skip_ << "\n";
    } else {
        ++passed_;
    }
    lines_ = nullptr;
}

void Interpreter::playCase()
{
    ScriptHost host;
    // Problems the host reports fail the case like a failed command, and the modal loop of any
    // window runs script steps until that window closes or over() reports the case done.
    host.setProblemHandler([this](const std::string& reason) { fail(reason); });
    host.setModalLoop([this](ui::Window& window) {
        while (!window.isClosed() && !over())
            step();
    });
    host.setMainRect(editors::referenceMainRect);
    session_.host = &host;
    DeviceBench bench; // outlives the main window, which holds its services
    session_.bench = &bench;
    try {
        // As at start-up: the host gets the program's title, then the main window runs.
        app::prepareHost(host);
        app::CKRTX4a8aDlg mainWindow;
        session_.main = &mainWindow;
        mainWindow.device().setServices(bench.services());
        // The window waits for its transfer when it goes: a held one runs to its end first.
        struct ReleaseHeld {
            DeviceBench& bench;
            ~ReleaseHeld()
            {
                try {
                    bench.releaseTransfer();
                } catch (const std::exception& e) {
                    std::cerr << "warning: the held transfer ended with an error: " << e.what() << "\n";
                }
            }
        } releaseHeld{bench};
        // Set-up at the head of a case is in place before the window appears
        // (a console attached there is found by the first port scan).
        while (!over() && isSetUp((*lines_)[next_]))
            step();
        // Lines after set-up run from inside this modal loop, so commands act while the window is
        // open.
        host.runModal(mainWindow);
        // The program may end before the script does: what follows are checks.
        while (!over())
            step();
        if (!failure_) {
            // Final checks are reported at the case's last line.
            session_.line = (*lines_)[end_ - 1].number;
            if (bench.holdsTransfer())
                fail("the transfer held by holdtransfer was never released (releasetransfer)");
            else if (bench.holdsNextTransfer())
                fail("holdtransfer held nothing: no transfer started after it");
            // An answer queued for a box that never came is worth a look, not a failure.
            for (const std::string& unused : host.unusedAnswers())
                std::cerr << "warning: " << file_ << ": case " << quote(caseName_) << ": " << unused
                          << " was never used\n";
        }
    } catch (const std::exception& e) {
        fail(std::string("unexpected error: ") + e.what());
    }
    session_.main = nullptr;
    session_.host = nullptr;
    session_.bench = nullptr;
}

// A Failure or other exception fails the case; a platform skip is recorded but later lines still
// run.
void Interpreter::step()
{
    const Line& line = (*lines_)[next_++];
    session_.line = line.number;
    try {
        execute(line);
    } catch (const Failure& f) {
        fail(f.what());
    } catch (const NotOnThisPlatform& n) {
        skip_ = n.what();
    } catch (const std::exception& e) {
        fail(std::string("unexpected error: ") + e.what());
    }
}

void Interpreter::fail(const std::string& reason)
{
    if (failure_)
        return; // the first reason counts
    failure_ = reason;
    // Keeps the line being executed so the report points to where the case first went wrong.
    failureLine_ = session_.line;
}

namespace {

// Linear search returning the first entry with that name.
const Command* find(const std::vector<Command>& table, const std::string& name)
{
    for (const Command& command : table)
        if (name == command.name)
            return &command;
    return nullptr;
}

} // namespace

// Lines with a parse error or a quoted first word never count as set-up, so they stop the set-up
// run before the window appears.
bool Interpreter::isSetUp(const Line& line)
{
    return line.error.empty() && !line.words.empty() && !line.words[0].quoted
           && (find(setUpCommands(), line.words[0].text) || find(historySetUpCommands(), line.words[0].text));
}

// expect is handled before the tables, and the tables are searched in order, so a name in an
// earlier table wins.
void Interpreter::execute(const Line& line)
{
    if (!line.error.empty())
        throw Failure(line.error);
    const std::string& name = line.words[0].text;
    Args args(line, 1, session_.work);
    if (name == "expect")
        return expect(args);
    for (const std::vector<Command>* table :
         {&setUpCommands(), &historySetUpCommands(), &userCommands(), &historyCommands()})
        if (const Command* command = find(*table, name))
            return command->run(session_, name, args);
    throw Failure("unknown command " + quote(name));
}

void Interpreter::expect(Args& args)
{
    // The first argument names the expectation; the rest is parsed by its handler.
    const std::string what = args.word("what to expect");
    for (const std::vector<Command>* table : {&expectations(), &historyExpectations()})
        if (const Command* command = find(*table, what))
            return command->run(session_, what, args);
    throw Failure("unknown expectation " + quote(what));
}

// ---------------------------------------------------------------- the running case

ui::Window& Session::top() const
{
    // Throws instead of returning null, saying whether the program has already ended.
    ui::Window* window = host->topWindow();
    if (!window)
        throw Failure(host->exited() ? "no window is open: the program has ended" : "no window is open");
    return *window;
}

ui::Window& Session::mainOnTop() const
{
    ui::Window& window = top();
    if (&window != main)
        throw Failure("the main window is not the top-most window: " + quote(window.title()) + " is open");
    return window;
}

std::string Session::inWork(const std::string& name) const
{
    fs::path p(name);
    // Absolute names pass through unchanged; relative ones are joined to the working folder.
    return (p.is_absolute() ? p : work / p).string();
}

} // namespace scenario
