// Set-up commands and the commands with which the script acts as the user.

#include "platform.h"
#include "files.h"
#include "interpreter.h"
#include "device_bench.h"
#include "script_host.h"

#include "app/main_window.h"
#include "editors/catalog.h"
#include "model/codecs.h"
#include "model/register.h"

#include <algorithm>
#include <iostream>
#include <filesystem>

namespace scenario {

namespace fs = std::filesystem;

namespace {

const char* kindName(ui::Kind kind)
{
    switch (kind) {
    case ui::Kind::Button: return "push button";
    case ui::Kind::CheckBox: return "check box";
    case ui::Kind::Radio: return "radio button";
    case ui::Kind::GroupBox: return "group box";
    case ui::Kind::Label: return "label";
    case ui::Kind::Edit: return "edit field";
    case ui::Kind::Combo: return "combo box";
    case ui::Kind::Slider: return "slider";
    case ui::Kind::Tree: return "tree";
    case ui::Kind::Progress: return "progress bar";
    case ui::Kind::List: return "list box";
    case ui::Kind::TextBox: return "text box";
    }
    return "control";
}

// A user action the control did not take. On a disabled or hidden control it
// does nothing, as on screen (with a warning, since a script rarely means it);
// otherwise the script is wrong and the case fails.
void refused(const ui::Window& window, const ControlRef& id, const std::string& action)
{
    const ui::Control* c = findControl(window, id);
    std::string ctl = "control " + id.name();
    if (!c)
        throw Failure("window " + quote(window.title()) + " has no " + ctl);
    if (!c->enabled || !c->visible) {
        std::cerr << "warning: " << ctl << " is " << (c->enabled ? "hidden" : "disabled") << ": it did not "
                  << action << "\n";
        return;
    }
    throw Failure(ctl + " (" + kindName(c->kind) + ") cannot " + action);
}

void collect(const std::vector<ui::TreeItem>& items, std::vector<std::string>& out)
{
    for (const ui::TreeItem& item : items) {
        out.push_back(item.text);
        collect(item.children, out);
    }
}

ui::Answer answerWord(const std::string& word)
{
    if (word == "ok") return ui::Answer::Ok;
    if (word == "cancel") return ui::Answer::Cancel;
    if (word == "yes") return ui::Answer::Yes;
    if (word == "no") return ui::Answer::No;
    throw Failure("answer must be ok, cancel, yes, no or file, not " + quote(word));
}

std::vector<std::string> fileLines(const std::string& path)
{
    std::optional<std::string> bytes = readBytes(path);
    if (!bytes)
        throw Failure("file " + path + " does not exist");
    return splitKeepingEnds(*bytes);
}

// "4E00FF" as the three bytes it names.
std::string hexBytes(const std::string& hex)
{
    if (hex.size() % 2 || !model::isHexText(model::toUpper(hex)))
        throw Failure("bytes must be pairs of hexadecimal digits, not " + quote(hex));
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(model::hexToInt(hex.substr(i, 2)));
    return bytes;
}

std::string join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l;
    return out;
}

} // namespace

std::vector<std::string> treeEntries(const ui::Control& tree)
{
    std::vector<std::string> out;
    collect(tree.items, out);
    return out;
}

ui::Window& Interpreter::top() const
{
    ui::Window* window = host_->topWindow();
    if (!window)
        throw Failure(host_->exited() ? "no window is open: the program has ended" : "no window is open");
    return *window;
}

ui::Window& Interpreter::mainOnTop() const
{
    ui::Window& window = top();
    if (&window != main_)
        throw Failure("the main window is not the top-most window: " + quote(window.title()) + " is open");
    return window;
}

bool Interpreter::isSetUp(const Line& line)
{
    static const std::vector<std::string> names = {
        "mainsize", "model", "board", "fms", "changed", "version", "reg", "put", "putlines", "putconfig",
        "putfixture", "setline", "setlinehex", "cutlines", "lfonly", "mkdir", "mkfifo", "puthex", "answer", "console", "consolereg",
        "argument", "historyfolder", "historytime"};
    return line.error.empty() && !line.words.empty() && !line.words[0].quoted
           && std::find(names.begin(), names.end(), line.words[0].text) != names.end();
}

bool Interpreter::setUp(const std::string& name, Args& args)
{
    model::Register& image = main_->image();
    if (name == "mainsize") {
        int w = args.integer("width");
        int h = args.integer("height");
        args.end();
        host_->setMainRect({w, h});
    } else if (name == "model") {
        std::string m = args.word("model");
        args.end();
        if (m != "4a" && m != "8a")
            throw Failure("model must be 4a or 8a, not " + quote(m));
        image.model8a = m == "8a";
    } else if (name == "board" || name == "fms" || name == "changed") {
        bool on = args.onOff(name.c_str());
        args.end();
        (name == "board" ? image.board : name == "fms" ? image.fms : image.changed) = on;
    } else if (name == "version") {
        // As a device read leaves it.
        image.versionText = args.word("version text");
        args.end();
    } else if (name == "reg") {
        int address = args.address();
        std::string value = args.word("value");
        args.end();
        image.setReg(address, value);
    } else if (name == "put") {
        std::string path = args.path("file name");
        std::string bytes = args.word("text");
        args.end();
        writeBytes(path, bytes);
    } else if (name == "putlines") {
        std::string path = args.path("file name");
        std::string bytes;
        for (const std::string& line : args.rest())
            bytes += line + "\r\n";
        writeBytes(path, bytes);
    } else if (name == "putconfig") {
        // The layout the program writes: base block, board block for "W", FMS block always.
        std::string path = args.path("file name");
        std::string header = args.word("header");
        std::string value = args.word("value");
        args.end();
        std::string bytes = header + "\r\n";
        for (int n : model::registerNumbers(!header.empty() && header[0] == 'W', true))
            bytes += "R" + model::hexText(n, 3) + " " + value + "\r\n";
        writeBytes(path, bytes);
    } else if (name == "putfixture") {
        // A file shared by several scenario files, from fixtures/ beside the scenario file.
        std::string path = args.path("file name");
        std::string fixture = args.word("fixture name");
        args.end();
        if (fixture.empty() || fixture.find('/') != std::string::npos)
            throw Failure("a fixture is named by its file name alone, not " + quote(fixture));
        fs::path source = fixtures_ / fixture;
        std::optional<std::string> bytes = readBytes(source.string());
        if (!bytes)
            throw Failure("no fixture " + source.string());
        writeBytes(path, *bytes);
    } else if (name == "setline" || name == "setlinehex") {
        std::string path = args.path("file name");
        int n = args.integer("line number");
        std::string text = name == "setline" ? args.word("text") : hexBytes(args.word("bytes in hexadecimal"));
        args.end();
        std::vector<std::string> lines = fileLines(path);
        if (n < 1 || n > static_cast<int>(lines.size()))
            throw Failure("file has " + std::to_string(lines.size()) + " lines, no line " + std::to_string(n));
        std::string& line = lines[n - 1];
        line = text + line.substr(withoutEnd(line).size());
        writeBytes(path, join(lines));
    } else if (name == "cutlines") {
        std::string path = args.path("file name");
        int n = args.integer("line count");
        args.end();
        std::vector<std::string> lines = fileLines(path);
        if (n < 0)
            throw Failure("line count must not be negative");
        if (n < static_cast<int>(lines.size()))
            lines.resize(n);
        writeBytes(path, join(lines));
    } else if (name == "lfonly") {
        std::string path = args.path("file name");
        args.end();
        std::vector<std::string> lines = fileLines(path);
        for (std::string& line : lines)
            if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
                line.erase(line.size() - 2, 1);
        writeBytes(path, join(lines));
    } else if (name == "puthex") {
        std::string path = args.path("file name");
        std::string bytes = hexBytes(args.word("bytes in hexadecimal"));
        args.end();
        writeBytes(path, bytes);
    } else if (name == "mkfifo") {
        std::string path = args.path("pipe name");
        args.end();
        if (!hasNamedPipesInFolders())
            throw NotOnThisPlatform("no named pipes in folders");
        if (!makeNamedPipe(path))
            throw Failure("cannot create the pipe " + path);
    } else if (name == "mkdir") {
        std::string path = args.path("folder name");
        args.end();
        std::error_code error;
        fs::create_directories(path, error);
        if (error)
            throw Failure("cannot create the folder " + path);
    } else if (name == "console") {
        std::string m = args.word("model");
        if (m != "4a" && m != "8a")
            throw Failure("model must be 4a or 8a, not " + quote(m));
        simulator::ConsoleModel::Options options;
        options.model8a = m == "8a";
        while (args.more()) {
            std::string option = args.word("option");
            if (option == "board")
                options.board = true;
            else if (option == "fms")
                options.fms = true;
            else
                throw Failure("console option must be board or fms, not " + quote(option));
        }
        bench_->attach(options);
    } else if (name == "consolereg") {
        int address = args.address();
        std::string value = args.word("value");
        args.end();
        if (!bench_->console())
            throw Failure("no console is attached");
        if (value.size() != 2 || !model::isHexText(model::toUpper(value)))
            throw Failure("a console register holds two hexadecimal digits, not " + quote(value));
        bench_->console()->setReg(address, static_cast<std::uint8_t>(model::hexToInt(value)));
    } else if (name == "argument") {
        // The file named on the command line: the main window opens it when it appears.
        std::string path = args.path("file name");
        args.end();
        if (host_->topWindow())
            throw Failure("argument belongs to the set-up at the head of a case, before the main window appears");
        main_->openWhenShown(path);
    } else if (name == "answer") {
        std::string origin = "line " + std::to_string(currentLine_);
        if (args.keyword("answer", "file")) {
            if (args.keyword("file name", "cancel"))
                host_->queueFile(std::nullopt, origin);
            else
                host_->queueFile(args.path("file name"), origin);
        } else {
            host_->queueAnswer(answerWord(args.word("answer")), origin);
        }
        args.end();
    } else {
        return false;
    }
    return true;
}

bool Interpreter::act(const std::string& name, Args& args)
{
    if (name == "open") {
        std::string className = args.word("editor class");
        args.end();
        top(); // an ended program opens nothing
        const editors::Entry* entry = editors::findEditor(className);
        if (!entry)
            throw Failure("no editor class " + quote(className));
        std::unique_ptr<ui::Window> editor = entry->make(main_->image(), *main_);
        host_->runModal(*editor);
    } else if (name == "tree") {
        std::string text = args.word("tree entry");
        args.end();
        ui::Window& window = mainOnTop();
        const ui::Control* tree = window.find(app::idTree);
        std::vector<std::string> entries = tree ? treeEntries(*tree) : std::vector<std::string>{};
        if (std::find(entries.begin(), entries.end(), text) == entries.end())
            throw Failure("the feature tree has no entry " + quote(text));
        // The tree is disabled until settings are loaded; a script may still choose
        // an entry to check what the entry does.
        bool enabled = window.isEnabled(app::idTree);
        if (!enabled) {
            std::cerr << "warning: the feature tree is disabled; choosing " << quote(text) << " all the same\n";
            window.setEnabled(app::idTree, true);
        }
        bool chosen = window.userTree(app::idTree, text);
        if (!enabled && !host_->exited())
            window.setEnabled(app::idTree, false);
        if (!chosen)
            refused(window, ControlRef{app::idTree}, "choose an entry");
    } else if (name == "menu") {
        int id = args.integer("menu id");
        args.end();
        ui::Window& window = mainOnTop();
        if (!window.userMenu(id))
            throw Failure("menu command " + std::to_string(id) + " is missing or disabled");
    } else if (name == "syscommand") {
        int id = args.integer("system command id");
        args.end();
        mainOnTop();
        if (!main_->systemCommand(id))
            throw Failure("system command " + std::to_string(id) + " is left to the toolkit");
    } else if (name == "click" || name == "ok" || name == "cancel") {
        ControlRef id{name == "ok" ? 1 : 2};
        if (name == "click")
            id = args.control("control id");
        args.end();
        ui::Window& window = top();
        const ui::Control* c = findControl(window, id);
        // Esc sends the cancel command also to a window without a cancel button.
        if (name == "cancel" && !c)
            window.userClose();
        else if (!c || !window.userClick(*c))
            refused(window, id, "be clicked");
    } else if (name == "check") {
        ControlRef id = args.control("control id");
        bool on = args.onOff("state");
        args.end();
        ui::Window& window = top();
        const ui::Control* c = findControl(window, id);
        if (!c || c->kind != ui::Kind::CheckBox)
            refused(window, id, "be checked");
        if (c->checked != on && !window.userClick(*c))
            refused(window, id, "be clicked");
    } else if (name == "text") {
        ControlRef id = args.control("control id");
        std::string text = args.word("text");
        args.end();
        ui::Window& window = top();
        const ui::Control* c = findControl(window, id);
        if (!c || !window.userText(*c, text))
            refused(window, id, "take typed text");
    } else if (name == "select") {
        ControlRef id = args.control("control id");
        std::string entry = args.word("entry");
        args.end();
        ui::Window& window = top();
        const ui::Control* c = findControl(window, id);
        if (!c)
            refused(window, id, "select");
        auto at = std::find(c->entries.begin(), c->entries.end(), entry);
        if (at == c->entries.end())
            throw Failure("control " + id.name() + " has no entry " + quote(entry));
        if (!window.userSelect(*c, static_cast<int>(at - c->entries.begin())))
            refused(window, id, "select an entry");
    } else if (name == "slider") {
        ControlRef id = args.control("control id");
        int position = args.integer("position");
        args.end();
        ui::Window& window = top();
        const ui::Control* c = findControl(window, id);
        if (!c || !window.userSlider(*c, position))
            refused(window, id, "be moved");
    } else if (name == "dropdown" || name == "closeup") {
        ControlRef id = args.control("control id");
        args.end();
        ui::Window& window = top();
        const ui::Control* c = findControl(window, id);
        if (!c || !(name == "dropdown" ? window.userComboDropDown(*c) : window.userComboCloseUp(*c)))
            refused(window, id, "drop down");
    } else if (name == "close") {
        args.end();
        top().userClose();
    } else {
        return false;
    }
    return true;
}

} // namespace scenario
