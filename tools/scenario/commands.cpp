// The commands with which the script acts as the user.

#include "interpreter.h"
#include "script_host.h"

#include "app/main_window.h"
#include "editors/catalog.h"

#include <algorithm>
#include <iostream>

namespace scenario {

namespace {

// The kind's name for failure messages. Any kind the switch does not list is called "control".
const char* kindName(ui::Kind kind)
{
    switch (kind) {
    case ui::Kind::Button:
        return "push button";
    case ui::Kind::CheckBox:
        return "check box";
    case ui::Kind::Radio:
        return "radio button";
    case ui::Kind::GroupBox:
        return "group box";
    case ui::Kind::Label:
        return "label";
    case ui::Kind::Edit:
        return "edit field";
    case ui::Kind::Combo:
        return "combo box";
    case ui::Kind::Slider:
        return "slider";
    case ui::Kind::Tree:
        return "tree";
    case ui::Kind::Progress:
        return "progress bar";
    case ui::Kind::List:
        return "list box";
    case ui::Kind::TextBox:
        return "text box";
    }
    return "control";
}

// A user action the control did not take. On a disabled or hidden control it
// does nothing, as on screen (with a warning, since a script rarely means it);
// otherwise the script is wrong and the case fails.
void refused(const ui::Window& window, const ControlRef& id, const std::string& action)
{
    // A missing control always fails. An existing one only warns when it is disabled or hidden. A
    // control both disabled and hidden is reported as disabled.
    const ui::Control* c = findControl(window, id);
    std::string ctl = "control " + id.name();
    if (!c)
        throw Failure("window " + quote(window.title()) + " has no " + ctl);
    if (!c->enabled || !c->visible) {
        std::cerr << "warning: " << ctl << " is " << (c->enabled ? "hidden" : "disabled") << ": it did not " << action
                  << "\n";
        return;
    }
    throw Failure(ctl + " (" + kindName(c->kind) + ") cannot " + action);
}

// Depth first, each item before its children: the order treeEntries returns.
void collect(const std::vector<ui::TreeItem>& items, std::vector<std::string>& out)
{
    for (const ui::TreeItem& item : items) {
        out.push_back(item.text);
        collect(item.children, out);
    }
}

void actOpen(Session& s, const std::string&, Args& args)
{
    std::string className = args.word("editor class");
    args.end();
    s.top(); // an ended program opens nothing
    const editors::Entry* entry = editors::findEditor(className);
    if (!entry)
        throw Failure("no editor class " + quote(className));
    // The editor is built from the main window's current image and shown modally through the host.
    std::unique_ptr<ui::Window> editor = entry->make(s.main->image(), *s.main);
    s.host->runModal(*editor);
}

void actTree(Session& s, const std::string&, Args& args)
{
    std::string text = args.word("tree entry");
    args.end();
    ui::Window& window = s.mainOnTop();
    const ui::Control* tree = window.find(app::idTree);
    // A window without the tree counts as having no entries, so the failure names the entry asked
    // for.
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
    // The tree is disabled again only while the host has not reported an exit.
    if (!enabled && !s.host->exited())
        window.setEnabled(app::idTree, false);
    // Runs after the tree's state is restored. A choice refused on a tree that was disabled
    // therefore only warns.
    if (!chosen)
        refused(window, ControlRef{app::idTree}, "choose an entry");
}

void actMenu(Session& s, const std::string&, Args& args)
{
    int id = args.integer("menu id");
    args.end();
    ui::Window& window = s.mainOnTop();
    // Any false from userMenu fails the case, whether the command is missing or disabled.
    if (!window.userMenu(id))
        throw Failure("menu command " + std::to_string(id) + " is missing or disabled");
}

void actSysCommand(Session& s, const std::string&, Args& args)
{
    int id = args.integer("system command id");
    args.end();
    s.mainOnTop();
    // A false from systemCommand means the command was not handled here.
    if (!s.main->systemCommand(id))
        throw Failure("system command " + std::to_string(id) + " is left to the toolkit");
}

void actClick(Session& s, const std::string& name, Args& args)
{
    // ok and cancel use the fixed ids 1 and 2; click reads its id from the arguments.
    ControlRef id{name == "ok" ? 1 : 2};
    if (name == "click")
        id = args.control("control id");
    args.end();
    ui::Window& window = s.top();
    // Looked up on the top window, which may be a modal editor rather than the main window.
    const ui::Control* c = findControl(window, id);
    // Esc sends the cancel command also to a window without a cancel button.
    if (name == "cancel" && !c)
        window.userClose();
    else if (!c || !window.userClick(*c))
        refused(window, id, "be clicked");
}

void actCheck(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    bool on = args.onOff("state");
    args.end();
    ui::Window& window = s.top();
    const ui::Control* c = findControl(window, id);
    // A control of another kind that is enabled and visible fails the case here.
    if (!c || c->kind != ui::Kind::CheckBox)
        refused(window, id, "be checked");
    // Clicked only when the state differs, so checking a box that is already checked does nothing.
    if (c->checked != on && !window.userClick(*c))
        refused(window, id, "be clicked");
}

void actText(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    std::string text = args.word("text");
    args.end();
    ui::Window& window = s.top();
    const ui::Control* c = findControl(window, id);
    if (!c || !window.userText(*c, text))
        refused(window, id, "take typed text");
}

void actSelect(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    std::string entry = args.word("entry");
    args.end();
    ui::Window& window = s.top();
    const ui::Control* c = findControl(window, id);
    if (!c)
        refused(window, id, "select");
    // The entry must match exactly, and its index in the control's entries is what userSelect
    // receives.
    auto at = std::find(c->entries.begin(), c->entries.end(), entry);
    if (at == c->entries.end())
        throw Failure("control " + id.name() + " has no entry " + quote(entry));
    if (!window.userSelect(*c, static_cast<int>(at - c->entries.begin())))
        refused(window, id, "select an entry");
}

void actSlider(Session& s, const std::string&, Args& args)
{
    ControlRef id = args.control("control id");
    int position = args.integer("position");
    args.end();
    ui::Window& window = s.top();
    const ui::Control* c = findControl(window, id);
    // The position is passed as given; whether it is in range is for userSlider to decide.
    if (!c || !window.userSlider(*c, position))
        refused(window, id, "be moved");
}

void actDropDown(Session& s, const std::string& name, Args& args)
{
    ControlRef id = args.control("control id");
    args.end();
    ui::Window& window = s.top();
    const ui::Control* c = findControl(window, id);
    // One handler serves both commands, chosen by the command name. A refusal of either is
    // reported as "drop down".
    if (!c || !(name == "dropdown" ? window.userComboDropDown(*c) : window.userComboCloseUp(*c)))
        refused(window, id, "drop down");
}

void actClose(Session& s, const std::string&, Args& args)
{
    args.end();
    // Closes whichever window is on top.
    s.top().userClose();
}

} // namespace

std::vector<std::string> treeEntries(const ui::Control& tree)
{
    std::vector<std::string> out;
    // All texts of the tree, nested ones included, flattened into one list.
    collect(tree.items, out);
    return out;
}

const std::vector<Command>& userCommands()
{
    // Built once, on the first call. Each entry holds the command name, its argument synopsis and
    // its handler. Handlers receive the command name, which is how actClick and actDropDown tell
    // their commands apart.
    static const std::vector<Command> table = {
        {"open", "CLASS", actOpen},     {"tree", "TEXT", actTree},
        {"menu", "ID", actMenu},        {"syscommand", "ID", actSysCommand},
        {"click", "ID", actClick},      {"ok", "", actClick},
        {"cancel", "", actClick},       {"check", "ID on|off", actCheck},
        {"text", "ID TEXT", actText},   {"select", "ID ENTRY", actSelect},
        {"slider", "ID N", actSlider},  {"dropdown", "ID", actDropDown},
        {"closeup", "ID", actDropDown}, {"close", "", actClose},
    };
    return table;
}

} // namespace scenario
