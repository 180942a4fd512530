// A history entry as the history folder may hold it (the folder is the user's):
// its file name through parseName, its description through describe and
// isoTime. A name that parses names the same entry when written again as the
// program names entries; a record described from any text, written as a
// description and read back, is the same record; isoTime gives a stamp's time
// with an offset only when the description's time is a well-formed one.
// The input: the file name up to the first line feed, then the description.

#include "fuzz_check.h"

#include "model/history.h"
#include "model/history_format.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

using model::HistoryRecord;
namespace detail = model::detail;

// What the program would name this entry (history.cpp: keepEntry, reserveStem).
std::string nameOf(const detail::ParsedName& parsed)
{
    std::string name = parsed.stamp + "_" + detail::nameWord(parsed.record.transfer);
    if (parsed.record.model8a)
        name += *parsed.record.model8a ? "_8a" : "_4a";
    if (parsed.number != 1)
        name += "_" + std::to_string(parsed.number);
    return name + detail::configSuffix;
}

// The fields a description holds; brokenAt counts only for a broken send.
bool sameDescribed(const HistoryRecord& a, const HistoryRecord& b)
{
    return a.transfer == b.transfer && model::transferText(a) == model::transferText(b) && a.model8a == b.model8a
           && a.board == b.board && a.fms == b.fms && a.versionText == b.versionText && a.port == b.port;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

void checkName(const std::string& name, const std::optional<detail::ParsedName>& parsed)
{
    if (!parsed)
        return;
    FUZZ_CHECK(parsed->stem + detail::configSuffix == name);
    FUZZ_CHECK(parsed->stamp == name.substr(0, 19));
    FUZZ_CHECK(parsed->number >= 0);
    FUZZ_CHECK(detail::displayTime(parsed->stamp).size() == 19);
    const std::optional<detail::ParsedName> again = detail::parseName(nameOf(*parsed));
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->stamp == parsed->stamp && again->number == parsed->number && again->record == parsed->record);
}

void checkIsoTime(const std::string& stamp, const std::string& description)
{
    const std::string plain = detail::isoTime(stamp);
    FUZZ_CHECK(plain.size() == 19 && plain[10] == 'T' && plain.compare(0, 10, stamp, 0, 10) == 0);
    const std::string iso = detail::isoTime(stamp, description);
    FUZZ_CHECK(iso.compare(0, plain.size(), plain) == 0);
    FUZZ_CHECK(iso.size() == plain.size()
               || (iso.size() == 25 && (iso[19] == '+' || iso[19] == '-') && isDigit(iso[20]) && isDigit(iso[21])
                   && iso[22] == ':' && isDigit(iso[23]) && isDigit(iso[24])));
    // The time the program writes into a description gives its offset back.
    const std::string time = stamp.substr(0, 10) + " " + plain.substr(11) + " -03:30";
    FUZZ_CHECK(detail::isoTime(stamp, detail::descriptionText(HistoryRecord(), time)) == plain + "-03:30");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    const size_t lineEnd = bytes.find('\n');
    const std::string name = bytes.substr(0, lineEnd);
    const std::string description = lineEnd == std::string::npos ? std::string() : bytes.substr(lineEnd + 1);

    const std::optional<detail::ParsedName> parsed = detail::parseName(name);
    checkName(name, parsed);

    // As the listing does: the name's record, then what the description says.
    HistoryRecord record = parsed ? parsed->record : HistoryRecord();
    detail::describe(description, record);
    FUZZ_CHECK(record.brokenAt >= -1 && record.brokenAt <= 0xFFF);
    HistoryRecord reread;
    detail::describe(detail::descriptionText(record, "2026-12-13 14:03:27 +01:00"), reread);
    FUZZ_CHECK(sameDescribed(reread, record));

    checkIsoTime(parsed ? parsed->stamp : std::string("2026-12-13_14-03-27"), description);
    return 0;
}
