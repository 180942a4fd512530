// Taking features from one configuration into another, over every feature of
// the catalogue and seeded random images of every model and option: the result
// differs from the target only in the registers and bits the map gives that
// feature, and the feature's own editor, opened on the result, shows exactly
// what it shows on the source. The settings that identify one console are taken
// only when named; models and option blocks that do not allow a feature refuse
// it, and then nothing is taken.

#include "editors/editor.h"
#include "editors/features.h"
#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"
#include "model/take_features.h"
#include "report/headless_host.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace {

using model::Feature;

std::string hex(int n)
{
    // Formats a register number for the failure messages below, passing a width of three to
    // model::hexText.
    return model::hexText(n, 3);
}

// Register -> the bits the map gives the feature (as owner or as second writer).
std::map<int, unsigned> givenTo(Feature feature)
{
    // Bits are ORed per register, so a register covered by several ranges of the feature collects
    // the union of their bits; registers the feature has no range in are absent from the map.
    std::map<int, unsigned> given;
    for (const model::RegisterRange& range : model::registerMap)
        if (range.owner == feature || range.alsoWrittenBy == feature)
            for (int n = range.first; n <= range.last; ++n)
                given[n] |= range.bits;
    return given;
}

unsigned valueOf(const std::string& text)
{
    // Only the low eight bits count, as a register holds two hexadecimal digits; comparing values
    // rather than text makes "ab" and "AB" equal.
    return static_cast<unsigned>(model::hexToInt(text)) & 0xFFu;
}

// Two hexadecimal digits in every register of the three blocks, some in lower
// case; "00" everywhere when quiet, so that registers an editor compares with
// each other are equal (the TETRA editor shows its second box then).
model::Register randomImage(std::mt19937& random, bool model8a, bool board, bool fms, bool quiet = false)
{
    model::Register image;
    image.model8a = model8a;
    image.board = board;
    image.fms = fms;
    const char* digits = "0123456789ABCDEFabcdef";
    for (int n : model::registerNumbers(true, true))
        image.setReg(n, quiet ? std::string("00") : std::string{digits[random() % 22], digits[random() % 22]});
    return image;
}

struct Options {
    bool model8a, board, fms;
};
// The six combinations the tests run. In this table a board is set only together with model8a.
constexpr Options everyConsole[] = {
    {false, false, false}, {false, false, true}, {true, false, false},
    {true, true, false},   {true, false, true},  {true, true, true},
};

bool allows(const Options& o, Feature feature)
{
    // A feature is allowed unless it needs the board or the FMS option and this combination lacks
    // it.
    return (o.board || !model::needsBoard(feature)) && (o.fms || !model::needsFms(feature));
}

// Every control of the editor as shown, page by page, one line each.
std::vector<std::string> shownStates(const editors::FeatureEntry& feature, const model::Register& image)
{
    report::HeadlessHost host;
    ui::Window mainWindow("", 0, 0);
    mainWindow.attach(host);
    // The editor gets a copy, so whatever it does to its image leaves the caller's image as it
    // was.
    model::Register copy = image;
    std::unique_ptr<ui::Window> window = feature.entry->make(copy, mainWindow);
    auto* editor = dynamic_cast<editors::Editor*>(window.get());
    if (!editor)
        return {"not an editor"};
    host.runModal(*editor);
    ui::Control* pages = editor->pageList();
    // An editor without a page list counts as a single page 0.
    const int count = pages ? static_cast<int>(pages->entries.size()) : 1;
    std::vector<std::string> lines;
    for (int page = 0; page < count; ++page) {
        // Pages are switched as the user would, and only when the page is not already selected.
        if (pages && pages->selection != page)
            editor->userSelect(*pages, page);
        for (const ui::Control& c : editor->controls()) {
            std::ostringstream line;
            line << "page " << page << ", control " << c.id << " \"" << c.caption << "\": enabled " << c.enabled
                 << ", visible " << c.visible << ", checked " << c.checked << ", text \"" << c.text << "\", selection "
                 << c.selection << ", position " << c.position;
            lines.push_back(line.str());
        }
    }
    return lines;
}

void expectOnlyTheFeaturesBits(Feature feature, const model::Register& source, const model::Register& target,
                               const model::Register& result)
{
    const std::map<int, unsigned> given = givenTo(feature);
    for (int n : model::registerNumbers(true, true)) {
        auto it = given.find(n);
        const unsigned bits = it == given.end() ? 0u : it->second;
        // Three cases. No bits: the target's text is kept verbatim. All bits: the source's text is
        // taken verbatim. Some bits: the values are mixed, e.g. bits 03 with source 13 and target
        // FF must give low bits 3 and the rest FC.
        if (bits == 0) {
            EXPECT_EQ(result.reg(n), target.reg(n)) << "register " << hex(n) << " is not the feature's";
        } else if (bits == model::allBits) {
            EXPECT_EQ(result.reg(n), source.reg(n)) << "register " << hex(n) << " is the feature's";
        } else {
            EXPECT_EQ(valueOf(result.reg(n)) & bits, valueOf(source.reg(n)) & bits) << "register " << hex(n);
            EXPECT_EQ(valueOf(result.reg(n)) & ~bits, valueOf(target.reg(n)) & ~bits) << "register " << hex(n);
        }
    }
    EXPECT_EQ(result.model8a, target.model8a);
    EXPECT_EQ(result.board, target.board);
    EXPECT_EQ(result.fms, target.fms);
    EXPECT_EQ(result.versionText, target.versionText);
}

TEST(TakeFeatures, EachFeatureTakesItsBitsAndItsEditorShowsTheSource)
{
    // Guards against an empty or shrunken catalogue, which would let the loop below pass without
    // testing anything.
    ASSERT_GE(editors::features().size(), 19u);
    for (const editors::FeatureEntry& feature : editors::features()) {
        SCOPED_TRACE(feature.name());
        for (const Options& o : everyConsole) {
            if (!allows(o, feature.feature))
                continue;
            for (unsigned seed = 0; seed <= 3; ++seed) {
                SCOPED_TRACE((o.model8a ? "8a" : "4a") + std::string(o.board ? " board" : "") + (o.fms ? " fms" : "")
                             + ", seed " + std::to_string(seed));
                // Mixing the feature into the seed gives each feature its own images while keeping
                // every run repeatable.
                std::mt19937 random(seed * 7919 + static_cast<unsigned>(feature.feature));
                // Seed 0 makes the source all "00" so that editors comparing registers with each
                // other show their other state; the target stays random.
                const model::Register source = randomImage(random, o.model8a, o.board, o.fms, seed == 0);
                model::Register target = randomImage(random, o.model8a, o.board, o.fms);
                target.versionText = "Ziel";
                const model::Taken taken = model::takeFeatures(source, target, {feature.feature});
                ASSERT_TRUE(taken.ok());
                expectOnlyTheFeaturesBits(feature.feature, source, target, taken.image);
                // The editor must show the same thing on both images, page by page and control by
                // control, including enabled, visible and checked states.
                const std::vector<std::string> onSource = shownStates(feature, source);
                const std::vector<std::string> onResult = shownStates(feature, taken.image);
                ASSERT_EQ(onSource.size(), onResult.size());
                for (size_t i = 0; i < onSource.size(); ++i)
                    ASSERT_EQ(onResult[i], onSource[i]) << "the editor shows the result otherwise than the source";
            }
        }
    }
}

TEST(TakeFeatures, TheSettingsOfOneConsoleAreTakenOnlyWhenNamed)
{
    // FmsKeys is the only feature marked console-specific.
    for (const editors::FeatureEntry& feature : editors::features())
        EXPECT_EQ(model::consoleSpecific(feature.feature), feature.feature == Feature::FmsKeys) << feature.name();

    std::mt19937 random(42);
    const model::Register source = randomImage(random, true, true, true);
    const model::Register target = randomImage(random, true, true, true);
    const editors::Selection all = editors::selectByNames({"all"});
    // "all" chooses every feature except the single console-specific one.
    EXPECT_EQ(all.chosen.size(), editors::features().size() - 1);
    const model::Taken everything = model::takeFeatures(source, target, all.featureList());
    ASSERT_TRUE(everything.ok());
    // Under "all" the whole FMS block keeps the target's values.
    for (int n = model::fmsBlock.first; n <= model::fmsBlock.last; ++n)
        EXPECT_EQ(everything.image.reg(n), target.reg(n)) << hex(n);
    EXPECT_EQ(everything.image.reg(0x024), source.reg(0x024)); // Kreisauswahl is taken with "all"

    // Names are matched without regard to case, and naming fmsoption beside "all" adds the
    // remaining feature.
    const editors::Selection named = editors::selectByNames({"ALL", "fmsoption"});
    EXPECT_EQ(named.chosen.size(), editors::features().size());
    const model::Taken withFms = model::takeFeatures(source, target, named.featureList());
    EXPECT_EQ(withFms.image.reg(model::first(model::Reg::FmsTelegram)),
              source.reg(model::first(model::Reg::FmsTelegram)));
    EXPECT_EQ(withFms.image.reg(model::first(model::Reg::FmsPattern)),
              source.reg(model::first(model::Reg::FmsPattern)));
}

// "all" asks for what both can hold; a feature named itself is refused instead.
TEST(TakeFeatures, AllLeavesOutWhatTheBlocksDoNotAllowANamedFeatureIsRefused)
{
    std::mt19937 random(11);
    // The source has the board and the target has none; neither has the FMS option.
    const model::Register source = randomImage(random, true, true, false);
    const model::Register target = randomImage(random, true, false, false);
    const editors::Selection all = editors::selectByNames({"all"});
    const std::vector<Feature> taken = all.featuresFor(source, target);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), Feature::MatrixParameters), 0);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), Feature::RelayCircuits), 0);
    // Exactly the two board features are dropped, and what remains is taken without refusal.
    EXPECT_EQ(taken.size(), all.chosen.size() - 2);
    EXPECT_TRUE(model::takeFeatures(source, target, taken).ok());

    // Naming Ueberleitkreise in addition to "all" makes it an explicit request, so it is refused
    // rather than left out.
    const editors::Selection named = editors::selectByNames({"all", "Ueberleitkreise"});
    const model::Taken refused = model::takeFeatures(source, target, named.featuresFor(source, target));
    ASSERT_EQ(refused.refused.size(), 1u);
    EXPECT_EQ(refused.refused[0].feature, Feature::RelayCircuits);

    // Another model refuses "all" too: nothing is left out silently.
    model::Register four = target;
    // A model mismatch is not filtered away by featuresFor, so "all" itself fails.
    four.model8a = false;
    EXPECT_FALSE(model::takeFeatures(source, four, all.featuresFor(source, four)).ok());
}

TEST(TakeFeatures, NamesAreTheClassNamesInTreeOrderWithoutRegardToCase)
{
    // Duplicates differing only in case yield one feature, the chosen ones come in tree order, and
    // unknown names are kept in the order given.
    const editors::Selection s =
        editors::selectByNames({"lautsprecher", "Foo", "KREISAUSWAHL", "Kreisauswahl", "EinzelnesRegister"});
    ASSERT_EQ(s.chosen.size(), 2u);
    EXPECT_STREQ(s.chosen[0]->name(), "Kreisauswahl");
    EXPECT_STREQ(s.chosen[1]->name(), "Lautsprecher");
    EXPECT_EQ(s.unknown, (std::vector<std::string>{"Foo", "EinzelnesRegister"}));

    // One name per feature, each feature once: the names say exactly what is taken.
    std::map<Feature, int> seen;
    // The counter must read 1 on every feature, so no feature appears twice in the catalogue.
    for (const editors::FeatureEntry& f : editors::features())
        EXPECT_EQ(++seen[f.feature], 1) << f.name();
    EXPECT_EQ(editors::findByName("Muting")->treePath, "Lautsprecher › Muting");
    EXPECT_EQ(editors::findByName("BusyAktivieren")->treePath, "Busy-Leitung › Aktivierung");
    EXPECT_EQ(editors::findByName("SCHALTOUT")->caption, "Mutingausgänge per Taste");
}

TEST(TakeFeatures, AModelOrBlockThatDoesNotAllowAFeatureRefusesItAndNothingIsTaken)
{
    // Each case pairs a source and target combination with the requested features and expects
    // exactly one refusal together with its German reason text.
    const struct {
        const char* what;
        Options source, target;
        std::vector<Feature> features;
        Feature refused;
        const char* text;
    } cases[] = {
        {"other model",
         {true, false, false},
         {false, false, false},
         {Feature::CircuitSelection},
         Feature::CircuitSelection,
         "Quelle für 8a, Ziel für 4a"},
        {"source without board",
         {true, false, false},
         {true, true, false},
         {Feature::MatrixParameters},
         Feature::MatrixParameters,
         "Quelle ohne Koppelfeldplatine"},
        {"target without board, one allowed beside",
         {true, true, false},
         {true, false, false},
         {Feature::CircuitSelection, Feature::MatrixParameters},
         Feature::MatrixParameters,
         "Ziel ohne Koppelfeldplatine"},
        {"source without FMS",
         {false, false, false},
         {false, false, true},
         {Feature::FmsKeys},
         Feature::FmsKeys,
         "Quelle ohne Option FMS"},
        {"target without FMS",
         {true, true, true},
         {true, true, false},
         {Feature::Loudspeaker, Feature::FmsKeys},
         Feature::FmsKeys,
         "Ziel ohne Option FMS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from seed 7, so the differences between cases come only from their
        // options.
        std::mt19937 random(7);
        const model::Register source = randomImage(random, c.source.model8a, c.source.board, c.source.fms);
        const model::Register target = randomImage(random, c.target.model8a, c.target.board, c.target.fms);
        const model::Taken taken = model::takeFeatures(source, target, c.features);
        ASSERT_EQ(taken.refused.size(), 1u);
        EXPECT_EQ(taken.refused[0].feature, c.refused);
        EXPECT_EQ(model::refusalText(taken.refused[0].why, source, target), c.text);
        // Even when another requested feature is allowed, as in the third case, a refusal leaves
        // every register exactly as in the target.
        for (int n : model::registerNumbers(true, true))
            ASSERT_EQ(taken.image.reg(n), target.reg(n)) << hex(n);
    }
}

// A register shared bit by bit: the other feature's bits stay the target's,
// whatever case or text either side holds.
TEST(TakeFeatures, ASharedRegisterTakesOnlyTheFeaturesBits)
{
    model::Register source, target;
    source.model8a = target.model8a = true;
    // The feature's bits are 03. For "13" into "00": 13 & 03 = 03 and 00 & FC = 00, giving "03".
    // For "00" into "ff": FF & FC gives "FC". Results come back in upper case.
    const int shared = model::first(model::Reg::LoudspeakerOptions); // Lautsprecher bits 0-1, Hörkapseln bit 4
    const struct {
        const char* source;
        const char* target;
        const char* result;
    } cases[] = {{"13", "00", "03"}, {"00", "ff", "FC"}, {"x!", "13", "10"}, {"1f", "1F", "1F"}, {"03", "13", "13"}};
    for (const auto& c : cases) {
        source.setReg(shared, c.source);
        target.setReg(shared, c.target);
        EXPECT_EQ(model::takeFeatures(source, target, {Feature::Loudspeaker}).image.reg(shared), c.result)
            << c.source << " into " << c.target;
    }
}

} // namespace
