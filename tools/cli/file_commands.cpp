/*
 * Reads configuration files and prints them for the show, diff and report commands. Every read
 * goes through readConfig, which prints the read's notices and warns of mislabelled lines;
 * readFile then sets the model from --model, or 8a when none was given. show prints the decoded
 * settings, a hex dump or one line per register; diff and printDifferences compare two images as
 * text or JSON, with exit code 0 for equal and 1 for different. report writes the decoded settings
 * as HTML, or as PDF through a headless GUI application.
 */
#include "file_commands.h"

#include "headless_gui.h"
#include "json_output.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/register.h"
#include "model/register_map.h"
#include "notices.h"
#include "report/compare.h"
#include "report/decoded.h"
#include "report/document.h"
#include "report/font.h"
#include "report/output.h"
#include "report/text.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

std::string yesNo(bool value)
{
    return value ? "ja" : "nein";
}

// A few lines are enough to see that a file was edited by hand; the rest are counted.
void warnOfLabels(const std::string& path)
{
    QFile file(QString::fromStdString(path)); // UTF-8 names on every platform
    // If the file cannot be opened a second time, no warning is given; the read itself has already
    // succeeded by then.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray read = file.readAll();
    const std::string bytes(read.constData(), static_cast<std::size_t>(read.size()));
    const std::vector<model::MislabelledLine> lines = model::mislabelledLines(bytes);
    // At most three lines are named. For example, five mislabelled lines give three warnings and
    // then "2 weitere Zeilen".
    constexpr size_t shown = 3;
    for (size_t i = 0; i < lines.size() && i < shown; ++i)
        std::cerr << "Warnung: " << path << ", Zeile " << lines[i].line << " ist mit „" << lines[i].label
                  << "“ bezeichnet, wird aber als Register " << model::hexText(lines[i].reg, 3)
                  << " gelesen (es zählt die Position der Zeile).\n";
    if (lines.size() > shown)
        std::cerr << "Warnung: " << path << ", " << lines.size() - shown
                  << " weitere Zeilen mit abweichender Bezeichnung.\n";
}

bool readFile(model::Register& image, const std::string& path, const FileOptions& options)
{
    if (!readConfig(image, path))
        return false;
    // Without --model the value is true, so the image is treated as an 8a.
    image.model8a = *model::modelForBoard(image.board, options.model8a.value_or(true));
    return true;
}

} // namespace

bool readConfig(model::Register& image, const std::string& path, bool hintsToo)
{
    const model::Noticed<bool> read = model::readConfigFile(image, path);
    // Notices are printed whenever the read failed; when it succeeded, only if hintsToo asks for
    // them.
    if (!read.value || hintsToo)
        said(read);
    if (!read.value) {
        std::cerr << "Datei: " << path << "\n";
        return false;
    }
    warnOfLabels(path);
    return true;
}

bool takeFileOptions(std::vector<std::string>& args, FileOptions& options, bool meaningsToo)
{
    // Only the first --meanings is removed, and only with meaningsToo; otherwise it stays in args
    // for the caller to see.
    auto meanings = std::find(args.begin(), args.end(), "--meanings");
    if (meanings != args.end() && meaningsToo) {
        options.meanings = true;
        args.erase(meanings);
    }
    // Only the first --model that has a word after it is taken, and the function returns at once,
    // so a later --model stays in args. A trailing "--model" with nothing after it is never
    // reached by the loop, and the final find then returns false.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--model")
            continue;
        const model::Variant* variant = model::variantNamed(args[i + 1]);
        if (!variant)
            return false;
        options.model8a = variant->model8a;
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return std::find(args.begin(), args.end(), "--model") == args.end();
}

OutputOptions takeOutputOptions(std::vector<std::string>& args)
{
    OutputOptions output;
    // Only the first --json is removed.
    const auto at = std::find(args.begin(), args.end(), "--json");
    if (at != args.end()) {
        output.json = true;
        args.erase(at);
    }
    return output;
}

int showCommand(const std::string& file, bool registers, const FileOptions& options, const OutputOptions& output)
{
    model::Register image;
    if (!readFile(image, file, options))
        return 1;
    if (output.json) {
        json::print(json::showDocument(image, file));
        return 0;
    }
    // Without registers, one header line with model, options and checksum comes first, then the
    // decoded settings.
    if (!registers) {
        const report::Header header = report::headerFor(image, file, "");
        std::cout << header.model << ", Optionen: " << header.options << ", Prüfsumme " << header.checksum << "\n\n"
                  << report::showText(report::decode(image));
        return 0;
    }
    std::cout << "Koppelfeldplatine: " << yesNo(image.board) << "\nOption FMS: " << yesNo(image.fms) << "\n";
    if (options.meanings) { // one register a line, with what it holds
        for (int n : model::registerNumbers(image.board, image.fms))
            std::cout << model::hexText(n, 3) << ": " << image.reg(n) << "  " << model::registerMeaning(n) << "\n";
        return 0;
    }
    // Sixteen registers per line, each line starting with its first register number. For example,
    // a block from 0 to 20 gives a line for 0 to 15 and a line for 16 to 20, because k stops at
    // block.last.
    for (model::Block block : model::blocksFor(image.board, image.fms)) {
        for (int n = block.first; n <= block.last; n += 16) {
            std::cout << model::hexText(n, 3) << ":";
            for (int k = n; k < n + 16 && k <= block.last; ++k)
                std::cout << " " << image.reg(k);
            std::cout << "\n";
        }
    }
    return 0;
}

int printDifferences(const model::Register& a, const model::Register& b, const OutputOptions& output,
                     const std::string& port, bool meanings)
{
    // The JSON document carries the console as read only when a port is given, which is what
    // verify does. The exit code follows comparison.equal(), matching the text path.
    if (output.json) {
        const report::Comparison comparison = report::compare(a, b);
        const QJsonObject document = json::diffDocument(comparison);
        json::print(port.empty() ? document : json::withConsole(document, port, b));
        return comparison.equal() ? 0 : 1;
    }
    const std::vector<std::string> lines =
        report::differences(a, b, meanings ? report::Meanings::Named : report::Meanings::Left);
    if (lines.empty())
        std::cout << "Keine Abweichung.\n";
    for (const std::string& line : lines)
        std::cout << line << "\n";
    return lines.empty() ? 0 : 1;
}

int diffCommand(const std::string& first, const std::string& second, const FileOptions& options,
                const OutputOptions& output)
{
    model::Register a, b;
    // Both files use the same options; the second is not read when the first fails.
    if (!readFile(a, first, options) || !readFile(b, second, options))
        return 1;
    return printDifferences(a, b, output, {}, options.meanings);
}

int reportCommand(const std::vector<std::string>& args, const FileOptions& options, int argc, char** argv)
{
    std::string file, out;
    // The first "-o" with a word after it sets out, and the first other word sets file; any
    // further word, a second "-o" or a trailing "-o" clears both, which leads to the usage error.
    // For example, "a -o x.pdf b" gives file "a" and out "x.pdf", and then "b" clears both.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size() && out.empty())
            out = args[++i];
        else if (file.empty() && args[i] != "-o")
            file = args[i];
        else
            file = out = "";
    }
    auto endsWith = [&](const char* suffix) {
        const std::string s = suffix;
        // The match ignores case, and out must be longer than the suffix, so a bare ".pdf" is not
        // accepted.
        return out.size() > s.size() && model::toUpper(out.substr(out.size() - s.size())) == model::toUpper(s);
    };
    const bool pdf = endsWith(".pdf");
    if (file.empty() || (!pdf && !endsWith(".html") && !endsWith(".htm"))) {
        std::cerr << "Aufruf: zarvo-cli report DATEI -o AUSGABE.pdf|AUSGABE.html [--model 4a|8a]\n";
        return 2;
    }
    // The PDF needs a GUI application without a display (headless_gui.h); the
    // HTML only Qt Core, so it is written even where the PDF cannot be.
    std::unique_ptr<QCoreApplication> application;
    // startHeadlessGui may return nothing, which ends the command with 1 before the file is read.
    if (pdf)
        application = cli::startHeadlessGui(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    if (!application)
        return 1;
    if (pdf && !report::loadFont()) {
        std::cerr << "Die Schrift des Berichts (" << report::fontFamily
                  << ") konnte nicht geladen werden; der Bericht wurde nicht geschrieben.\n";
        return 1;
    }
    model::Register image;
    if (!readFile(image, file, options))
        return 1;
    // The report is dated in day.month.year form.
    const std::string date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    const std::string html = report::html(report::headerFor(image, file, date), report::decode(image));
    if (!(pdf ? report::writePdf(html, out) : report::writeHtml(html, out))) {
        std::cerr << "Der Bericht konnte nicht geschrieben werden: " << out << "\n";
        return 1;
    }
    return 0;
}
