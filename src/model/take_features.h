#pragma once
// Taking chosen features from one configuration into another ("Einstellungen
// übernehmen", zarvo-cli apply): exactly the registers and bits that the
// register map gives those features come from the source; everything else,
// the other bits of a register shared with another feature included, stays the
// target's. A register the map gives two features (the one that owns it and
// one that also writes it) moves with either.

#include "model/register.h"
#include "model/register_map.h"

#include <string>
#include <vector>

namespace model {

// Why a feature cannot be taken from the source into the target.
enum class TakeRefusal {
    None,
    OtherModel,         // source and target are for different models
    SourceWithoutBoard, // the feature has registers of the switching-matrix board
    TargetWithoutBoard,
    SourceWithoutFms, // the feature has registers of the FMS option
    TargetWithoutFms,
};

// The option blocks the feature's registers lie in.
bool needsBoard(Feature feature);
bool needsFms(Feature feature);

TakeRefusal refusalFor(Feature feature, const Register& source, const Register& target);
// German, a few words: "Ziel ohne Koppelfeldplatine", "Quelle für 8a, Ziel für 4a".
std::string refusalText(TakeRefusal refusal, const Register& source, const Register& target);

struct RefusedFeature {
    Feature feature;
    TakeRefusal why;
};

struct Taken {
    // The target with the features taken from the source; when one of them is
    // refused, the target as it was (nothing is taken by halves).
    Register image;
    std::vector<RefusedFeature> refused; // in the order asked for
    bool ok() const { return refused.empty(); }
};

// Flags, version text, file path and changed flag stay the target's.
Taken takeFeatures(const Register& source, const Register& target, const std::vector<Feature>& features);

// Whether the two hold the same registers where it counts: every register of
// the blocks both declare, compared without regard to case ("1f" is "1F").
bool sameRegisters(const Register& a, const Register& b);

} // namespace model
