// zarvo-cli's command line: the options a command takes, taken out of its
// arguments, and the form of the command table they fit.

#include "commands.h"

#include "console.h"
#include "model/history.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>

namespace cli {

namespace {

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string firstWord(const std::string& name)
{
    return name.substr(0, name.find(' '));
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

// false for options that make a wrong call.
bool takeOptions(unsigned takes, Invocation& call)
{
    std::vector<std::string>& args = call.args;
    if (takes & TakesHistory)
        takeHistoryOption(args, call.history);
    if (takes & TakesQuiet)
        takeTransferOptions(args, call.transfer);
    if (takes & TakesInto)
        call.intoFolder = takeIntoFolder(args);
    if ((takes & TakesSend) && !takeSendOptions(args, call.transfer.send))
        return false;
    if ((takes & TakesApply) && !takeApplyOptions(args, call.apply))
        return false;
    if (takes & Interruptible)
        catchInterruptions(); // a transfer that is interrupted ends after the command in flight
    if (takes & TakesJson)
        call.output = takeOutputOptions(args);
    return !(takes & TakesModel) || takeFileOptions(args, call.file, takes & TakesMeanings);
}

int wrongCall(const std::string& usage)
{
    std::cerr << usage;
    return 2;
}

// "Aufruf: zarvo-cli history [show N | diff N [M|DATEI] | restore N DATEI]": the forms of a command's subcommands.
std::string subcommandUsage(const std::string& word)
{
    std::string forms;
    for (const Command& command : commands()) {
        const std::string name = command.name;
        if (firstWord(name) == word && name != word && command.arguments)
            forms += (forms.empty() ? "" : " | ") + name.substr(word.size() + 1) + " " + command.arguments;
    }
    return forms.empty() ? std::string() : "Aufruf: zarvo-cli " + word + " [" + forms + "]\n";
}

} // namespace

std::vector<std::string> optionsOf(const std::string& word)
{
    static const std::pair<unsigned, std::vector<const char*>> groups[] = {
        {TakesHistory, {"--no-history"}},
        {TakesQuiet, {"--quiet"}},
        {TakesInto, {"--into"}},
        {TakesSend, {"--verify", "--changes", "--changes-from"}},
        {TakesApply, {"--features", "-n", "--dry-run", "--to"}},
        {TakesJson, {"--json"}},
        {TakesModel, {"--model"}},
        {TakesMeanings, {"--meanings"}},
    };
    std::set<std::string> options;
    for (const Command& command : commands()) {
        if (firstWord(command.name) != word)
            continue;
        for (const auto& [group, names] : groups)
            if (command.takes & group)
                options.insert(names.begin(), names.end());
        // Options that are part of a form, such as show --registers and reset PORT [--board].
        for (std::string w : wordsOf(command.arguments ? command.arguments : "")) {
            w.erase(std::remove_if(w.begin(), w.end(), [](char c) { return c == '[' || c == ']'; }), w.end());
            if (w.rfind('-', 0) == 0)
                options.insert(w);
        }
    }
    return {options.begin(), options.end()};
}

int runCommandLine(std::vector<std::string> args, int& argc, char** argv)
{
    if (!args.empty() && args[0] == "-h")
        args[0] = "--help";
    const std::string word = args.empty() ? std::string() : args[0];
    unsigned takes = 0;
    for (const Command& command : commands())
        if (firstWord(command.name) == word)
            takes |= command.takes;
    Invocation call;
    call.args.assign(args.begin() + (args.empty() ? 0 : 1), args.end());
    call.argc = &argc;
    call.argv = argv;
    if (!takeOptions(takes, call))
        return wrongCall(usageText());
    // The serial port wants an event dispatcher in the thread that uses it.
    std::unique_ptr<QCoreApplication> application;
    if (!(takes & OwnApplication)) {
        application = std::make_unique<QCoreApplication>(argc, argv);
        call.history.folder = model::defaultHistoryFolder();
    }
    for (const Command& command : commands()) {
        const std::vector<std::string> words = wordsOf(command.name);
        if (!command.run || words.front() != word || call.args.size() < words.size() - 1
            || !std::equal(words.begin() + 1, words.end(), call.args.begin()))
            continue;
        Invocation form = call;
        form.args.erase(form.args.begin(), form.args.begin() + static_cast<long>(words.size() - 1));
        if (command.accepts(form))
            return command.run(form);
    }
    const std::string subcommands = subcommandUsage(word);
    return wrongCall(subcommands.empty() ? usageText() : subcommands);
}

} // namespace cli
