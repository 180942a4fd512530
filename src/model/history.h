#pragma once
// The history: every configuration read from or sent to a console, kept by
// itself in a folder of its own, one entry per transfer. An entry is an
// ordinary configuration file named by date, time, transfer and model
// ("2026-12-13_14-03-27_gelesen_8a.rkx4a8a") and a small text file beside it
// with what the file format cannot hold ("....txt": time with its offset,
// options, version text, port, where a send broke off). The names sort by
// time, so the folder needs no index that could break or go stale; the text
// file is written first and the configuration file last, so a listed entry
// is complete. Nothing is ever overwritten or deleted.

#include "model/variant.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace model {

class Register;

enum class Transfer { Read, Sent, SendBroken };

// How a send was checked by reading back what it wrote. Unknown: an entry of
// a version that did not say.
enum class Check { Unknown, NotChecked, Passed, Differences, Broken };

struct HistoryRecord {
    Transfer transfer = Transfer::Read;
    // SendBroken: the register whose command may not have reached the console;
    // -1 when every register was written and only the closing command failed.
    int brokenAt = -1;
    std::optional<bool> model8a; // unknown for a file sent from the command line without --model
    bool board = false;
    bool fms = false;
    std::string versionText; // the console's, as read; empty when this run did not read it
    std::string port;
    // Sends: only the registers that differed from what the console held (their numbers), or all.
    bool changesOnly = false;
    std::vector<int> changed{};
    Check check = Check::Unknown;
    int differences = 0; // Check::Differences: how many registers read back otherwise
    bool operator==(const HistoryRecord&) const = default;

    // The variant model8a names; nullptr when unknown.
    const Variant* variant() const { return knownVariant(model8a); }
};

struct HistoryEntry {
    std::string path; // the configuration file
    std::string time; // "13.12.2026 14:03:27", local time of the transfer
    // The same in ISO 8601 with the offset from UTC the description gives:
    // "2026-12-13T14:03:27+01:00"; without its description, local time alone.
    std::string isoTime;
    HistoryRecord record;
};

// The folder's name below the per-user application data folder.
inline const char* const historyFolderName = "verlauf";
// The application name both programs give Qt, so that they share one data folder.
inline const char* const programDataName = "zarvo";

// The per-user application data folder's "verlauf"; empty when the platform has none.
std::string defaultHistoryFolder();

// A folder or file as messages name it, written as the platform writes paths.
std::string nativePath(const std::string& path);

// "13.12.2026 14:03:27", in local time, as entries show their time.
std::string entryTime(std::chrono::system_clock::time_point when);

// What a transfer was: "gelesen", "gesendet, geprüft", "gesendet (Änderungen), geprüft",
// "gesendet, Prüfung: 2 Abweichungen", "gesendet, nicht geprüft", "gesendet, abgebrochen bei Register 05A".
std::string transferText(const HistoryRecord& record);
// "geprüft", "Prüfung: 2 Abweichungen", ...; empty when not known.
std::string checkText(const HistoryRecord& record);
// "8a, Koppelfeldplatine, Option FMS", "4a", "Modell unbekannt, Option FMS".
std::string modelText(const HistoryRecord& record);
// The version text on one line, "—" when unknown: the console's own first line
// (what follows it repeats the options), or all its lines joined by ", ".
std::string versionLine(const HistoryRecord& record, bool allLines = false);

// How keeping an entry ended: what failed, on which file, and the system's reason.
struct KeepOutcome {
    enum class Failure {
        None,
        NoFolder,       // no folder given
        FolderNotMade,  // the folder is missing and cannot be created
        FileNotCreated, // `file` cannot be created
        FileNotWritten, // `file` cannot be written in full (disk full?)
        FileNotSaved,   // `file` cannot be put in place
        NoFreeName,     // every numbered name of that second is taken
    };
    Failure failure = Failure::None;
    std::string path{};   // the configuration file written
    std::string file{};   // the file that failed, as the platform writes paths
    std::string reason{}; // the system's words for why
    bool ok() const { return failure == Failure::None; }
    // German, for the user: what failed and why; empty on success.
    std::string text() const;
};

// Creates the folder when it is missing; false when it cannot be.
bool makeHistoryFolder(const std::string& folder);

// Writes the image as a new entry; the name comes from `when` in local time,
// with "_2", "_3", ... when an entry of that second exists already.
KeepOutcome keepEntry(const std::string& folder, const Register& image, const HistoryRecord& record,
                      std::chrono::system_clock::time_point when);

// The name ending of every configuration file.
inline const char* const configFileSuffix = ".rkx4a8a";

// A new configuration file in the folder for BASE: "BASE.rkx4a8a", or with
// "_2", "_3", ... when that exists, created empty and exclusively as keepEntry
// takes its names (two programs never get the same one); the outcome's path, or
// what failed when the folder refuses.
KeepOutcome reserveConfigFile(const std::string& folder, const std::string& base);

// The entries of the folder, newest first; files of other names are no entries.
// An entry whose description is missing is described from its name and header.
std::vector<HistoryEntry> listHistory(const std::string& folder);

// The entry whose configuration file this is (the same file, however the path
// is written); nullopt for any other file. What the file format cannot say, its
// description does: the model above all.
std::optional<HistoryEntry> entryOf(const std::string& path);

// The model a configuration file read into the image is for, as far as it is
// known: its history entry's description names it, the switching-matrix board
// means 8a; nullopt otherwise (the file format does not say).
std::optional<bool> modelOfFile(const std::string& path, const Register& image);

// Whether the path lies in the folder (both as they are on disk), where the
// programs never write over a file.
bool inFolder(const std::string& path, const std::string& folder);

// The entry as an image of its own: registers, options and model (8a when the
// entry does not know it). Quiet; false when its file cannot be read.
bool readEntry(const HistoryEntry& entry, Register& image);

} // namespace model
