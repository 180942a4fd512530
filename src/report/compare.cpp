#include "report/compare.h"

#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"
#include "report/decoded.h"
#include "report/text.h"

namespace report {

namespace {

std::string yesNo(bool value)
{
    return value ? "ja" : "nein";
}

// "R024 5C 01" and the options: what differs, by address.
std::vector<std::string> registerDifferences(const model::Register& a, const model::Register& b, Meanings meanings)
{
    std::vector<std::string> out;
    if (a.board != b.board)
        out.push_back("Koppelfeldplatine " + yesNo(a.board) + " " + yesNo(b.board));
    if (a.fms != b.fms)
        out.push_back("Option FMS " + yesNo(a.fms) + " " + yesNo(b.fms));
    // Only the registers both images hold.
    for (int n : model::registerNumbers(a.board && b.board, a.fms && b.fms))
        if (model::toUpper(a.reg(n)) != model::toUpper(b.reg(n)))
            out.push_back("R" + model::hexText(n, 3) + " " + a.reg(n) + " " + b.reg(n)
                          + (meanings == Meanings::Named ? "  " + model::registerMeaning(n) : ""));
    return out;
}

} // namespace

std::vector<std::string> differences(const model::Register& before, const model::Register& after, Meanings meanings)
{
    std::vector<std::string> registers = registerDifferences(before, after, meanings);
    if (registers.empty())
        return {};
    std::vector<std::string> out = changes(decode(before), decode(after));
    out.insert(out.end(), registers.begin(), registers.end());
    return out;
}

std::string differenceText(const model::Register& before, const model::Register& after)
{
    const std::vector<std::string> lines = differences(before, after);
    if (lines.empty())
        return "Keine Abweichung.\n";
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

} // namespace report
