/*
 * Builds, once, the table of features that one configuration can take from another, and looks
 * entries up in it. build() walks the catalogue and constructs each window-opening entry against a
 * scratch register and an empty main window. It keeps those windows that are Editors with a
 * feature. Nested windows take their tree path from the last tree entry before them. features()
 * keeps the table in a function-local static, and every lookup returns pointers into that one
 * vector. Selection turns a chosen set into a feature list, optionally filtered by source and
 * target images.
 */
#include "editors/features.h"

#include "editors/editor.h"
#include "model/codecs.h"
#include "model/register.h"
#include "model/take_features.h"
#include "ui/window.h"

#include <memory>

namespace editors {

namespace {

const char* const separator = " › ";

std::vector<FeatureEntry> build()
{
    std::vector<FeatureEntry> out;
    // The editors are only constructed, never shown: that names their feature and title.
    model::Register scratch;
    ui::Window mainWindow("", 0, 0);
    std::string opener; // the tree path of the last entry in the tree
    for (const Entry& entry : catalog()) {
        if (!entry.opensWindow())
            continue;
        std::unique_ptr<ui::Window> window = entry.make(scratch, mainWindow);
        const auto* editor = dynamic_cast<const Editor*>(window.get());
        // opener is updated before the Editor check. That way a tree entry that is itself skipped
        // still serves as the parent path of the nested windows that follow it.
        if (entry.inTree())
            opener = entry.group ? std::string(entry.group) + separator + entry.caption : std::string(entry.caption);
        if (!editor || entry.feature == model::Feature::None)
            continue; // the single register: any register by number
        // A tree entry keeps its catalogue caption and path. A nested window uses its editor's
        // title, and its path is the opener plus that title, so "Lautsprecher" followed by a
        // window titled "Muting" gives "Lautsprecher › Muting".
        const std::string caption = entry.inTree() ? std::string(entry.caption) : editor->title();
        out.push_back({&entry, entry.feature, caption, entry.inTree() ? opener : opener + separator + caption});
    }
    return out;
}

} // namespace

const std::vector<FeatureEntry>& features()
{
    // Built on the first call only. Later calls return the same vector, so the FeatureEntry
    // pointers handed out keep pointing at it.
    static const std::vector<FeatureEntry> table = build();
    return table;
}

const FeatureEntry* findByName(const std::string& name)
{
    for (const FeatureEntry& f : features())
        if (model::toUpper(f.name()) == model::toUpper(name))
            return &f;
    return nullptr;
}

const FeatureEntry* entryOf(model::Feature feature)
{
    for (const FeatureEntry& f : features())
        if (f.feature == feature)
            return &f;
    return nullptr;
}

std::vector<model::Feature> Selection::featureList() const
{
    std::vector<model::Feature> out;
    for (const FeatureEntry* f : chosen)
        out.push_back(f->feature);
    return out;
}

std::vector<model::Feature> Selection::featuresFor(const model::Register& source, const model::Register& target) const
{
    std::vector<model::Feature> out;
    for (size_t i = 0; i < chosen.size(); ++i) {
        const model::TakeRefusal why = model::refusalFor(chosen[i]->feature, source, target);
        // A feature named itself is kept even when refused, so its refusal can be reported later.
        // One picked only by "all" is kept when there is no refusal or the refusal is only
        // OtherModel.
        if (named[i] || why == model::TakeRefusal::None || why == model::TakeRefusal::OtherModel)
            out.push_back(chosen[i]->feature);
    }
    return out;
}

Selection selectByNames(const std::vector<std::string>& names)
{
    Selection selection;
    std::vector<bool> wanted(features().size(), false), named(features().size(), false);
    for (const std::string& name : names) {
        if (model::toUpper(name) == model::toUpper(allFeatures)) {
            for (size_t i = 0; i < features().size(); ++i)
                wanted[i] = wanted[i] || !model::consoleSpecific(features()[i].feature);
        } else if (const FeatureEntry* f = findByName(name)) {
            // The pointer difference gives the index because findByName returns a pointer into
            // this same cached vector.
            const auto i = static_cast<size_t>(f - features().data());
            wanted[i] = named[i] = true;
        } else {
            selection.unknown.push_back(name);
        }
    }
    // Collecting through the flag vectors gives tree order and drops duplicates. For example,
    // "all" plus "Kreisauswahl" yields Kreisauswahl once, marked named.
    for (size_t i = 0; i < features().size(); ++i) {
        if (wanted[i]) {
            selection.chosen.push_back(&features()[i]);
            selection.named.push_back(named[i]);
        }
    }
    return selection;
}

} // namespace editors
