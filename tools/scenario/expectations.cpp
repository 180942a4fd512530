// The expect commands: each compares one piece of state with the script.

#include "files.h"
#include "interpreter.h"
#include "device_bench.h"
#include "script_host.h"

#include "app/main_window.h"
#include "model/codecs.h"

namespace scenario {

namespace {

std::string onOff(bool on)
{
    return on ? "on" : "off";
}

std::string list(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + quote(w);
    return out.empty() ? "(none)" : out;
}

void same(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        throw Failure(what + ": expected " + quote(expected) + ", got " + quote(actual));
}

void same(const std::string& what, bool expected, bool actual)
{
    if (expected != actual)
        throw Failure(what + ": expected " + onOff(expected) + ", got " + onOff(actual));
}

void same(const std::string& what, int expected, int actual)
{
    if (expected != actual)
        throw Failure(what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
}

const ui::Control& controlIn(const ui::Window& window, const ControlRef& id)
{
    const ui::Control* c = findControl(window, id);
    if (!c)
        throw Failure("window " + quote(window.title()) + " has no control " + id.name());
    return *c;
}

std::string fileBytes(const std::string& path, const std::string& name)
{
    std::optional<std::string> bytes = readBytes(path);
    if (!bytes)
        throw Failure("file " + quote(name) + " does not exist");
    return *bytes;
}

ui::Icon iconWord(const std::string& word)
{
    for (ui::Icon icon : {ui::Icon::None, ui::Icon::Information, ui::Icon::Warning, ui::Icon::Question, ui::Icon::Stop})
        if (word == iconName(icon))
            return icon;
    throw Failure("icon must be none, information, warning, question or stop, not " + quote(word));
}

} // namespace

std::string Interpreter::inWork(const std::string& name) const
{
    std::filesystem::path p(name);
    return (p.is_absolute() ? p : work_ / p).string();
}

void Interpreter::expect(Args& args)
{
    const std::string what = args.word("what to expect");
    model::Register& image = main_->image();

    if (what == "reg") {
        int address = args.address();
        std::string value = args.word("value");
        args.end();
        same("register " + model::hexText(address, 3), value, image.reg(address));
    } else if (what == "consolereg") {
        int address = args.address();
        std::string value = args.word("value");
        args.end();
        if (!bench_->console())
            throw Failure("no console is attached");
        same("console register " + model::hexText(address, 3), value,
             model::hexText(bench_->console()->reg(address), 2));
    } else if (what == "flag") {
        std::string flag = args.word("flag");
        bool on = args.onOff("state");
        args.end();
        if (flag == "changed")
            same("changed flag", on, image.changed);
        else if (flag == "model")
            same("model flag (on = 8a)", on, image.model8a);
        else if (flag == "board")
            same("board flag", on, image.board);
        else if (flag == "fms")
            same("fms flag", on, image.fms);
        else
            throw Failure("flag must be changed, model, board or fms, not " + quote(flag));
    } else if (what == "version") {
        std::string text = args.word("version text");
        args.end();
        same("version text", text, image.versionText);
    } else if (what == "path") {
        std::string name = args.word("file name");
        args.end();
        if (name.empty()) {
            same("file path", std::string(), image.filePath);
        } else {
            same("file path", inWork(name), image.filePath);
        }
    } else if (what == "message") {
        std::string text = args.word("message text");
        std::optional<std::string> title;
        std::optional<ui::Icon> icon;
        if (args.more())
            title = args.word("title");
        if (args.more())
            icon = iconWord(args.word("icon"));
        args.end();
        ShownMessage* next = nullptr;
        for (ShownMessage& m : host_->messages())
            if (!m.expected) {
                next = &m;
                break;
            }
        if (!next)
            throw Failure("expected the message " + quote(text) + ", but no further message box was shown");
        next->expected = true;
        same("message text", text, next->message.text);
        if (title)
            same("title of message " + quote(text), *title, next->message.title);
        if (icon && *icon != next->message.icon)
            throw Failure("icon of message " + quote(text) + ": expected " + iconName(*icon) + ", got "
                          + iconName(next->message.icon));
    } else if (what == "preview" || what == "preview-without") {
        // The last print preview's document (its HTML, with "&" as "&amp;") holds TEXT, or not.
        std::string text = args.word("text");
        args.end();
        if (host_->previews().empty())
            throw Failure("no print preview was shown");
        const bool holds = host_->previews().back().find(text) != std::string::npos;
        if (holds != (what == "preview"))
            throw Failure(std::string("the print preview ") + (holds ? "holds " : "does not hold ") + quote(text));
    } else if (what == "no-message") {
        args.end();
        for (const ShownMessage& m : host_->messages())
            if (!m.expected)
                throw Failure("unexpected message " + quote(m.message.text) + " (title " + quote(m.message.title)
                              + ")");
    } else if (what == "enabled" || what == "visible" || what == "checked") {
        ControlRef id = args.control("control id");
        bool on = args.onOff("state");
        args.end();
        const ui::Control& c = controlIn(top(), id);
        bool actual = what == "enabled" ? c.enabled : what == "visible" ? c.visible : c.checked;
        same(what + " " + id.name(), on, actual);
    } else if (what == "text" || what == "caption") {
        ControlRef id = args.control("control id");
        std::string text = args.word("text");
        args.end();
        const ui::Control& c = controlIn(top(), id);
        same(what + " of " + id.name(), text, what == "text" ? c.text : c.caption);
    } else if (what == "slider") {
        ControlRef id = args.control("control id");
        int position = args.integer("position");
        args.end();
        same("position of " + id.name(), position, controlIn(top(), id).position);
    } else if (what == "selected") {
        ControlRef id = args.control("control id");
        bool none = args.keyword("entry", "none");
        std::string entry = none ? "" : args.word("entry");
        args.end();
        const ui::Control& c = controlIn(top(), id);
        std::string actual;
        if (c.kind == ui::Kind::Tree)
            actual = c.treeSelection;
        else if (c.selection >= 0 && c.selection < static_cast<int>(c.entries.size()))
            actual = c.entries[c.selection];
        bool hasSelection = c.kind == ui::Kind::Tree ? !actual.empty() : c.selection >= 0;
        if (none && hasSelection)
            throw Failure("selection of " + id.name() + ": expected none, got " + quote(actual));
        if (!none && !hasSelection)
            throw Failure("selection of " + id.name() + ": expected " + quote(entry) + ", got none");
        if (!none)
            same("selection of " + id.name(), entry, actual);
    } else if (what == "entries") {
        ControlRef id = args.control("control id");
        std::vector<std::string> entries = args.rest();
        const ui::Control& c = controlIn(top(), id);
        std::vector<std::string> actual = c.kind == ui::Kind::Tree ? treeEntries(c) : c.entries;
        if (entries != actual)
            throw Failure("entries of " + id.name() + ": expected " + list(entries) + ", got " + list(actual));
    } else if (what == "rect") {
        ControlRef id = args.control("control id");
        int l = args.integer("left"), t = args.integer("top"), r = args.integer("right"), b = args.integer("bottom");
        args.end();
        const ui::Control& c = controlIn(top(), id);
        if (!c.pixels)
            throw Failure("control " + id.name() + " is a template control, not placed at run time");
        ui::Rect x = c.rect;
        if (l != x.x || t != x.y || r != x.x + x.w || b != x.y + x.h)
            throw Failure("rect of " + id.name() + ": expected " + std::to_string(l) + " " + std::to_string(t)
                          + " " + std::to_string(r) + " " + std::to_string(b) + ", got " + std::to_string(x.x) + " "
                          + std::to_string(x.y) + " " + std::to_string(x.x + x.w) + " " + std::to_string(x.y + x.h));
    } else if (what == "window") {
        bool main = args.keyword("window title", "main");
        std::string title = main ? "" : args.word("window title");
        args.end();
        ui::Window* window = host_->topWindow();
        if (!window)
            throw Failure("expected window " + (main ? std::string("main") : quote(title)) + ", but none is open");
        if (main && window != main_)
            throw Failure("expected the main window on top, got " + quote(window->title()));
        if (!main)
            same("top-most window", title, window->title());
    } else if (what == "closed") {
        std::string result = args.word("result");
        args.end();
        if (result != "ok" && result != "cancel")
            throw Failure("result must be ok or cancel, not " + quote(result));
        std::optional<ui::Result> closed = host_->lastClosed();
        if (!closed)
            throw Failure("no editor has closed yet");
        same("result of the last closed window", result, std::string(*closed == ui::Result::Ok ? "ok" : "cancel"));
    } else if (what == "line" || what == "lines") {
        std::string name = args.word("file name");
        std::string bytes = fileBytes(inWork(name), name);
        std::vector<std::string> lines = splitKeepingEnds(bytes);
        int n = args.integer(what == "line" ? "line number" : "line count");
        if (what == "lines") {
            args.end();
            same("number of lines of " + quote(name), n, static_cast<int>(lines.size()));
        } else {
            std::string text = args.word("text");
            args.end();
            if (n < 1 || n > static_cast<int>(lines.size()))
                throw Failure(quote(name) + " has " + std::to_string(lines.size()) + " lines, no line "
                              + std::to_string(n));
            same("line " + std::to_string(n) + " of " + quote(name), text, withoutEnd(lines[n - 1]));
        }
    } else if (what == "crlf") {
        std::string name = args.word("file name");
        args.end();
        std::vector<std::string> lines = splitKeepingEnds(fileBytes(inWork(name), name));
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            bool crlf = l.size() >= 2 && l.compare(l.size() - 2, 2, "\r\n") == 0
                        && l.find('\r') == l.size() - 2;
            if (!crlf)
                throw Failure("line " + std::to_string(i + 1) + " of " + quote(name) + " does not end with CR LF: "
                              + quote(l));
        }
    } else if (what == "bytes") {
        std::string name = args.word("file name");
        std::string bytes = args.word("bytes");
        args.end();
        same("bytes of " + quote(name), bytes, fileBytes(inWork(name), name));
    } else if (what == "file" || what == "no-file") {
        std::string name = args.word("file name");
        args.end();
        bool exists = std::filesystem::exists(inWork(name));
        if (exists != (what == "file"))
            throw Failure("file " + quote(name) + (exists ? " exists" : " does not exist"));
    } else if (what == "exited" || what == "running") {
        args.end();
        if (host_->exited() != (what == "exited"))
            throw Failure(host_->exited() ? "the program has ended" : "the program is still running");
    } else if (!expectHistory(what, args)) {
        throw Failure("unknown expectation " + quote(what));
    }
}

} // namespace scenario
