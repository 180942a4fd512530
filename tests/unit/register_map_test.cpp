// The register map against the editors: every editor of the feature tree, and
// every editor one of them opens, is walked without a display as the report
// does; every control it has is changed and OK clicked, and the registers that
// changed must be those, and only those, bit for bit, that the map gives the
// editor's feature. Both ways: a bit the map gives a feature must be changed by
// its editor in some run, since taking a feature into another configuration
// copies exactly those bits. And every register of the three blocks is in the map.

#include "editors/catalog.h"
#include "editors/editor.h"
#include "model/notice.h"
#include "model/register.h"
#include "model/register_map.h"
#include "report/headless_host.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

namespace {

using model::Feature;

std::string hex(int n)
{
    std::ostringstream out;
    out << std::hex << std::uppercase << n;
    return out.str();
}

// Register -> the bits that may change (from the map) or that changed (in a walk).
using Bits = std::map<int, unsigned>;

Bits givenTo(Feature feature)
{
    Bits given;
    for (const model::RegisterRange& range : model::registerMap)
        if (range.owner == feature || range.alsoWrittenBy == feature)
            for (int n = range.first; n <= range.last; ++n)
                given[n] |= range.bits;
    return given;
}

// A register text as a value; a text that is none changes every bit.
int valueOf(const std::string& text)
{
    if (text.size() != 2 || !std::isxdigit(static_cast<unsigned char>(text[0]))
        || !std::isxdigit(static_cast<unsigned char>(text[1])))
        return -1;
    return std::stoi(text, nullptr, 16);
}

unsigned changedBits(const std::string& before, const std::string& after)
{
    const int a = valueOf(before), b = valueOf(after);
    return a < 0 || b < 0 ? 0xFFu : static_cast<unsigned>(a ^ b);
}

// Enough random images that every bit of a register is set in one of them and
// clear in another: an editor that writes a whole register changes them all.
constexpr unsigned imagesPerModel = 16;

// Images to start from, with the board and the FMS option. Lower-case texts
// with a letter show a register that is written back with its own value too
// (it comes back in upper case); the zeros give the longest FMS signal.
std::vector<model::Register> startImages()
{
    std::vector<model::Register> images;
    for (bool model8a : {true, false}) {
        for (unsigned seed = 0; seed < imagesPerModel; ++seed) {
            model::Register image;
            image.model8a = model8a;
            image.board = image.fms = true;
            std::mt19937 random(seed * 2 + (model8a ? 0 : 1)); // other values for the 4a
            for (int n : model::registerNumbers(true, true)) {
                std::string text = "00";
                while (seed != 0 && text.find_first_of("abcdef") == std::string::npos) {
                    const char* digits = "0123456789abcdef";
                    text = {digits[random() % 16], digits[random() % 16]};
                }
                image.setReg(n, text);
            }
            images.push_back(image);
        }
    }
    return images;
}

// What a user can change: every check box toggled, the next radio button of
// each group, the next list entry, another slider position, each field
// retyped in upper case (so a telegram typed in lower case is stored again).
// Without boxes, check boxes stay: a box outside the pages would be toggled
// back on every second page.
void changeEverything(editors::Editor& editor, bool boxes = true)
{
    std::set<int> groupsDone;
    for (const ui::Control& c : editor.controls()) {
        if (!c.enabled || !c.visible || &c == editor.pageList())
            continue;
        if (c.kind == ui::Kind::CheckBox) {
            if (boxes)
                editor.userClick(c);
        } else if (c.kind == ui::Kind::Radio && groupsDone.insert(c.radioGroup).second) {
            const std::vector<const ui::Control*> buttons = editor.radioGroup(c);
            size_t next = 0;
            for (size_t i = 0; i < buttons.size(); ++i)
                if (buttons[i]->checked)
                    next = (i + 1) % buttons.size();
            editor.userClick(*buttons[next]);
        } else if (c.kind == ui::Kind::Combo && !c.entries.empty()) {
            editor.userSelect(c, (c.selection + 1) % static_cast<int>(c.entries.size()));
        } else if (c.kind == ui::Kind::Slider) {
            editor.userSlider(c, c.position < c.maximum ? c.position + 1 : c.minimum);
        } else if (c.kind == ui::Kind::Edit) {
            std::string text = c.text;
            for (char& ch : text)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            editor.userText(c, text);
        }
    }
}

// What the user sees in another editor of the same class, made by hand in this
// one: every check box, radio button, list entry, slider and text as there, in
// two passes so that controls enabled by the first take their values too.
void copyControls(editors::Editor& editor, const std::deque<ui::Control>& from)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t k = 0; k < from.size() && k < editor.controls().size(); ++k) {
            const ui::Control& want = from[k];
            const ui::Control& c = editor.controls()[k];
            if (!c.enabled || !c.visible || &c == editor.pageList() || c.kind != want.kind)
                continue;
            if (c.kind == ui::Kind::CheckBox && c.checked != want.checked)
                editor.userClick(c);
            else if (c.kind == ui::Kind::Radio && want.checked && !c.checked)
                editor.userClick(c);
            else if (c.kind == ui::Kind::Combo && want.selection >= 0 && want.selection != c.selection)
                editor.userSelect(c, want.selection);
            else if (c.kind == ui::Kind::Slider && want.position != c.position)
                editor.userSlider(c, want.position);
            else if (c.kind == ui::Kind::Edit && want.text != c.text)
                editor.userText(c, want.text);
        }
    }
}

using Make = std::function<std::unique_ptr<editors::Editor>(model::Register&)>;

struct Walk {
    report::HeadlessHost host;
    ui::Window mainWindow{"", 0, 0}; // places the run-time controls
    std::map<Feature, Bits> written;
    std::set<std::string> editors; // the titles walked

    Walk() { mainWindow.attach(host); }

    // The editor on each start image, every page of it, then the editors it opens.
    void walk(const Make& make)
    {
        const std::vector<model::Register> images = startImages();
        std::vector<model::Register> results; // what the editor wrote into each
        for (size_t i = 0; i < images.size(); ++i) {
            const model::Register& image = images[i];
            model::Register copy = image;
            std::unique_ptr<editors::Editor> editor = make(copy);
            editors.insert(editor->title());
            host.runModal(*editor);
            ui::Control* pages = editor->pageList();
            const int count = pages ? static_cast<int>(pages->entries.size()) : 1;
            for (int page = 0; page < count; ++page) {
                if (pages && pages->selection != page)
                    editor->userSelect(*pages, page);
                changeEverything(*editor, page == 0 || i % 2 == 0);
            }
            editor->userClick(ui::idOk);
            EXPECT_TRUE(editor->isClosed()) << editor->title() << " stayed open after OK";
            Bits& bits = written[editor->feature()];
            for (int n : model::registerNumbers(true, true))
                if (copy.reg(n) != image.reg(n))
                    bits[n] |= changedBits(image.reg(n), copy.reg(n));
            results.push_back(copy);
        }
        // From other images, and from what the editor wrote itself (the longest
        // FMS signal, for one, comes only from values an editor chose).
        copyBetweenImages(make, images, false);
        copyBetweenImages(make, results, true);
        model::Register scratch = startImages().front();
        const size_t nested = make(scratch)->makeNested().size();
        for (size_t i = 0; i < nested; ++i)
            walk([make, i](model::Register& image) { return std::move(make(image)->makeNested()[i]); });
    }

    // The editor on each start image takes, page by page, what it shows on the
    // next of the sources of the same model (every other one with allPairs),
    // and OK is clicked. A page shown there with a choice left open (a register
    // text no radio button stands for) may keep OK from closing: that run is
    // left out.
    void copyBetweenImages(const Make& make, const std::vector<model::Register>& sources, bool allPairs)
    {
        const std::vector<model::Register> images = startImages();
        for (size_t into = 0; into < images.size(); ++into)
            for (size_t step = 1; step < (allPairs ? imagesPerModel : 2); ++step)
                copyInto(make, images[into], sources[into - into % imagesPerModel + (into + step) % imagesPerModel]);
    }

    void copyInto(const Make& make, const model::Register& image, const model::Register& source)
    {
        model::Register shownImage = source;
        std::unique_ptr<editors::Editor> shown = make(shownImage);
        host.runModal(*shown);
        ui::Control* shownPages = shown->pageList();
        const int count = shownPages ? static_cast<int>(shownPages->entries.size()) : 1;
        std::vector<std::deque<ui::Control>> pages;
        for (int page = 0; page < count; ++page) {
            if (shownPages && shownPages->selection != page)
                shown->userSelect(*shownPages, page);
            pages.push_back(shown->controls());
        }
        model::Register copy = image;
        std::unique_ptr<editors::Editor> editor = make(copy);
        host.runModal(*editor);
        ui::Control* editorPages = editor->pageList();
        for (int page = 0; page < count; ++page) {
            if (editorPages && editorPages->selection != page)
                editor->userSelect(*editorPages, page);
            copyControls(*editor, pages[static_cast<size_t>(page)]);
        }
        editor->userClick(ui::idOk);
        if (!editor->isClosed())
            return;
        Bits& bits = written[editor->feature()];
        for (int n : model::registerNumbers(true, true))
            if (copy.reg(n) != image.reg(n))
                bits[n] |= changedBits(image.reg(n), copy.reg(n));
    }

    void walkTree()
    {
        for (const editors::Entry& entry : editors::catalog()) {
            // Nested editors are walked from their openers; the single-register
            // window writes any register by number.
            if (!entry.inTree() || !entry.opensWindow() || std::string(entry.className) == "EinzelnesRegister")
                continue;
            const editors::EditorFactory& factory = entry.make;
            walk([this, &factory](model::Register& image) {
                std::unique_ptr<ui::Window> window = factory(image, mainWindow);
                auto* editor = dynamic_cast<editors::Editor*>(window.get());
                EXPECT_NE(editor, nullptr);
                window.release();
                return std::unique_ptr<editors::Editor>(editor);
            });
        }
    }
};

std::string features(const std::set<Feature>& set)
{
    std::string text;
    for (Feature f : set)
        text += std::string(text.empty() ? "" : ", ") + model::featureName(f);
    return text;
}

TEST(RegisterMap, EachEditorWritesExactlyTheRegistersAndBitsTheMapGivesIt)
{
    Walk walk;
    walk.walkTree();
    ASSERT_GE(walk.editors.size(), 19u); // 17 in the tree, 2 opened from them
    EXPECT_EQ(walk.written.count(Feature::None), 0u) << "an editor without a feature wrote registers";

    for (int f = static_cast<int>(Feature::BusyActivation); f <= static_cast<int>(Feature::FmsKeys); ++f) {
        const Feature feature = static_cast<Feature>(f);
        SCOPED_TRACE(model::featureName(feature));
        const Bits given = givenTo(feature);
        const Bits& written = walk.written[feature];
        for (const auto& [n, bits] : written) {
            auto it = given.find(n);
            if (it == given.end()) {
                std::set<Feature> owners;
                for (const model::RegisterRange* range : model::rangesOf(n))
                    owners.insert(range->owner);
                ADD_FAILURE() << "writes register " << hex(n) << ", which the map gives to "
                              << (owners.empty() ? "nobody" : features(owners));
                continue;
            }
            EXPECT_EQ(bits & ~it->second, 0u)
                << "register " << hex(n) << ": changes bits " << hex(bits) << ", the map gives it " << hex(it->second);
        }
        for (const auto& [n, bits] : given) {
            auto it = written.find(n);
            const unsigned changed = it == written.end() ? 0u : it->second;
            EXPECT_EQ(changed & bits, bits) << "the map gives it bits " << hex(bits) << " of register " << hex(n)
                                            << ", of which it changes only " << hex(changed & bits);
        }
    }
}

TEST(RegisterMap, EveryRegisterOfTheBlocksIsOwnedOrUnusedAndNoBitHasTwoOwners)
{
    for (int n : model::registerNumbers(true, true)) {
        SCOPED_TRACE(hex(n));
        const std::vector<const model::RegisterRange*> rows = model::rangesOf(n);
        ASSERT_FALSE(rows.empty()) << "not in the map";
        EXPECT_FALSE(model::registerMeaning(n).empty());
        unsigned owned = 0;
        std::set<Feature> owners;
        for (const model::RegisterRange* row : rows) {
            EXPECT_TRUE(rows.size() == 1 || row->owner != Feature::None) << "unused and owned at once";
            EXPECT_EQ(owned & row->bits, 0u)
                << "a bit with two owners: " << features(owners) << " and " << model::featureName(row->owner);
            owned |= row->bits;
            owners.insert(row->owner);
        }
    }
    // Nothing outside the blocks, and the rows in register order.
    int previousFirst = -1;
    for (const model::RegisterRange& range : model::registerMap) {
        SCOPED_TRACE(hex(range.first));
        EXPECT_LE(range.first, range.last);
        EXPECT_GE(range.first, previousFirst);
        previousFirst = range.first;
        bool inside = false;
        for (const model::Block& block : model::blocksFor(true, true))
            inside = inside || (block.contains(range.first) && block.contains(range.last));
        EXPECT_TRUE(inside);
    }
    EXPECT_TRUE(model::rangesOf(0x0A0).empty());
    EXPECT_EQ(model::registerMeaning(0x1A0), "");
}

// What zarvo-cli and the report say about a register.
TEST(RegisterMap, MeaningsNameTheOwnersAndThePositionInARange)
{
    const struct {
        int reg;
        const char* meaning;
    } cases[] = {
        {0x01A, "Lautsprecher: Lautstärke bei Gerätestart, Kreis 1-8 (01-08), Register 3 von 8"},
        {0x030, "Lautsprecher: Bit 0 inverse Lautsprecheranzeige; Kreisauswahl: Bit 1 nur ein Kreis anwählbar"},
        {0x09F, "nicht belegt"},
        {0x247, "FMS: RUF 1: Vorlaufzeit (10 ms)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::registerMeaning(c.reg), c.meaning) << hex(c.reg);
}

} // namespace

namespace {

// Every window of the catalogue edits the feature its row gives, and every
// feature an editor edits has a name of its own: a feature added to the enum
// without its name, or an editor built for another feature than its row says,
// would put registers under the wrong owner in every message.
TEST(RegisterMap, EveryEditedFeatureIsNamedOnceAndMatchesItsCatalogueRow)
{
    report::HeadlessHost host;
    ui::Window mainWindow{"", 0, 0};
    mainWindow.attach(host);
    std::set<std::string> names;
    std::set<Feature> seen;
    for (const editors::Entry& entry : editors::catalog()) {
        if (!entry.opensWindow())
            continue;
        SCOPED_TRACE(entry.className);
        model::Register image;
        std::unique_ptr<ui::Window> window = entry.make(image, mainWindow);
        const auto* editor = dynamic_cast<const editors::Editor*>(window.get());
        EXPECT_EQ(editor ? editor->feature() : Feature::None, entry.feature);
        if (entry.feature == Feature::None || !seen.insert(entry.feature).second)
            continue;
        const std::string name = model::featureName(entry.feature);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " names two features";
    }
    EXPECT_EQ(seen.size(), std::size(model::featureNames) - 1); // all but None
}

} // namespace
