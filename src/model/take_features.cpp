/*
 * Copies chosen features from one register image into a copy of another. takeFeatures first asks
 * refusalFor about each feature, and a single refusal returns the target unchanged with every
 * refusal listed. Otherwise bitsOf gathers, per register, the bits of every row a chosen feature
 * owns or also writes, and each register is copied whole or merged bit by bit.
 */
#include "model/take_features.h"

#include "model/codecs.h"

#include <algorithm>
#include <map>

namespace model {

namespace {

// Only a range's first register is tested; in the table no range crosses a block border.
bool hasRegisterIn(Feature feature, const Block& block)
{
    for (const RegisterRange& range : registerMap)
        if ((range.owner == feature || range.alsoWrittenBy == feature) && block.contains(range.first))
            return true;
    return false;
}

// Register -> the bits the features own in it.
std::map<int, unsigned> bitsOf(const std::vector<Feature>& features)
{
    std::map<int, unsigned> bits;
    for (const RegisterRange& range : registerMap) {
        const bool taken = std::any_of(features.begin(), features.end(), [&](Feature f) {
            // Without the None check, asking for None would match the unused rows and every row
            // whose alsoWrittenBy is None.
            return f != Feature::None && (range.owner == f || range.alsoWrittenBy == f);
        });
        if (taken)
            for (int n = range.first; n <= range.last; ++n)
                bits[n] |= range.bits;
    }
    return bits;
}

} // namespace

bool needsBoard(Feature feature)
{
    return hasRegisterIn(feature, boardBlock);
}

bool needsFms(Feature feature)
{
    return hasRegisterIn(feature, fmsBlock);
}

TakeRefusal refusalFor(Feature feature, const Register& source, const Register& target)
{
    // Variants are compared by address; variantOf returns one of the two constants.
    if (&source.variant() != &target.variant())
        return TakeRefusal::OtherModel;
    // Only the first failing check is reported: model, then board, then FMS, each source before
    // target.
    if (needsBoard(feature) && !source.board)
        return TakeRefusal::SourceWithoutBoard;
    if (needsBoard(feature) && !target.board)
        return TakeRefusal::TargetWithoutBoard;
    if (needsFms(feature) && !source.fms)
        return TakeRefusal::SourceWithoutFms;
    if (needsFms(feature) && !target.fms)
        return TakeRefusal::TargetWithoutFms;
    return TakeRefusal::None;
}

std::string refusalText(TakeRefusal refusal, const Register& source, const Register& target)
{
    switch (refusal) {
    case TakeRefusal::None:
        return {};
    case TakeRefusal::OtherModel:
        return std::string("Quelle für ") + source.variant().name + ", Ziel für " + target.variant().name;
    case TakeRefusal::SourceWithoutBoard:
        return "Quelle ohne Koppelfeldplatine";
    case TakeRefusal::TargetWithoutBoard:
        return "Ziel ohne Koppelfeldplatine";
    case TakeRefusal::SourceWithoutFms:
        return "Quelle ohne Option FMS";
    case TakeRefusal::TargetWithoutFms:
        return "Ziel ohne Option FMS";
    }
    return {};
}

Taken takeFeatures(const Register& source, const Register& target, const std::vector<Feature>& features)
{
    Taken taken{target, {}};
    for (Feature feature : features)
        if (const TakeRefusal why = refusalFor(feature, source, target); why != TakeRefusal::None)
            taken.refused.push_back({feature, why});
    if (!taken.ok())
        return taken;
    for (const auto& [n, bits] : bitsOf(features)) {
        const std::string& from = source.reg(n);
        // The whole text is copied only when the chosen features own all eight bits.
        if (bits == allBits) {
            // The text as the source holds it: an editor may compare texts, not values.
            taken.image.setReg(n, from);
            continue;
        }
        // Bits of a register shared with another feature: the source's where the
        // features own them, the target's elsewhere. Read as the editors read a
        // register text (a character that is no digit counts 0).
        const unsigned had = static_cast<unsigned>(hexToInt(target.reg(n))) & 0xFFu;
        const unsigned value = static_cast<unsigned>(hexToInt(from)) & 0xFFu;
        // The register is written only when owned bits differ, so an untouched register keeps its
        // text. Example: target 0x12, source 0x01, bits 0x03 gives 0x10 | 0x01 = 0x11.
        if ((had & bits) != (value & bits))
            taken.image.setReg(n, regText(static_cast<int>((had & ~bits) | (value & bits))));
    }
    return taken;
}

bool sameRegisters(const Register& a, const Register& b)
{
    // Blocks count only when both images declare them.
    for (int n : registerNumbers(a.board && b.board, a.fms && b.fms))
        if (toUpper(a.reg(n)) != toUpper(b.reg(n)))
            return false;
    return true;
}

} // namespace model
