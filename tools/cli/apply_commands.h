#pragma once
// zarvo-cli features and apply: chosen features of one configuration taken
// into configuration files (each written as "Speichern" writes it), or into
// consoles: each read, the features taken, the changes sent and checked.

#include "editors/features.h"
#include "file_commands.h"
#include "history_entries.h"
#include "model/register.h"
#include "model/take_features.h"
#include "transfer_commands.h"

#include <optional>
#include <string>
#include <vector>

struct ApplyOptions {
    std::vector<std::string> features; // the names after --features, split at commas
    bool dryRun = false;               // -n, --dry-run: nothing is written
    std::vector<std::string> ports;    // --to PORT...: consoles instead of files
};

// Takes "--features A,B", "-n"/"--dry-run" and "--to PORT..." out of the
// arguments; false for a wrong call (no names, no ports after --to, --to with
// --dry-run).
bool takeApplyOptions(std::vector<std::string>& args, ApplyOptions& options);

// The features the options name; nullopt after the message listing the valid
// names when one is unknown (exit code 2).
std::optional<editors::Selection> namedFeatures(const ApplyOptions& options);

// The source as apply takes from it: its texts in upper case (as "Speichern"
// writes them), and the model it is known to be for (nullopt: any).
struct ApplySource {
    model::Register image;
    std::optional<bool> model8a;
};
std::optional<ApplySource> readSource(const std::string& path, const FileOptions& fileOptions);

// German: "Steuerungsparameter (Ziel ohne Koppelfeldplatine)", one per refused feature, joined by ", ".
std::string refusedText(const model::Taken& taken, const model::Register& source, const model::Register& target);

// The class names of the features chosen, in tree order; joined by ", ".
std::vector<std::string> chosenNames(const editors::Selection& selection);
std::string joined(const std::vector<std::string>& names);

// The class names of the features whose taking changes the target.
std::vector<std::string> changingFeatures(const editors::Selection& selection, const model::Register& source,
                                          const model::Register& target);

int featuresCommand(const OutputOptions& output);
// apply SOURCE --features A,B FILE...
int applyCommand(const std::string& source, const std::vector<std::string>& files, const ApplyOptions& options,
                 const FileOptions& fileOptions, const HistoryKeeping& history, const OutputOptions& output);
// apply SOURCE --features A,B --to PORT...
int applyToPortsCommand(const std::string& source, const ApplyOptions& options, const FileOptions& fileOptions,
                        const TransferOptions& transferOptions, HistoryKeeping& history, const OutputOptions& output);
