/*
 * Compares two register images in three layers: the option flags, the raw register texts and, only
 * when one of those differs, the settings decoded by the editors. differences turns a Comparison
 * into report lines in the order settings, options, registers, and differenceText joins them or
 * returns a fixed no-difference line.
 */
#include "report/compare.h"

#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"
#include "report/decoded.h"

namespace report {

namespace {

std::string yesNo(bool value)
{
    return value ? "ja" : "nein";
}

std::string optionName(Option option)
{
    return option == Option::Board ? "Koppelfeldplatine" : "Option FMS";
}

} // namespace

Comparison compare(const model::Register& before, const model::Register& after)
{
    Comparison out;
    if (before.board != after.board)
        out.options.push_back({Option::Board, before.board, after.board});
    if (before.fms != after.fms)
        out.options.push_back({Option::Fms, before.fms, after.fms});
    // A block counts only when its option is set on both sides, so a register held by just one
    // image shows up as an option change instead.
    for (int n : model::registerNumbers(before.board && after.board, before.fms && after.fms))
        if (model::toUpper(before.reg(n)) != model::toUpper(after.reg(n)))
            out.registers.push_back({n, before.reg(n), after.reg(n)});
    // Decoding opens every editor twice, so it runs only when options or registers differ; for
    // equal images settings stays empty.
    if (!out.equal())
        out.settings = settingChanges(decode(before), decode(after));
    return out;
}

std::vector<std::string> differences(const model::Register& before, const model::Register& after, Meanings meanings)
{
    return differences(compare(before, after), meanings);
}

std::vector<std::string> differences(const Comparison& comparison, Meanings meanings)
{
    std::vector<std::string> out;
    for (const Change& change : comparison.settings)
        out.push_back(changeText(change));
    for (const OptionChange& option : comparison.options)
        out.push_back(optionName(option.option) + " " + yesNo(option.before) + " " + yesNo(option.after));
    for (const RegisterChange& reg : comparison.registers)
        out.push_back("R" + model::hexText(reg.address, 3) + " " + reg.before + " " + reg.after
                      + (meanings == Meanings::Named ? "  " + model::registerMeaning(reg.address) : ""));
    return out;
}

std::string differenceText(const model::Register& before, const model::Register& after)
{
    const std::vector<std::string> lines = differences(before, after);
    // Empty only when no option and no compared register differs, since settings is filled only in
    // that case.
    if (lines.empty())
        return "Keine Abweichung.\n";
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

} // namespace report
