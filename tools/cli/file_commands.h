#pragma once
// The commands of zarvo-cli that work on configuration files: show, diff,
// the comparison verify prints, and the printable report.

#include <optional>
#include <string>
#include <vector>

namespace model {
class Register;
}

// Reads a configuration file; says on stderr which file could not be read, and
// warns of lines whose label names another register than their position.
// hintsToo false: the file's hints (that it holds the FMS option) are left out
// when it could be read.
bool readConfig(model::Register& image, const std::string& path, bool hintsToo = true);

// A configuration file does not say whether it is meant for a 4a or an 8a;
// "--model 4a|8a" says it, else 8a (all eight circuits shown; a board means 8a).
struct FileOptions {
    std::optional<bool> model8a;
    bool meanings = false; // show --registers, diff: what each register holds
};
// Takes "--model X" (and with meaningsToo "--meanings") out of the arguments;
// false for a model other than 4a or 8a.
bool takeFileOptions(std::vector<std::string>& args, FileOptions& options, bool meaningsToo = false);

// "--json": show, diff, verify, ports, history, features and apply print one
// JSON document (json_output.h) in place of their text; after an error,
// nothing on stdout.
struct OutputOptions {
    bool json = false;
};
// Takes "--json" out of the arguments.
OutputOptions takeOutputOptions(std::vector<std::string>& args);

// The decoded settings, or with registers the options and a hex dump; as JSON
// the document holds both.
int showCommand(const std::string& file, bool registers, const FileOptions& options, const OutputOptions& output = {});
int diffCommand(const std::string& first, const std::string& second, const FileOptions& options,
                const OutputOptions& output = {});
// The decoded differences, then the options and registers that differ;
// 0 when nothing differs ("Keine Abweichung."), else 1. port: where b was read
// (verify); the JSON document then names the port and the console as read.
// meanings: each register line ends with what the register holds.
int printDifferences(const model::Register& a, const model::Register& b, const OutputOptions& output = {},
                     const std::string& port = {}, bool meanings = false);
// zarvo-cli report FILE -o OUT.pdf|OUT.html (args without "report"); argc and argv as main() got them.
int reportCommand(const std::vector<std::string>& args, const FileOptions& options, int argc, char** argv);
