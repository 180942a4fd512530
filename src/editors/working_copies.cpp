/*
 * Keeps each edited register either as its text or as a bit string and converts between them only
 * when the other form is asked for. The asBits flag says which form is current: a bit edit makes
 * the bit string current, and a later text access converts it back. write stores whichever form
 * was touched last. Conversion notices go to tell_ as they arise.
 */
#include "editors/working_copies.h"

#include "model/codecs.h"
#include "model/register.h"

namespace editors {

WorkingCopies::Copy& WorkingCopies::copy(int reg)
{
    auto it = copies_.find(reg);
    if (it == copies_.end())
        it = copies_.emplace(reg, Copy{image_.reg(reg), {}, false}).first;
    return it->second;
}

std::string WorkingCopies::told(model::Noticed<std::string> converted)
{
    if (tell_)
        for (const model::Notice& notice : converted.notices)
            tell_(notice);
    return std::move(converted.value);
}

std::string& WorkingCopies::text(int reg)
{
    Copy& c = copy(reg);
    if (c.asBits) { // a field went through the bits already: the text follows them
        c.text = told(model::str8bit2regHex(c.bits));
        c.asBits = false;
    }
    return c.text;
}

std::string& WorkingCopies::bits(int reg)
{
    Copy& c = copy(reg);
    if (!c.asBits) {
        c.bits = told(model::regHex2str8bit(c.text));
        c.asBits = true;
    }
    return c.bits;
}

int WorkingCopies::value(int reg)
{
    return model::hexToInt(text(reg));
}

void WorkingCopies::setValue(int reg, int value)
{
    Copy& c = copy(reg);
    c.text = model::regText(value);
    c.asBits = false;
}

bool WorkingCopies::write(int reg)
{
    // The bits are converted for the comparison only; asBits stays set, so later bit edits keep
    // working on the bit string.
    const std::string text = copy(reg).asBits ? told(model::str8bit2regHex(copy(reg).bits)) : copy(reg).text;
    if (image_.reg(reg) == text)
        return false;
    image_.setReg(reg, text);
    return true;
}

} // namespace editors
