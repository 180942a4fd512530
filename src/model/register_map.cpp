/*
 * Answers questions about the register map by scanning the whole table on every call: which rows
 * hold a register, whether a feature identifies one console, and a reader's text for a register.
 */
#include "model/register_map.h"

#include <iterator>

namespace model {

std::vector<const RegisterRange*> rangesOf(int n)
{
    std::vector<const RegisterRange*> rows;
    for (const RegisterRange& range : registerMap)
        if (n >= range.first && n <= range.last)
            rows.push_back(&range);
    return rows;
}

bool consoleSpecific(Feature feature)
{
    for (const RegisterRange& range : registerMap)
        if ((range.owner == feature || range.alsoWrittenBy == feature) && range.scope == Scope::ThisConsole)
            return true;
    return false;
}

std::string registerMeaning(int n)
{
    std::string text;
    for (const RegisterRange* range : rangesOf(n)) {
        // The separator only appears for a register that several rows share bit by bit.
        text += text.empty() ? "" : "; ";
        if (range->owner != Feature::None)
            text += std::string(featureName(range->owner)) + ": ";
        // Example: n = 0x01A lies in 0x018-0x01F, so it gives "Lautsprecher: …, Register 3 von 8".
        text += range->meaning;
        // Within a range of like registers the position says which one it is.
        if (range->owner != Feature::None && range->last > range->first)
            text += ", Register " + std::to_string(n - range->first + 1) + " von "
                    + std::to_string(range->last - range->first + 1);
    }
    return text;
}

const char* featureName(Feature feature)
{
    const auto n = static_cast<size_t>(feature);
    // A value past the table gives "" instead of reading beyond it.
    return n < std::size(featureNames) ? featureNames[n].name : "";
}

} // namespace model
