#pragma once
// The features one configuration can take from another ("Einstellungen
// übernehmen", zarvo-cli apply): every window of the catalogue that edits
// registers, in the order of the tree, with the feature its editor names and
// the caption it is known by. Taken from the editors themselves, never restated.

#include "editors/catalog.h"
#include "model/register_map.h"

#include <string>
#include <vector>

namespace editors {

struct FeatureEntry {
    const Entry* entry;     // its row of the catalogue: class name, group item, option
    model::Feature feature; // whose registers its editor edits
    std::string caption;    // the tree entry's text; a window opened from another one: its title
    std::string treePath;   // where it is found: "Busy-Leitung › Aktivierung", "Lautsprecher › Muting"
    bool nested() const { return !entry->inTree(); }
    const char* name() const { return entry->className; }
};

// In tree order, a window opened from another one right after that one.
const std::vector<FeatureEntry>& features();

// By class name ("Kreisauswahl", "kreisauswahl"): without regard to case; nullptr when none.
const FeatureEntry* findByName(const std::string& name);

// The entry of the feature; nullptr for one no window edits.
const FeatureEntry* entryOf(model::Feature feature);

// The word for every feature but those that identify one console.
inline const char* const allFeatures = "all";

// What a list of names asks for ("Kreisauswahl", "lautsprecher", "all"), in
// tree order and each once. "all" leaves out the features that identify one
// console (model::consoleSpecific): those are taken only when they are named.
struct Selection {
    std::vector<const FeatureEntry*> chosen;
    std::vector<bool> named;          // per chosen feature: named itself, not only by "all"
    std::vector<std::string> unknown; // the names that are none, as given
    std::vector<model::Feature> featureList() const;
    // What is taken from the source into the target: a feature named itself
    // always (so that it is refused when it cannot be taken), one that only
    // "all" asks for when both have the option block it needs.
    std::vector<model::Feature> featuresFor(const model::Register& source, const model::Register& target) const;
};
Selection selectByNames(const std::vector<std::string>& names);

} // namespace editors
