#pragma once
// zarvo-cli --json: one JSON document on stdout in place of the text, for
// scripts. Every document names its format ("zarvo-cli/1"); its fields are
// described in the manual page (section JSON). A field is null only where
// there is no value (no page, a setting one side does not show, an unknown
// model); an empty text stays "".

#include <QJsonObject>

#include "link/protocol.h"
#include "report/compare.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace model {
class Register;
struct HistoryEntry;
} // namespace model

namespace json {

// The format of every document; a change that breaks a script gets a new number.
inline const char* const format = "zarvo-cli/1";

// show: file, model, options, checksum, the decoded settings and the registers.
QJsonObject showDocument(const model::Register& image, const std::string& file);

// diff: whether the two are equal, then what differs.
QJsonObject diffDocument(const report::Comparison& comparison);

// verify: the diff document with the port and the console as it was read.
QJsonObject withConsole(QJsonObject document, const std::string& port, const model::Register& console);

// One entry of the history, numbered from 1 as the list numbers it.
QJsonObject historyEntry(std::size_t number, const model::HistoryEntry& entry);

// history: the folder and its entries, newest first.
QJsonObject historyDocument(const std::string& folder, const std::vector<model::HistoryEntry>& entries);

// features: every feature apply takes, in the order of the tree.
QJsonObject featuresDocument();

// What apply did with one file or console.
struct ApplyResult {
    ApplyResult(std::string target_, bool port_) : target(std::move(target_)), port(port_) {}
    std::string target; // the file as given, or the port's device path
    bool port = false;
    std::string result = "failed"; // "changed", "unchanged", "refused"
    bool written = false;
    std::optional<bool> verified; // ports: whether the check after the send found the values written
    std::string message;          // German: the refusal, the failure, or the send's outcome; empty when none
    std::vector<std::pair<std::string, std::string>> refused; // feature name, reason
    std::optional<consolelink::ConsoleIdentity> console;      // ports: the console as read
    std::optional<report::Comparison> changes;                // what taking the features changes
};

// apply: the source, the features taken and one object per file or port.
QJsonObject applyDocument(const std::string& source, const std::vector<std::string>& features, bool dryRun,
                          const std::vector<ApplyResult>& results);

// Writes the document with its format on stdout, in UTF-8.
void print(QJsonObject document);

// ports: every port with its device path and the name the port list shows.
QJsonObject portsDocument(const std::vector<std::string>& paths);

} // namespace json
