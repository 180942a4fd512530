// The set-up commands: the register image, files in the working folder, the
// console on the line, queued answers. They may stand at the head of a case,
// before the main window appears.

#include "device_bench.h"
#include "files.h"
#include "interpreter.h"
#include "platform.h"
#include "script_host.h"

#include "app/main_window.h"
#include "model/codecs.h"
#include "model/register.h"

#include <filesystem>

namespace scenario {

namespace fs = std::filesystem;

namespace {

// Looks the word up with model::variantNamed and turns an unknown word into a Failure that quotes
// it.
const model::Variant& variantWord(const std::string& word)
{
    const model::Variant* variant = model::variantNamed(word);
    if (!variant)
        throw Failure("model must be 4a or 8a, not " + quote(word));
    return *variant;
}

// Matches the four message-box words exactly and case-sensitively; "file" appears in the error
// only because setUpAnswer takes that word before it calls here.
ui::Answer answerWord(const std::string& word)
{
    if (word == "ok")
        return ui::Answer::Ok;
    if (word == "cancel")
        return ui::Answer::Cancel;
    if (word == "yes")
        return ui::Answer::Yes;
    if (word == "no")
        return ui::Answer::No;
    throw Failure("answer must be ok, cancel, yes, no or file, not " + quote(word));
}

// A missing file is a Failure; the lines keep their endings, so join() can write the file back
// unchanged except for the lines a command edits.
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
    // Uppercasing first lets lowercase digits pass; an odd length would leave half a byte, so it
    // is rejected. For example, "4e00ff" gives the three bytes 0x4E, 0x00 and 0xFF.
    if (hex.size() % 2 || !model::isHexText(model::toUpper(hex)))
        throw Failure("bytes must be pairs of hexadecimal digits, not " + quote(hex));
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2)
        bytes += static_cast<char>(model::hexToInt(hex.substr(i, 2)));
    return bytes;
}

// Adds no separators, because every line still carries its own ending from fileLines().
std::string join(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l;
    return out;
}

// Width comes before height; both are read before the host is touched.
void setUpMainSize(Session& s, const std::string&, Args& args)
{
    int w = args.integer("width");
    int h = args.integer("height");
    args.end();
    s.host->setMainRect({w, h});
}

void setUpModel(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
    std::string m = args.word("model");
    args.end();
    // Only the model flag is taken from the variant; the board and fms flags stay as they were.
    image.model8a = variantWord(m).model8a;
}

// One handler serves board, fms and changed: the command name picks the field, and any name other
// than board or fms falls to changed, which works because the table registers only these three.
void setUpFlag(Session& s, const std::string& name, Args& args)
{
    model::Register& image = s.main->image();
    // The command name doubles as the argument's label in error messages.
    bool on = args.onOff(name.c_str());
    args.end();
    (name == "board" ? image.board : name == "fms" ? image.fms : image.changed) = on;
}

void setUpVersion(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
    // As a device read leaves it.
    image.versionText = args.word("version text");
    args.end();
}

void setUpReg(Session& s, const std::string&, Args& args)
{
    model::Register& image = s.main->image();
    int address = args.address();
    std::string value = args.word("value");
    args.end();
    // Address and value go to setReg unchanged; any check on them is setReg's own.
    image.setReg(address, value);
}

void setUpPut(Session&, const std::string&, Args& args)
{
    std::string path = args.path("file name");
    std::string bytes = args.word("text");
    args.end();
    // The text is written as it stands, with no line ending added.
    writeBytes(path, bytes);
}

void setUpPutLines(Session&, const std::string&, Args& args)
{
    std::string path = args.path("file name");
    std::string bytes;
    // Every remaining word becomes a line ending in CR LF, the last one included; no words give an
    // empty file. No args.end() is needed because rest() takes everything.
    for (const std::string& line : args.rest())
        bytes += line + "\r\n";
    writeBytes(path, bytes);
}

void setUpPutConfig(Session&, const std::string&, Args& args)
{
    // The layout the program writes: base block, board block for "W", FMS block always.
    std::string path = args.path("file name");
    std::string header = args.word("header");
    std::string value = args.word("value");
    args.end();
    std::string bytes = header + "\r\n";
    // A header starting with 'W' includes the board registers, and the FMS registers are always
    // included; each line is "R", the number in three hex digits, a space and the value, for
    // example "R018 00" for register 0x018 with value 00.
    for (int n : model::registerNumbers(!header.empty() && header[0] == 'W', true))
        bytes += "R" + model::hexText(n, 3) + " " + value + "\r\n";
    writeBytes(path, bytes);
}

void setUpPutFixture(Session& s, const std::string&, Args& args)
{
    // A file shared by several scenario files, from fixtures/ beside the scenario file.
    std::string path = args.path("file name");
    std::string fixture = args.word("fixture name");
    args.end();
    // Rejecting a slash keeps the name to a single file inside s.fixtures.
    if (fixture.empty() || fixture.find('/') != std::string::npos)
        throw Failure("a fixture is named by its file name alone, not " + quote(fixture));
    fs::path source = s.fixtures / fixture;
    std::optional<std::string> bytes = readBytes(source.string());
    if (!bytes)
        throw Failure("no fixture " + source.string());
    writeBytes(path, *bytes);
}

void setUpSetLine(Session&, const std::string& name, Args& args)
{
    std::string path = args.path("file name");
    int n = args.integer("line number");
    // Serves both setline and setlinehex; the name decides whether the new content is taken as
    // text or decoded from hexadecimal.
    std::string text = name == "setline" ? args.word("text") : hexBytes(args.word("bytes in hexadecimal"));
    args.end();
    std::vector<std::string> lines = fileLines(path);
    // Line numbers count from 1, as in an editor.
    if (n < 1 || n > static_cast<int>(lines.size()))
        throw Failure("file has " + std::to_string(lines.size()) + " lines, no line " + std::to_string(n));
    std::string& line = lines[n - 1];
    // Replaces only the content and keeps the old ending: "abc\r\n" set to "xy" becomes "xy\r\n",
    // and a last line without an ending stays without one.
    line = text + line.substr(withoutEnd(line).size());
    writeBytes(path, join(lines));
}

void setUpCutLines(Session&, const std::string&, Args& args)
{
    std::string path = args.path("file name");
    int n = args.integer("line count");
    args.end();
    std::vector<std::string> lines = fileLines(path);
    if (n < 0)
        throw Failure("line count must not be negative");
    // Keeps the first n lines; 0 empties the file, and n at or beyond the line count rewrites it
    // unchanged.
    if (n < static_cast<int>(lines.size()))
        lines.resize(n);
    writeBytes(path, join(lines));
}

void setUpLfOnly(Session&, const std::string&, Args& args)
{
    std::string path = args.path("file name");
    args.end();
    std::vector<std::string> lines = fileLines(path);
    // Only a CR directly before the final LF is removed, leaving a bare LF; lines that already end
    // in LF or have no ending are left alone.
    for (std::string& line : lines)
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            line.erase(line.size() - 2, 1);
    writeBytes(path, join(lines));
}

void setUpPutHex(Session&, const std::string&, Args& args)
{
    std::string path = args.path("file name");
    // For example, "0D0A" writes the two bytes CR and LF.
    std::string bytes = hexBytes(args.word("bytes in hexadecimal"));
    args.end();
    writeBytes(path, bytes);
}

void setUpMkFifo(Session&, const std::string&, Args& args)
{
    std::string path = args.path("pipe name");
    args.end();
    // NotOnThisPlatform is kept apart from Failure: a platform without such pipes skips the case,
    // while a failure to create one on a platform that has them fails it.
    if (!hasNamedPipesInFolders())
        throw NotOnThisPlatform("no named pipes in folders");
    if (!makeNamedPipe(path))
        throw Failure("cannot create the pipe " + path);
}

void setUpMkDir(Session&, const std::string&, Args& args)
{
    std::string path = args.path("folder name");
    args.end();
    std::error_code error;
    // Creates any missing parent folders; a folder that already exists is not an error. The
    // error_code form turns a failure into a Failure instead of a filesystem exception.
    fs::create_directories(path, error);
    if (error)
        throw Failure("cannot create the folder " + path);
}

void setUpConsole(Session& s, const std::string&, Args& args)
{
    std::string m = args.word("model");
    simulator::ConsoleModel::Options options;
    options.model8a = variantWord(m).model8a;
    // After the model, any number of board and fms words may follow in any order, and repeats are
    // harmless; no args.end() is needed because the loop uses up the arguments.
    while (args.more()) {
        std::string option = args.word("option");
        if (option == "board")
            options.board = true;
        else if (option == "fms")
            options.fms = true;
        else
            throw Failure("console option must be board or fms, not " + quote(option));
    }
    s.bench->attach(options);
}

void setUpConsoleReg(Session& s, const std::string&, Args& args)
{
    int address = args.address();
    std::string value = args.word("value");
    args.end();
    // The console must be attached by an earlier console command.
    if (!s.bench->console())
        throw Failure("no console is attached");
    // Exactly two hex digits in either case, so the value fits the byte passed to setReg.
    if (value.size() != 2 || !model::isHexText(model::toUpper(value)))
        throw Failure("a console register holds two hexadecimal digits, not " + quote(value));
    s.bench->console()->setReg(address, static_cast<std::uint8_t>(model::hexToInt(value)));
}

void setUpConsoleStuck(Session& s, const std::string&, Args& args)
{
    int address = args.address();
    args.end();
    simulator::ConsoleModel* console = s.bench->console();
    if (!console)
        throw Failure("no console is attached");
    // Which registers exist depends on the options the console was attached with.
    if (!console->exists(address))
        throw Failure("the attached console has no register " + model::hexText(address, 3));
    console->setStuck(address);
}

void setUpHoldTransfer(Session& s, const std::string&, Args& args)
{
    args.end();
    s.bench->holdNextTransfer();
}

void setUpReleaseTransfer(Session& s, const std::string&, Args& args)
{
    args.end();
    // Releasing needs an earlier holdtransfer followed by a command that starts a transfer, as the
    // message says.
    if (!s.bench->holdsTransfer())
        throw Failure("no transfer is held (holdtransfer, then a command that starts one)");
    s.bench->releaseTransfer();
}

void setUpArgument(Session& s, const std::string&, Args& args)
{
    // The file named on the command line: the main window opens it when it appears.
    std::string path = args.path("file name");
    args.end();
    // A top window means the main window is already open, so it would be too late for
    // openWhenShown.
    if (s.host->topWindow())
        throw Failure("argument belongs to the set-up at the head of a case, before the main window appears");
    s.main->openWhenShown(path);
}

void setUpAnswer(Session& s, const std::string&, Args& args)
{
    // The origin lets unusedAnswers() name the script line of an answer no dialog took.
    std::string origin = "line " + std::to_string(s.line);
    // "file" queues a file-dialog answer, where the word cancel means the dialog is cancelled; any
    // other word is a message-box answer.
    if (args.keyword("answer", "file")) {
        if (args.keyword("file name", "cancel"))
            s.host->queueFile(std::nullopt, origin);
        else
            s.host->queueFile(args.path("file name"), origin);
    } else {
        s.host->queueAnswer(answerWord(args.word("answer")), origin);
    }
    // Checked only after both branches, so extra words fail whichever kind was queued.
    args.end();
}

} // namespace

const std::vector<Command>& setUpCommands()
{
    // Each entry has the command word, the argument pattern shown to script writers, and the
    // handler; built once on the first call. setUpFlag and setUpSetLine serve several words and
    // tell them apart by name.
    static const std::vector<Command> table = {
        {"mainsize", "W H", setUpMainSize},
        {"model", "4a|8a", setUpModel},
        {"board", "on|off", setUpFlag},
        {"fms", "on|off", setUpFlag},
        {"changed", "on|off", setUpFlag},
        {"version", "TEXT", setUpVersion},
        {"reg", "ADDR VALUE", setUpReg},
        {"put", "NAME TEXT", setUpPut},
        {"putlines", "NAME LINE...", setUpPutLines},
        {"putconfig", "NAME HEADER VALUE", setUpPutConfig},
        {"putfixture", "NAME FIXTURE", setUpPutFixture},
        {"setline", "NAME N TEXT", setUpSetLine},
        {"setlinehex", "NAME N HEX", setUpSetLine},
        {"cutlines", "NAME N", setUpCutLines},
        {"lfonly", "NAME", setUpLfOnly},
        {"puthex", "NAME HEX", setUpPutHex},
        {"mkfifo", "NAME", setUpMkFifo},
        {"mkdir", "NAME", setUpMkDir},
        {"console", "4a|8a [board] [fms]", setUpConsole},
        {"consolereg", "ADDR VALUE", setUpConsoleReg},
        {"consolestuck", "ADDR", setUpConsoleStuck},
        {"holdtransfer", "", setUpHoldTransfer},
        {"releasetransfer", "", setUpReleaseTransfer},
        {"argument", "NAME", setUpArgument},
        {"answer", "ok|cancel|yes|no, file NAME|cancel", setUpAnswer},
    };
    return table;
}

} // namespace scenario
