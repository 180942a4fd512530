// The expect commands: each compares one piece of state with the script.

#include "device_bench.h"
#include "files.h"
#include "interpreter.h"
#include "script_host.h"

#include "app/main_window.h"
#include "model/codecs.h"

namespace scenario {

namespace {

std::string onOff(bool on)
{
    return on ? "on" : "off";
}

// Quotes each word and joins them with single spaces; an empty list reads "(none)" so a failure
// message never shows a blank.
std::string list(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + quote(w);
    return out.empty() ? "(none)" : out;
}

// The three overloads throw a Failure naming what was compared and both values, formatted for
// their type: quoted text, on/off, or decimal.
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

// Looks the control up by id and occurrence and turns a miss into a Failure naming the window's
// title, so callers get a usable reference.
const ui::Control& controlIn(const ui::Window& window, const ControlRef& id)
{
    const ui::Control* c = findControl(window, id);
    if (!c)
        throw Failure("window " + quote(window.title()) + " has no control " + id.name());
    return *c;
}

// readBytes returns nothing for a missing file, an unopenable one and a directory, and all three
// are reported here as not existing.
std::string fileBytes(const std::string& path, const std::string& name)
{
    std::optional<std::string> bytes = readBytes(path);
    if (!bytes)
        throw Failure("file " + quote(name) + " does not exist");
    return *bytes;
}

// Compares the word with iconName of each of the five icons in turn; any other word is a Failure
// listing the allowed ones.
ui::Icon iconWord(const std::string& word)
{
    for (ui::Icon icon : {ui::Icon::None, ui::Icon::Information, ui::Icon::Warning, ui::Icon::Question, ui::Icon::Stop})
        if (word == iconName(icon))
            return icon;
    throw Failure("icon must be none, information, warning, question or stop, not " + quote(word));
}

// The comparison is textual, so the script must write the value exactly as the image's reg returns
// it for that address.
void expectReg(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
    int address = args.address();
    std::string value = args.word("value");
    args.end();
    same("register " + model::hexText(address, 3), value, image.reg(address));
}

// Arguments are parsed and ended before the console check, so a malformed line fails on its syntax
// first; the console's value is turned into two-digit hex text with hexText before comparing.
void expectConsoleReg(Session& s, const std::string&, Args& args)
{
    int address = args.address();
    std::string value = args.word("value");
    args.end();
    if (!s.bench->console())
        throw Failure("no console is attached");
    same("console register " + model::hexText(address, 3), value, model::hexText(s.bench->console()->reg(address), 2));
}

// Compares the count of programming commands the console model has received so far with the
// script's number.
void expectConsoleWrites(Session& s, const std::string&, Args& args)
{
    int count = args.integer("number of programming commands");
    args.end();
    if (!s.bench->console())
        throw Failure("no console is attached");
    same("programming commands the console received", count,
         static_cast<int>(s.bench->console()->programmingCommands()));
}

// Every item of every menu is searched first, so an unknown id fails as missing rather than as a
// wrong state; the state is then asked of the main window, not the top window.
void expectMenu(Session& s, const std::string&, Args& args)
{
    int id = args.integer("menu id");
    bool on = args.onOff("state");
    args.end();
    // The main window's menu, also while another window is open above it.
    bool found = false;
    for (const ui::Menu& menu : s.main->menus())
        for (const ui::MenuItem& item : menu.items)
            found = found || item.id == id;
    if (!found)
        throw Failure("the main window's menu has no command " + std::to_string(id));
    same("menu command " + std::to_string(id), on, s.main->menuEnabled(id));
}

// Each flag name selects one boolean of the register image; any other name is a Failure.
void expectFlag(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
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
}

void expectVersion(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
    std::string text = args.word("version text");
    args.end();
    same("version text", text, image.versionText);
}

// An empty name expects no file path at all; any other name goes through inWork, so a relative
// name is compared as the full path under the case's working folder.
void expectPath(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
    std::string name = args.word("file name");
    args.end();
    if (name.empty()) {
        same("file path", std::string(), image.filePath);
    } else {
        same("file path", s.inWork(name), image.filePath);
    }
}

// Messages are matched in the order they were shown: the first not yet expected one is marked
// before its text is checked, so even a mismatch uses it up and no-message does not report it
// again.
void expectMessage(Session& s, const std::string&, Args& args)
{
    std::string text = args.word("message text");
    std::optional<std::string> title;
    std::optional<ui::Icon> icon;
    if (args.more())
        title = args.word("title");
    if (args.more())
        icon = iconWord(args.word("icon"));
    args.end();
    ShownMessage* next = nullptr;
    for (ShownMessage& m : s.host->messages())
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
    // The icon is checked only when the script gives one.
    if (icon && *icon != next->message.icon)
        throw Failure("icon of message " + quote(text) + ": expected " + iconName(*icon) + ", got "
                      + iconName(next->message.icon));
}

// Serves both preview and preview-without, told apart by the name: the check fails when
// containment differs from what the name asks for.
void expectPreview(Session& s, const std::string& what, Args& args)
{
    // The last print preview's document (its HTML, with "&" as "&amp;") holds TEXT, or not.
    std::string text = args.word("text");
    args.end();
    if (s.host->previews().empty())
        throw Failure("no print preview was shown");
    // Only the most recent preview is searched, as a plain substring.
    const bool holds = s.host->previews().back().find(text) != std::string::npos;
    if (holds != (what == "preview"))
        throw Failure(std::string("the print preview ") + (holds ? "holds " : "does not hold ") + quote(text));
}

// Fails on the first message no expect message has claimed; nothing is marked, so the messages
// stay unclaimed.
void expectNoMessage(Session& s, const std::string&, Args& args)
{
    args.end();
    for (const ShownMessage& m : s.host->messages())
        if (!m.expected)
            throw Failure("unexpected message " + quote(m.message.text) + " (title " + quote(m.message.title) + ")");
}

// One handler for enabled, visible and checked; any name other than the first two reads the
// checked state.
void expectState(Session& s, const std::string& what, Args& args)
{
    ControlRef id = args.control("control id");
    bool on = args.onOff("state");
    args.end();
    // Looks only in the top-most window, so a control of the main window cannot be checked while a
    // dialog is open above it.
    const ui::Control& c = controlIn(s.top(), id);
    bool actual = what == "enabled" ? c.enabled : what == "visible" ? c.visible : c.checked;
    same(what + " " + id.name(), on, actual);
}

// text and caption share this handler; the name picks which field is compared.
void expectText(Session& s, const std::string& what, Args& args)
{
    ControlRef id = args.control("control id");
    std::string text = args.word("text");
    args.end();
    const ui::Control& c = controlIn(s.top(), id);
    same(what + " of " + id.name(), text, what == "text" ? c.text : c.caption);
}

void expectSlider(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    int position = args.integer("position");
    args.end();
    same("position of " + id.name(), position, controlIn(s.top(), id).position);
}

void expectSelected(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    // keyword takes "none" only when unquoted, so a quoted "none" is read as an entry named none.
    bool none = args.keyword("entry", "none");
    std::string entry = none ? "" : args.word("entry");
    args.end();
    const ui::Control& c = controlIn(s.top(), id);
    std::string actual;
    // A tree reports its selection as text; other controls hold an index into entries, and an
    // out-of-range index leaves the text empty.
    if (c.kind == ui::Kind::Tree)
        actual = c.treeSelection;
    else if (c.selection >= 0 && c.selection < static_cast<int>(c.entries.size()))
        actual = c.entries[c.selection];
    // For a tree an empty text means no selection; for other kinds any non-negative index counts,
    // so index 5 with three entries is a selection whose text is empty.
    bool hasSelection = c.kind == ui::Kind::Tree ? !actual.empty() : c.selection >= 0;
    if (none && hasSelection)
        throw Failure("selection of " + id.name() + ": expected none, got " + quote(actual));
    if (!none && !hasSelection)
        throw Failure("selection of " + id.name() + ": expected " + quote(entry) + ", got none");
    if (!none)
        same("selection of " + id.name(), entry, actual);
}

// Takes every remaining word, so no end() call is needed; trees are flattened with treeEntries and
// the comparison is exact in order and count.
void expectEntries(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    std::vector<std::string> entries = args.rest();
    const ui::Control& c = controlIn(s.top(), id);
    std::vector<std::string> actual = c.kind == ui::Kind::Tree ? treeEntries(c) : c.entries;
    if (entries != actual)
        throw Failure("entries of " + id.name() + ": expected " + list(entries) + ", got " + list(actual));
}

// The script gives right and bottom edges, compared with x+w and y+h: rect 10 20 110 45 matches x
// 10, y 20, w 100, h 25.
void expectRect(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    int l = args.integer("left"), t = args.integer("top"), r = args.integer("right"), b = args.integer("bottom");
    args.end();
    const ui::Control& c = controlIn(s.top(), id);
    // Only controls placed at run time carry a pixel rect, so template controls are refused
    // instead of compared.
    if (!c.pixels)
        throw Failure("control " + id.name() + " is a template control, not placed at run time");
    ui::Rect x = c.rect;
    if (l != x.x || t != x.y || r != x.x + x.w || b != x.y + x.h)
        throw Failure("rect of " + id.name() + ": expected " + std::to_string(l) + " " + std::to_string(t) + " "
                      + std::to_string(r) + " " + std::to_string(b) + ", got " + std::to_string(x.x) + " "
                      + std::to_string(x.y) + " " + std::to_string(x.x + x.w) + " " + std::to_string(x.y + x.h));
}

void expectWindow(Session& s, const std::string&, Args& args)
{
    // main is compared by identity with the session's main window, not by title; a quoted "main"
    // is taken as a title.
    bool main = args.keyword("window title", "main");
    std::string title = main ? "" : args.word("window title");
    args.end();
    ui::Window* window = s.host->topWindow();
    if (!window)
        throw Failure("expected window " + (main ? std::string("main") : quote(title)) + ", but none is open");
    if (main && window != s.main)
        throw Failure("expected the main window on top, got " + quote(window->title()));
    if (!main)
        same("top-most window", title, window->title());
}

// The result word is checked before anything is looked up, so a typo fails even when nothing has
// closed; any result other than Ok reads as cancel.
void expectClosed(Session& s, const std::string&, Args& args)
{
    std::string result = args.word("result");
    args.end();
    if (result != "ok" && result != "cancel")
        throw Failure("result must be ok or cancel, not " + quote(result));
    std::optional<ui::Result> closed = s.host->lastClosed();
    if (!closed)
        throw Failure("no editor has closed yet");
    same("result of the last closed window", result, std::string(*closed == ui::Result::Ok ? "ok" : "cancel"));
}

// line and lines share this handler; the file is read and split before the number is parsed, so a
// missing file fails first.
void expectLine(Session& s, const std::string& what, Args& args)
{
    std::string name = args.word("file name");
    std::string bytes = fileBytes(s.inWork(name), name);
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
}

// Each line, including an unended last one, must end in exactly one CR LF with no other CR:
// "a\r\n" passes, "a\r\r\n" and "a\n" fail, and an empty file passes with no lines.
void expectCrLf(Session& s, const std::string&, Args& args)
{
    std::string name = args.word("file name");
    args.end();
    std::vector<std::string> lines = splitKeepingEnds(fileBytes(s.inWork(name), name));
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        bool crlf = l.size() >= 2 && l.compare(l.size() - 2, 2, "\r\n") == 0 && l.find('\r') == l.size() - 2;
        if (!crlf)
            throw Failure("line " + std::to_string(i + 1) + " of " + quote(name)
                          + " does not end with CR LF: " + quote(l));
    }
}

// The whole file is compared byte for byte with the script's text.
void expectBytes(Session& s, const std::string&, Args& args)
{
    std::string name = args.word("file name");
    std::string bytes = args.word("bytes");
    args.end();
    same("bytes of " + quote(name), bytes, fileBytes(s.inWork(name), name));
}

// file and no-file share this handler; std::filesystem::exists is also true for a directory of
// that name.
void expectFileExists(Session& s, const std::string& what, Args& args)
{
    std::string name = args.word("file name");
    args.end();
    bool exists = std::filesystem::exists(s.inWork(name));
    if (exists != (what == "file"))
        throw Failure("file " + quote(name) + (exists ? " exists" : " does not exist"));
}

// exited and running share this handler, each expecting the opposite state of the host.
void expectEnded(Session& s, const std::string& what, Args& args)
{
    args.end();
    if (s.host->exited() != (what == "exited"))
        throw Failure(s.host->exited() ? "the program has ended" : "the program is still running");
}

} // namespace

// Maps each expectation name to its argument pattern and handler; several names share a handler
// that branches on the name passed to it. The table is built once, on first call.
const std::vector<Command>& expectations()
{
    static const std::vector<Command> table = {
        {"reg", "ADDR VALUE", expectReg},
        {"consolereg", "ADDR VALUE", expectConsoleReg},
        {"consolewrites", "N", expectConsoleWrites},
        {"menu", "ID on|off", expectMenu},
        {"flag", "changed|model|board|fms on|off", expectFlag},
        {"version", "TEXT", expectVersion},
        {"path", "NAME", expectPath},
        {"message", "TEXT [TITLE [ICON]]", expectMessage},
        {"preview", "TEXT", expectPreview},
        {"preview-without", "TEXT", expectPreview},
        {"no-message", "", expectNoMessage},
        {"enabled", "ID on|off", expectState},
        {"visible", "ID on|off", expectState},
        {"checked", "ID on|off", expectState},
        {"text", "ID TEXT", expectText},
        {"caption", "ID TEXT", expectText},
        {"slider", "ID N", expectSlider},
        {"selected", "ID ENTRY|none", expectSelected},
        {"entries", "ID ENTRY...", expectEntries},
        {"rect", "ID LEFT TOP RIGHT BOTTOM", expectRect},
        {"window", "TITLE|main", expectWindow},
        {"closed", "ok|cancel", expectClosed},
        {"line", "NAME N TEXT", expectLine},
        {"lines", "NAME N", expectLine},
        {"crlf", "NAME", expectCrLf},
        {"bytes", "NAME TEXT", expectBytes},
        {"file", "NAME", expectFileExists},
        {"no-file", "NAME", expectFileExists},
        {"exited", "", expectEnded},
        {"running", "", expectEnded},
    };
    return table;
}

} // namespace scenario
