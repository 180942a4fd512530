#pragma once
// The two files of a history entry as they are named and written: the
// configuration file's name tells time, transfer and model; the description
// beside it holds one "Schlüssel: Wert" line per fact, for a person to read too.

#include "model/history.h"

#include <optional>
#include <string>

namespace model::detail {

inline const char* const configSuffix = configFileSuffix;
inline const char* const descriptionSuffix = ".txt";

// "gelesen", "gesendet", "gesendet-abgebrochen": the transfer in a file name.
const char* nameWord(Transfer transfer);

// time: "2026-12-13 14:03:27 +01:00".
std::string descriptionText(const HistoryRecord& record, const std::string& time);
// The fields of a description into the record; fields it lacks keep their value.
void describe(const std::string& text, HistoryRecord& record);

// What a name says: "2026-12-13_14-03-27_gelesen_8a_2.rkx4a8a".
struct ParsedName {
    std::string stem;  // the name without ".rkx4a8a"
    std::string stamp; // "2026-12-13_14-03-27"
    int number = 1;    // 1, or the number that kept the name unique
    HistoryRecord record;
};
std::optional<ParsedName> parseName(const std::string& name);

// "2026-12-13_14-03-27" as "13.12.2026 14:03:27".
std::string displayTime(const std::string& stamp);

// "2026-12-13_14-03-27" as "2026-12-13T14:03:27", followed by the offset from UTC
// ("+01:00") of a description's time when that is the same local time.
std::string isoTime(const std::string& stamp, const std::string& description = {});

} // namespace model::detail
