/*
 * Runs the features command and apply into configuration files. Options come out of the arguments
 * first, then the feature names are checked. The source is read once and its register texts are
 * upper-cased. Each target file is then read, has the chosen features taken from the source, and
 * is written back unless it is unchanged, a dry run or a history entry. Each file gives one
 * json::ApplyResult, printed as text when made or gathered into one JSON document at the end. The
 * naming helpers (refusedText, joined, chosenNames, changingFeatures) are shared with apply --to.
 */
#include "apply_commands.h"

#include "json_output.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "model/history.h"
#include "model/take_features.h"
#include "notices.h"
#include "report/compare.h"
#include "table.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

// Empty pieces are dropped, so "a,,b," gives {"a", "b"} and "" or "," gives nothing, which makes
// takeApplyOptions report a wrong call.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// What each file says of its model wins; a file that does not say is taken as
// meant for the other one's model, and when neither says, for an 8a (as show decodes).
void settleModels(model::Register& source, std::optional<bool> sourceModel, model::Register& target,
                  std::optional<bool> targetModel)
{
    // Worked cases: neither file says, so both are 8a. The target says 4a and the source says
    // nothing, so both are 4a. The source says 8a and the target says 4a, so each keeps its own.
    source.model8a = sourceModel.value_or(targetModel.value_or(true));
    target.model8a = targetModel.value_or(source.model8a);
}

// A board in the image settles it as 8a, even over --model. Otherwise --model wins when given,
// else whatever modelOfFile finds, which may be nullopt.
std::optional<bool> fileModel(const std::string& path, const model::Register& image, const FileOptions& options)
{
    if (image.board)
        return true;
    return options.model8a ? options.model8a : model::modelOfFile(path, image);
}

// printApplied compares a result's message with these two texts to decide what, if anything, it
// prints.
const char* const unreadableText = "Datei konnte nicht gelesen werden.";
const char* const unwritableText = "Datei konnte nicht gespeichert werden.";

// One target file: read, take, write it unless asked not to; what happened.
json::ApplyResult applyToFile(const ApplySource& source, const editors::Selection& selection, const std::string& file,
                              const ApplyOptions& options, const FileOptions& fileOptions,
                              const HistoryKeeping& history)
{
    // The early returns below for read, history and write failures set only a message and leave
    // the result as constructed here.
    json::ApplyResult r(file, false);
    // from is a per-file copy because settleModels sets its model from this target; source.image
    // stays as read for the next file.
    model::Register target, from = source.image;
    if (!readConfig(target, file, false)) {
        r.message = unreadableText;
        return r;
    }
    // The models must be settled before featuresFor, since which features apply depends on both
    // images' models.
    settleModels(from, source.model8a, target, fileModel(file, target, fileOptions));
    const model::Taken taken = model::takeFeatures(from, target, selection.featuresFor(from, target));
    // A refusal of any one feature leaves the whole file untouched; each refused feature is listed
    // with its reason.
    if (!taken.ok()) {
        r.result = "refused";
        for (const model::RefusedFeature& refused : taken.refused)
            r.refused.push_back(
                {editors::entryOf(refused.feature)->name(), model::refusalText(refused.why, from, target)});
        r.message = "nicht übernommen: " + refusedText(taken, from, target) + "; die Datei bleibt, wie sie ist.";
        return r;
    }
    // The changes are recorded before the sameness check, so unchanged, dry-run and written
    // results all carry them.
    r.changes = report::compare(target, taken.image);
    if (model::sameRegisters(taken.image, target)) {
        r.result = "unchanged";
        return r;
    }
    if (options.dryRun) {
        r.result = "changed";
        return r;
    }
    // This check comes after the dry run, so a dry run still shows what would change in a history
    // entry; only the real write is refused.
    if (model::inFolder(file, history.folder)) {
        // The history keeps what was read and sent as it was: its entries are never written over.
        r.message = "Einträge im Verlauf werden nicht geändert; bitte eine Kopie ändern "
                    "(zarvo-cli history restore N DATEI).";
        return r;
    }
    model::Register written = taken.image;
    // The write goes from a copy of the taken image, not from taken.image itself.
    if (!said(model::writeConfigFile(written, file))) {
        r.message = unwritableText;
        return r;
    }
    r.result = "changed";
    r.written = true;
    return r;
}

// The text of what happened to a file: on stdout what changed, on stderr what went wrong.
void printApplied(const json::ApplyResult& r)
{
    // Unchanged and changed go to stdout, with a changed file's differences indented by two
    // spaces. A changed result without a write is a dry run.
    if (r.result == "unchanged") {
        std::cout << r.target << ": keine Änderung\n";
    } else if (r.result == "changed") {
        std::cout << r.target << (r.written ? ": geändert\n" : ": würde geändert (nichts geschrieben)\n");
        for (const std::string& line : report::differences(*r.changes))
            std::cout << "  " << line << "\n";
    } else if (r.message == unwritableText) {
        std::cerr << "Datei: " << r.target << "\n";
    } else if (r.message != unreadableText) { // readConfig has said why
        std::cerr << r.target << ": " << r.message << "\n";
    }
}

} // namespace

// Only the first --features and the first --to are taken. A repeat stays in args, where
// noOptionLeft then rejects the call, and so does a --features with nothing after it. --to takes
// every following argument up to the next one that starts with "-". For example, "--to COM3 COM4
// -n" gives ports COM3 and COM4 plus a dry run, so the call is refused.
bool takeApplyOptions(std::vector<std::string>& args, ApplyOptions& options)
{
    bool named = false, to = false;
    for (auto at = args.begin(); at != args.end();) {
        if (*at == "--features" && std::next(at) != args.end() && !named) {
            options.features = splitAtCommas(*std::next(at));
            named = true;
            at = args.erase(at, std::next(at, 2));
        } else if (*at == "-n" || *at == "--dry-run") {
            options.dryRun = true;
            at = args.erase(at);
        } else if (*at == "--to" && !to) {
            to = true;
            at = args.erase(at);
            while (at != args.end() && at->rfind("-", 0) != 0) {
                options.ports.push_back(*at);
                at = args.erase(at);
            }
        } else {
            ++at;
        }
    }
    // Names are always required. With --to there must be at least one port and no dry run.
    return !options.features.empty() && (!to || (!options.ports.empty() && !options.dryRun));
}

std::optional<editors::Selection> namedFeatures(const ApplyOptions& options)
{
    // Only the first unknown name is reported, followed by every valid name in the order
    // features() gives them.
    editors::Selection selection = editors::selectByNames(options.features);
    if (selection.unknown.empty())
        return selection;
    std::string valid;
    for (const editors::FeatureEntry& f : editors::features())
        valid += std::string(valid.empty() ? "" : ", ") + f.name();
    std::cerr << "Unbekannte Einstellung: " << selection.unknown.front() << "\n"
              << "Gültige Namen (Groß- und Kleinschreibung egal): " << valid << "; " << editors::allFeatures
              << " für alle außer den gerätespezifischen (zarvo-cli features zeigt sie).\n";
    return std::nullopt;
}

std::optional<ApplySource> readSource(const std::string& path, const FileOptions& fileOptions)
{
    ApplySource source;
    if (!readConfig(source.image, path, false))
        return std::nullopt;
    // Every register's text is upper-cased, so a source in lower case compares equal to what a
    // saved file holds.
    for (int n : model::registerNumbers(true, true))
        source.image.setReg(n, model::toUpper(source.image.reg(n)));
    source.model8a = fileModel(path, source.image, fileOptions);
    return source;
}

std::string refusedText(const model::Taken& taken, const model::Register& source, const model::Register& target)
{
    std::string text;
    for (const model::RefusedFeature& refused : taken.refused)
        text += std::string(text.empty() ? "" : ", ") + editors::entryOf(refused.feature)->name() + " ("
                + model::refusalText(refused.why, source, target) + ")";
    return text;
}

std::vector<std::string> chosenNames(const editors::Selection& selection)
{
    std::vector<std::string> names;
    for (const editors::FeatureEntry* f : selection.chosen)
        names.push_back(f->name());
    return names;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Each feature is taken on its own, and only those that alter the target are kept. A feature whose
// values already match is left out. This runs one takeFeatures per feature.
std::vector<std::string> changingFeatures(const editors::Selection& selection, const model::Register& source,
                                          const model::Register& target)
{
    std::vector<std::string> names;
    for (model::Feature f : selection.featuresFor(source, target))
        if (!model::sameRegisters(model::takeFeatures(source, target, {f}).image, target))
            names.push_back(editors::entryOf(f)->name());
    return names;
}

int featuresCommand(const OutputOptions& output)
{
    if (output.json) {
        json::print(json::featuresDocument());
        return 0;
    }
    std::vector<std::vector<std::string>> rows{{"Name", "Im Baum", "Hinweis"}};
    // A feature can carry both a requirement note and the console-specific note, joined by "; ".
    for (const editors::FeatureEntry& f : editors::features()) {
        std::string note = f.entry->requires_ == editors::Requires::Board ? "nur mit Koppelfeldplatine"
                           : f.entry->requires_ == editors::Requires::Fms ? "nur mit Option FMS"
                                                                          : "";
        if (model::consoleSpecific(f.feature))
            note += std::string(note.empty() ? "" : "; ") + "gerätespezifisch: nur wenn genannt";
        rows.push_back({f.name(), f.treePath, note});
    }
    // A row without a note ends where its text does.
    std::istringstream table(cli::tableText(rows));
    // Trailing padding is cut. On an all-blank line find_last_not_of gives npos, and npos + 1
    // wraps to 0, so an empty line is printed.
    for (std::string line; std::getline(table, line);)
        std::cout << line.substr(0, line.find_last_not_of(' ') + 1) << "\n";
    return 0;
}

// Exits with 2 for an unknown feature name and 1 for an unreadable source. Otherwise it returns 1
// when any file's result is failed or refused, and 0 when none is.
int applyCommand(const std::string& source, const std::vector<std::string>& files, const ApplyOptions& options,
                 const FileOptions& fileOptions, const HistoryKeeping& history, const OutputOptions& output)
{
    const std::optional<editors::Selection> selection = namedFeatures(options);
    if (!selection)
        return 2;
    const std::optional<ApplySource> from = readSource(source, fileOptions);
    if (!from)
        return 1;
    std::vector<json::ApplyResult> results;
    if (!output.json) // the document says it instead
        std::cout << "Einstellungen aus " << source << ": " << joined(chosenNames(*selection)) << "\n";
    // Files are handled one after another, each printed as soon as it is done, so earlier output
    // stands even if a later file fails.
    for (const std::string& file : files) {
        results.push_back(applyToFile(*from, *selection, file, options, fileOptions, history));
        if (!output.json)
            printApplied(results.back());
    }
    if (output.json)
        json::print(json::applyDocument(source, chosenNames(*selection), options.dryRun, results));
    const bool allOk = std::all_of(results.begin(), results.end(), [](const json::ApplyResult& r) {
        return r.result != "failed" && r.result != "refused";
    });
    return allOk ? 0 : 1;
}
