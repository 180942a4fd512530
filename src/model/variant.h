#pragma once
// The two models of the console, described once: what each is called, how many
// circuits it has, which optional blocks it can have and how it names itself
// when a transfer opens. The register image keeps its model flag (the file
// format and the main window's question need it); code that asks "how many
// circuits", "can it have a board" or "what is it called" asks the variant.

#include <array>
#include <optional>
#include <string_view>

namespace model {

class Register;

// Circuits of the larger model: the width of every per-circuit table.
inline constexpr int maxCircuits = 8;

struct Variant {
    const char* name;        // "4a", "8a": history names, --model, take_features
    const char* displayName; // "Zarvo BOS 8a"
    int circuits;            // 4 or 8
    bool canHaveBoard;       // the switching-matrix board (registers 100-19F)
    bool canHaveFms;         // the FMS option (registers 200-2FF)
    bool model8a;            // the image's flag for this variant
    // What the console's answer to the opening command contains, in the order the read tests them.
    std::array<const char*, 3> identification;
    // Where the keyboards differ: only the 4a has the "S" key; the 8a has the
    // loudspeaker indicator that can be inverted; the 4a's call keys sit as
    // "Ruf 2", "Ruf 1".
    bool sKey;
    bool loudspeakerIndicator;
    bool callKeysSwapped;

    bool hasCircuit(int circuit) const { return circuit >= 1 && circuit <= circuits; }
};

inline constexpr Variant bos4a{.name = "4a",
                               .displayName = "Zarvo BOS 4a",
                               .circuits = 4,
                               .canHaveBoard = false,
                               .canHaveFms = true,
                               .model8a = false,
                               .identification = {"KRTX4", "KX4", "kx4"},
                               .sKey = true,
                               .loudspeakerIndicator = false,
                               .callKeysSwapped = true};
inline constexpr Variant bos8a{.name = "8a",
                               .displayName = "Zarvo BOS 8a",
                               .circuits = 8,
                               .canHaveBoard = true,
                               .canHaveFms = true,
                               .model8a = true,
                               .identification = {"KRTX8", "KX8", "kx8"},
                               .sKey = false,
                               .loudspeakerIndicator = true,
                               .callKeysSwapped = false};

// In the order the read tests their identification texts: an 8a first.
inline constexpr std::array<const Variant*, 2> variants{&bos8a, &bos4a};

constexpr const Variant& variantOf(bool model8a)
{
    return model8a ? bos8a : bos4a;
}

// The variant a flag names that may be unknown (a file sent without its model); nullptr then.
constexpr const Variant* knownVariant(std::optional<bool> model8a)
{
    return model8a ? &variantOf(*model8a) : nullptr;
}

// The model an image is for as far as known: an image with the switching-matrix
// board is for the variant that can have one, whatever else it says.
constexpr std::optional<bool> modelForBoard(bool board, std::optional<bool> model8a)
{
    if (board)
        for (const Variant* variant : variants)
            if (variant->canHaveBoard)
                return variant->model8a;
    return model8a;
}

// The variant of this name ("4a", "8a"), or nullptr.
constexpr const Variant* variantNamed(std::string_view name)
{
    for (const Variant* variant : variants)
        if (name == variant->name)
            return variant;
    return nullptr;
}

// What the code relies on: every per-circuit table is wide enough, and the
// image's flag and the name each lead back to the same variant.
static_assert([] {
    for (const Variant* variant : variants)
        if (variant->circuits > maxCircuits || &variantOf(variant->model8a) != variant
            || variantNamed(variant->name) != variant)
            return false;
    return true;
}());

} // namespace model
