// The shared editor mechanics: circuit groups in both senses and both 4a
// modes, radio groups bound to values, and the toolkit's range checks.

#include "editors/editor.h"
#include "model/register.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for the application host. runModal attaches and shows the window, runs onShown, where
// a test plays the user, and returns whatever result the window then holds. Messages are recorded
// and answered Ok and file dialogs return nothing. post and invoke run their function at once, so
// deferred work ends inside the step that asked for it.
class RecordingHost : public ui::Host {
public:
    // The radio test expects its warning to carry this title.
    RecordingHost() { setApplicationTitle(programTitle); }
    static constexpr const char* programTitle = "Programmtitel";
    std::vector<ui::Message> messages;
    ui::Result runModal(ui::Window& window) override
    {
        window.attach(*this);
        window.show();
        // Without a callback the window is shown and its result returned with no user action.
        if (onShown)
            onShown(window);
        return window.result();
    }
    std::function<void(ui::Window&)> onShown;
    std::optional<std::string> openFile(const ui::FileDialog&, const ui::Window*) override { return {}; }
    std::optional<std::string> saveFile(const ui::FileDialog&, const ui::Window*) override { return {}; }
    void post(std::function<void()> fn) override { fn(); }
    void invoke(std::function<void()> fn) override { fn(); }
    void exitProcess(int) override {}

protected:
    // Every message is kept for the tests and answered Ok, so a warning never stops the step that
    // raised it.
    ui::Answer showMessage(const ui::Message& message, const ui::Window*) override
    {
        messages.push_back(message);
        return ui::Answer::Ok;
    }
};

// One circuit group on register 0x040.
class GroupEditor : public editors::Editor {
public:
    GroupEditor(model::Register& image, editors::Sense sense, editors::Absent on4a)
        : Editor(image, model::Feature::None, "Test", 233, 100)
    {
        // Ids from circuitIds(1100): the tests address circuit n as 1100 + n - 1.
        addCircuitGroup({0x040, editors::circuitIds(1100), sense, on4a}, editors::idStatic, "Gruppe", {7, 7, 219, 60});
        addOkCancelHelp();
    }
};

struct GroupCase {
    const char* name;
    editors::Sense sense;
    editors::Absent on4a;
    bool model8a;
    const char* loaded;
    const char* checkedBoxes; // circuit 1..8, '1' = checked
    const char* storedAfterOk;
};

// Circuit 1 is bit 0: A5 is 1010 0101, shown as 10100101. On the 4a, Cleared shows circuits 5-8 as
// cleared bits (unchecked when normal, checked when inverted) and OK clears them, giving 05. Kept
// shows and keeps the loaded upper bits, so F0 stays F0. A lower-case text is stored back
// upper-cased.
const GroupCase groupCases[] = {
    {"normal 8a", editors::Sense::Normal, editors::Absent::Cleared, true, "A5", "10100101", "A5"},
    {"normal 4a cleared", editors::Sense::Normal, editors::Absent::Cleared, false, "A5", "10100000", "05"},
    {"normal 4a kept", editors::Sense::Normal, editors::Absent::Kept, false, "A5", "10100101", "A5"},
    {"inverted 8a", editors::Sense::Inverted, editors::Absent::Cleared, true, "A5", "01011010", "A5"},
    {"inverted 4a cleared", editors::Sense::Inverted, editors::Absent::Cleared, false, "A5", "01011111", "05"},
    {"inverted 4a kept", editors::Sense::Inverted, editors::Absent::Kept, false, "F0", "11110000", "F0"},
    {"lower-case text", editors::Sense::Normal, editors::Absent::Cleared, true, "3a", "01011100", "3A"},
};

TEST(EditorFramework, CircuitGroupLoadsGreysAndStores)
{
    for (const GroupCase& c : groupCases) {
        SCOPED_TRACE(c.name);
        model::Register image;
        image.model8a = c.model8a;
        image.setReg(0x040, c.loaded);
        GroupEditor editor(image, c.sense, c.on4a);
        RecordingHost host;
        host.onShown = [&](ui::Window& w) {
            for (int n = 0; n < 8; ++n) {
                EXPECT_EQ(w.checked(1100 + n), c.checkedBoxes[n] == '1') << "circuit " << n + 1;
                // Circuits 5-8 are greyed on the 4a whatever the sense or policy.
                EXPECT_EQ(w.isEnabled(1100 + n), n < 4 || c.model8a) << "circuit " << n + 1;
            }
            w.userClick(ui::idOk);
        };
        EXPECT_EQ(host.runModal(editor), ui::Result::Ok);
        EXPECT_EQ(image.reg(0x040), c.storedAfterOk);
        // OK marks the image changed even where the stored text equals the loaded one.
        EXPECT_TRUE(image.changed);
        EXPECT_TRUE(host.messages.empty());
    }
}

// A radio group whose register can hold a value no button stands for.
class RadioEditor : public editors::Editor {
public:
    explicit RadioEditor(model::Register& image) : Editor(image, model::Feature::None, "Test", 174, 92)
    {
        addRadioChoices(choices, {{7, 7, 100, 10}, {7, 21, 100, 10}, {7, 35, 100, 10}});
        // Binds by value: 01 selects value 1, 02 value 2, and any other text value 9, so a loaded
        // 07 picks the Neun button.
        selectRadioValue(*this, choices, image_.reg(0x041) == "01" ? 1 : image_.reg(0x041) == "02" ? 2 : 9);
        addOkCancelHelp();
    }

private:
    // Refuses OK while no button of the group is chosen, with a range message over the button
    // indexes 0 to 2.
    bool validate() override { return validateRadio(1200); }
    // Any value but 2 stores 01, so the value 9 loaded from 07 is never written back as such.
    void store() override { image_.setReg(0x041, radioValue(*this, choices) == 2 ? "02" : "01"); }
    // Ids are out of value order, and the index follows this list's order: Zwei (1202) is index 1
    // and Neun (1201) index 2.
    const editors::RadioGroup choices = {{1200, "Eins", 1}, {1202, "Zwei", 2}, {1201, "Neun", 9}};
};

TEST(EditorFramework, RadioOutOfRangeBlocksOkUntilChosen)
{
    model::Register image;
    image.setReg(0x041, "07");
    RadioEditor editor(image);
    RecordingHost host;
    host.onShown = [&](ui::Window& w) {
        EXPECT_EQ(w.radioIndex(1200), 2); // value 9 is bound to the third button by value
        // An index of -1 leaves no button chosen, which the validation must catch.
        w.setRadioIndex(1200, -1);
        w.userClick(ui::idOk);
        // The refused OK leaves the window open and raises exactly one warning.
        EXPECT_FALSE(w.isClosed());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Please enter an integer between 0 and 2.");
        EXPECT_EQ(host.messages[0].title, RecordingHost::programTitle);
        EXPECT_EQ(host.messages[0].icon, ui::Icon::Warning);
        w.userClick(1202);
        w.userClick(ui::idOk);
    };
    EXPECT_EQ(host.runModal(editor), ui::Result::Ok);
    EXPECT_EQ(image.reg(0x041), "02");
    EXPECT_EQ(host.messages.size(), 1u);
}

TEST(EditorFramework, RadioBoundByValueNotPosition)
{
    model::Register image;
    image.setReg(0x041, "02");
    RadioEditor editor(image);
    EXPECT_TRUE(editor.checked(1202));
    EXPECT_FALSE(editor.checked(1201));
    EXPECT_EQ(editor.radioIndex(1200), 1);
}

// Exposes the integer check of the toolkit.
class IntegerEditor : public editors::Editor {
public:
    explicit IntegerEditor(model::Register& image) : Editor(image, model::Feature::None, "Test", 100, 50) {}
    bool check(const std::string& text, int* value) { return validateInteger(text, 1, 8, value); }
};

TEST(EditorFramework, IntegerRangeMessages)
{
    // Spaces around the number, a plus sign and leading zeros are accepted. 2147483647 still fits
    // an int and gets the range message, while 12345678901 does not fit and is treated like a
    // non-number.
    struct {
        const char* text;
        bool valid;
        int value;
        const char* message;
    } const cases[] = {
        {"5", true, 5, nullptr},
        {" 8 ", true, 8, nullptr},
        {"+1", true, 1, nullptr},
        {"0", false, 0, "Please enter an integer between 1 and 8."},
        {"-3", false, 0, "Please enter an integer between 1 and 8."},
        {"0000000005", true, 5, nullptr},
        {"2147483647", false, 0, "Please enter an integer between 1 and 8."},
        {"12345678901", false, 0, "Please enter an integer."},
        {"", false, 0, "Please enter an integer."},
        {"3,5", false, 0, "Please enter an integer."},
        {"x", false, 0, "Please enter an integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        model::Register image;
        IntegerEditor editor(image);
        RecordingHost host;
        // Attached without runModal, so the check's warning reaches this host directly.
        editor.attach(host);
        int value = -1;
        EXPECT_EQ(editor.check(c.text, &value), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
            EXPECT_TRUE(host.messages.empty());
        } else {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, c.message);
        }
    }
}

// Run-time controls: design values for a 393 x 555 main window, scaled by the
// measured one; grids scale the step first, so truncation repeats per cell.
TEST(EditorFramework, RunTimePlacementScalesFromTheReferenceSize)
{
    // At 500 x 700: x = 10 × 500 / 393 = 12.7 → 12, and the right edge is 110 × 500 / 393 = 139.9
    // → 139, so w = 127. The grid scales its step first: 25 × 500 / 393 → 31, so the third edge is
    // 12 + 3 × 31 = 105, where scaling 85 directly would give 108.
    struct {
        int width, height;
        ui::Rect rect;    // of design edges 10, 20, 110, 45
        int gridX, gridY; // edge at 10 + 25 * 3 and 20 + 25 * 3
    } const cases[] = {
        {393, 555, {10, 20, 100, 25}, 85, 95},
        {786, 1110, {20, 40, 200, 50}, 170, 190},
        {500, 700, {12, 25, 127, 31}, 105, 118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const ui::Placement place{{c.width, c.height}, editors::referenceMainRect};
        const ui::Rect r = place.rect(10, 20, 110, 45);
        EXPECT_EQ(r.x, c.rect.x);
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.w, c.rect.w);
        EXPECT_EQ(r.h, c.rect.h);
        EXPECT_EQ(place.gridX(10, 25, 3), c.gridX);
        EXPECT_EQ(place.gridY(20, 25, 3), c.gridY);
    }
}

} // namespace

// ---------------------------------------------------------------- fields

namespace fields {

// Values are out of id order and bound to bits 2-3 of 0x042. C3 = 1100 0011 holds 0 there, so Null
// is shown; choosing Drei (3) stores 1100 1111 = CF.
const editors::RadioGroup twoBits = {{1300, "Null", 0}, {1301, "Drei", 3}, {1302, "Eins", 1}};
// The combo sorts its entries into alpha, Beta, Gamma, so list index 2 is Gamma. The code
// character lands at position 1 of 0x043, turning 3A into 3C.
const editors::ListCodes letters = {{"Beta", 'B'}, {"alpha", 'A'}, {"Gamma", 'C'}};

// One field of each kind, on registers 0x040 to 0x046.
class FieldEditor : public editors::Editor {
public:
    FieldEditor(model::Register& image, editors::OkPolicy policy,
                editors::ChangedFlag flag = editors::ChangedFlag::OnOk)
        : Editor(image, model::Feature::None, "Test", 300, 200)
    {
        setChangedFlag(flag);
        // Inverted bit 1 of 0x040: F0 has it clear, so the box is checked; unchecking sets it,
        // giving F2.
        bindBit(addCheck(1200, "Bit 1 invers", {7, 7, 80, 10}), 0x040, 1, editors::Sense::Inverted);
        // A loaded 07 shows checked, and OK writes 01 or 00, so an untouched 07 becomes 01.
        bindFlag(addCheck(1201, "Flag", {7, 20, 80, 10}), 0x041);
        addRadioChoices(twoBits, {{7, 33, 60, 10}, {7, 46, 60, 10}, {7, 59, 60, 10}});
        bindRadioBits(twoBits, 0x042, 2, 2);
        ui::Control& list = addCombo(1210, {100, 7, 80, 60}, ui::ComboStyle::DropDown, true);
        setEntries(list, editors::listTexts(letters));
        bindListChar(list, 0x043, 1, letters);
        bindInteger(addEdit(1220, {100, 30, 40, 12}), 0x044, 0, 255);
        // Tenths with a shown-text function: 0x32 = 50 shows as 5,0, and 5,5 stores 55 = 37. 25,6
        // would be 256 and is too high.
        bindDecimal(addEdit(1221, {100, 46, 40, 12}, 4), 0x045, {2, 1, 1, 0},
                    [](int v) { return std::to_string(v / 10) + "," + std::to_string(v % 10); });
        // Slider range 1 to 8 on 0x046: a loaded 05 shows position 5.
        addSlider(1230, {100, 62, 80, 12}, 1, 8);
        bindSlider(ctl(1230), 0x046);
        setOkPolicy(policy);
        addOkCancelHelp();
    }
};

struct Case {
    const char* name;
    const char* flagText; // loaded text of the flag register 0x041
    editors::OkPolicy policy;
    std::function<void(ui::Window&)> act;
    const char* stored[7]; // 0x040 .. 0x046 after OK
    const char* message;   // nullptr: none
    bool closed;
    bool changedFlag;
};

// Loaded into 0x040 onwards; each case replaces the 0x041 entry with its flagText.
const char* const loaded[7] = {"F0", "", "C3", "3A", "0A", "32", "05"};

TEST(EditorFields, LoadAndStoreOnlyTheirOwnPart)
{
    using editors::OkPolicy;
    const Case cases[] = {
        {"unchanged: foreign bits and characters survive",
         "07",
         OkPolicy::AllOrNothing,
         [](ui::Window&) {},
         {"F0", "01", "C3", "3A", "0A", "32", "05"},
         nullptr,
         true,
         true},
        {"every field changed",
         "07",
         OkPolicy::AllOrNothing,
         [](ui::Window& w) {
             w.userClick(1200);
             w.userClick(1201);
             w.userClick(1301);
             w.userSelect(1210, 2); // sorted: alpha, Beta, Gamma
             w.userText(1220, "255");
             w.userText(1221, "5,5");
             w.userSlider(1230, 8);
         },
         {"F2", "00", "CF", "3C", "FF", "37", "08"},
         nullptr,
         true,
         true},
        {"a typed text that is no entry keeps the character",
         "07",
         OkPolicy::AllOrNothing,
         [](ui::Window& w) { w.userText(1210, "Delta"); },
         {"F0", "01", "C3", "3A", "0A", "32", "05"},
         nullptr,
         true,
         true},
        {"all or nothing: one failure writes nothing",
         "07",
         OkPolicy::AllOrNothing,
         [](ui::Window& w) {
             w.userClick(1201);
             // The flag click would store 00, but under AllOrNothing the decimal's failure keeps
             // every register as loaded. That includes the 07 that OK would otherwise rewrite as
             // 01, and the window stays open.
             w.userText(1221, "25,6");
         },
         {"F0", "07", "C3", "3A", "0A", "32", "05"},
         "Ein eingegebener Wert ist zu hoch.",
         false,
         false},
        {"all or nothing: integer out of range",
         "07",
         OkPolicy::AllOrNothing,
         [](ui::Window& w) { w.userText(1220, "256"); },
         {"F0", "07", "C3", "3A", "0A", "32", "05"},
         "Please enter an integer between 0 and 255.",
         false,
         false},
        {"all or nothing: no radio chosen",
         "07",
         OkPolicy::AllOrNothing,
         [](ui::Window& w) { w.setRadioIndex(1300, -1); },
         {"F0", "07", "C3", "3A", "0A", "32", "05"},
         "Please enter an integer between 0 and 2.",
         false,
         false},
        {"store what converts: the rest is stored, the flag set",
         "07",
         OkPolicy::StoreWhatConverts,
         [](ui::Window& w) {
             w.userClick(1201);
             // Under StoreWhatConverts the flag stores 00 though the decimal fails, and the image
             // is marked changed. The next case loads 01, so OK rewrites the flag with its own
             // text and the changed flag stays clear.
             w.userText(1221, "1a");
         },
         {"F0", "00", "C3", "3A", "0A", "32", "05"},
         "Bitte geben Sie eine Dezimalzahl ein!",
         false,
         true},
        {"store what converts: a failure without change leaves the flag",
         "01",
         OkPolicy::StoreWhatConverts,
         [](ui::Window& w) { w.userText(1221, "1a"); },
         {"F0", "01", "C3", "3A", "0A", "32", "05"},
         "Bitte geben Sie eine Dezimalzahl ein!",
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::Register image;
        for (int i = 0; i < 7; ++i)
            image.setReg(0x040 + i, loaded[i]);
        image.setReg(0x041, c.flagText);
        FieldEditor editor(image, c.policy);
        RecordingHost host;
        host.onShown = [&](ui::Window& w) {
            EXPECT_TRUE(w.checked(1200)); // bit 1 of F0 is 0, and the box shows the inverse
            EXPECT_TRUE(w.checked(1201));
            EXPECT_EQ(w.radioIndex(1300), 0);
            EXPECT_EQ(w.selectedEntry(1210), "alpha");
            EXPECT_EQ(w.text(1220), "10");
            EXPECT_EQ(w.text(1221), "5,0");
            EXPECT_EQ(w.sliderPosition(1230), 5);
            c.act(w);
            w.userClick(ui::idOk);
        };
        // Its result is not checked: failing cases leave the window open.
        host.runModal(editor);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(image.reg(0x040 + i), c.stored[i]) << "register " << std::hex << 0x040 + i;
        if (c.message) {
            ASSERT_EQ(host.messages.size(), 1u);
            EXPECT_EQ(host.messages[0].text, c.message);
        } else {
            EXPECT_TRUE(host.messages.empty());
        }
        EXPECT_EQ(editor.isClosed(), c.closed);
        EXPECT_EQ(image.changed, c.changedFlag);
    }
}

// Editors that set the changed flag only for a real change.
TEST(EditorFields, ChangedFlagOnlyForARealChange)
{
    // With WhenChanged and the flag loaded as 01, an OK without a click writes every register's
    // own text back, so changed stays false.
    for (bool change : {false, true}) {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        model::Register image;
        for (int i = 0; i < 7; ++i)
            image.setReg(0x040 + i, loaded[i]);
        image.setReg(0x041, "01");
        FieldEditor editor(image, editors::OkPolicy::AllOrNothing, editors::ChangedFlag::WhenChanged);
        RecordingHost host;
        host.onShown = [&](ui::Window& w) {
            if (change)
                w.userClick(1201);
            w.userClick(ui::idOk);
        };
        EXPECT_EQ(host.runModal(editor), ui::Result::Ok);
        EXPECT_EQ(image.changed, change);
        EXPECT_EQ(image.reg(0x041), change ? "00" : "01");
    }
}

} // namespace fields

// ---------------------------------------------------------------- enabling and run-time controls

namespace rules {

// A box that greys two others, one of them of circuits 5-8, and run-time
// controls whose ids repeat those of OK and "Abbrechen".
class RuleEditor : public editors::Editor {
public:
    explicit RuleEditor(model::Register& image) : Editor(image, model::Feature::None, "Test", 200, 100)
    {
        addCheck(1400, "Sperren", {7, 7, 80, 10});
        addCheck(1401, "Kreis 1", {7, 20, 40, 10});
        addCheck(1405, "Kreis 5", {50, 20, 40, 10});
        // While Sperren is checked, Kreis 1 and Kreis 5 are greyed; unchecking it enables them
        // again.
        enableWhen({&ctl(1401), &ctl(1405)}, [this] { return !ctl(1400).checked; });
        // Keeps Kreis 5 greyed on the 4a whatever the Sperren rule says.
        needsCircuit(5, {&ctl(1405)});
        addOkCancelHelp();
    }
    ui::Control* sharedOne = nullptr;
    ui::Control* sharedTwo = nullptr;

private:
    void createRuntime() override
    {
        // At 786 x 1110, twice the reference, the design edges 10 and 100 become 20 and 200, so w
        // is 180.
        const ui::Placement place = placement();
        sharedOne = &runtimeGroupBox(1, "Gruppe 1", place.rect(10, 10, 100, 60));
        // Edges are scaled one by one: y 70 and 80 become 140 and 160, so h is 20.
        sharedTwo = &runtimeCheck(2, "Zwei", ui::Placement::edges(place.x(20), place.y(70), place.x(90), place.y(80)));
        // Greying these affects only the run-time controls, not the OK and Abbrechen buttons that
        // share ids 1 and 2.
        setEnabled(*sharedOne, false);
        setEnabled(*sharedTwo, false);
    }
};

TEST(EditorFramework, EnablingRulesFollowTheirBoxAndKeepCircuits58GreyOn4a)
{
    for (bool model8a : {true, false}) {
        SCOPED_TRACE(model8a ? "8a" : "4a");
        model::Register image;
        image.model8a = model8a;
        RuleEditor editor(image);
        RecordingHost host;
        host.setMainRect({786, 1110});
        host.onShown = [&](ui::Window& w) {
            EXPECT_TRUE(w.isEnabled(1401));
            EXPECT_EQ(w.isEnabled(1405), model8a);
            w.userClick(1400);
            EXPECT_FALSE(w.isEnabled(1401));
            EXPECT_FALSE(w.isEnabled(1405));
            w.userClick(1400);
            EXPECT_TRUE(w.isEnabled(1401));
            EXPECT_EQ(w.isEnabled(1405), model8a);
        };
        host.runModal(editor);
        // Run-time controls sharing the ids of OK and "Abbrechen" leave those alone.
        ASSERT_TRUE(editor.sharedOne && editor.sharedTwo);
        EXPECT_FALSE(editor.sharedOne->enabled);
        EXPECT_FALSE(editor.sharedTwo->enabled);
        // Lookups by id 1 and 2 find the OK and Abbrechen buttons, not the run-time controls.
        EXPECT_TRUE(editor.isEnabled(1));
        EXPECT_TRUE(editor.isEnabled(2));
        EXPECT_EQ(editor.find(1)->kind, ui::Kind::Button);
        // Placed in pixels, scaled by the main window, with its font.
        EXPECT_TRUE(editor.sharedOne->pixels);
        EXPECT_TRUE(editor.sharedOne->mainWindowFont);
        EXPECT_EQ(editor.sharedOne->rect.x, 20);
        EXPECT_EQ(editor.sharedOne->rect.w, 180);
        EXPECT_EQ(editor.sharedTwo->rect.y, 140);
        EXPECT_EQ(editor.sharedTwo->rect.h, 20);
    }
}

} // namespace rules

// ---------------------------------------------------------------- pages

namespace pages {

// Three pages chosen in a list, 0x10 registers apart: a number 0-99 on
// register 0x050 of page 1, and a check box on 0x041 that belongs to no page.
class PageEditor : public editors::Editor {
public:
    explicit PageEditor(model::Register& image) : Editor(image, model::Feature::None, "Test", 200, 100)
    {
        // Entries are kept in their order, so the list index is the page number.
        ui::Control& list = addCombo(1400, {7, 7, 80, 60}, ui::ComboStyle::DropDownList, false);
        setEntries(list, {"Seite 1", "Seite 2", "Seite 3"});
        ui::Control& number = addEdit(1401, {7, 30, 40, 12});
        // Pages are 0x10 registers apart: pageReg(0x050) gives 0x050, 0x060 or 0x070 for pages
        // 0-2. The function records each page shown.
        setPages(list, 0x10, [this](int page) { shownPages.push_back(page); });
        // Load fills the edit from the working values of the current page. Store refuses anything
        // outside 0-99, which keeps the list on its page.
        bindPaged({{0x050},
                   [this, &number] { setText(number, std::to_string(work_.value(pageReg(0x050)))); },
                   [this, &number] {
                       int value = 0;
                       if (!validateInteger(number.text, 0, 99, &value))
                           return false;
                       work_.setValue(pageReg(0x050), value);
                       return true;
                   }});
        // Belongs to no page, so it is stored only on OK.
        bindFlag(addCheck(1402, "Flag", {7, 46, 80, 10}), 0x041);
        setChangedFlag(editors::ChangedFlag::WhenChanged);
        addOkCancelHelp();
    }
    void adapt() override { setSelection(1400, 0); }
    std::vector<int> shownPages;
};

struct PageCase {
    const char* name;
    std::function<void(ui::Window&)> act; // on the window shown; OK or cancel included
    const char* stored[3];                // 0x050, 0x060, 0x070 afterwards
    const char* flag;                     // 0x041 afterwards
    std::vector<std::string> messages;
    bool changed;
};

TEST(EditorPages, EachPageOnItsOwnRegistersStoredWhenLeftAndOnOk)
{
    const PageCase cases[] = {
        {"OK without change writes nothing",
         [](ui::Window& w) {
             // Showing page 2 and pressing OK rewrites identical texts, so WhenChanged leaves
             // changed false.
             w.userSelect(1400, 2);
             w.userClick(ui::idOk);
         },
         {"01", "02", "03"},
         "00",
         {},
         false},
        {"leaving a page stores it at once: cancel keeps it",
         [](ui::Window& w) {
             w.userText(1401, "10");
             w.userClick(1402);
             // Leaving page 0 stores 10 as 0A into the image at once. Cancel then drops page 1's
             // 20 and the flag, yet the image stays changed.
             w.userSelect(1400, 1);
             EXPECT_EQ(w.text(1401), "2");
             w.userText(1401, "20");
             w.userClick(ui::idCancel);
         },
         {"0A", "02", "03"},
         "00",
         {},
         true},
        {"OK stores the page shown, the pages left before and the rest",
         [](ui::Window& w) {
             w.userText(1401, "10");
             // Page 2's 30 is stored as 1E and page 0's 10 as 0A, and each page shows its own
             // value again when returned to.
             w.userSelect(1400, 2);
             w.userText(1401, "30");
             w.userSelect(1400, 0);
             EXPECT_EQ(w.text(1401), "10");
             w.userSelect(1400, 2);
             EXPECT_EQ(w.text(1401), "30");
             w.userClick(1402);
             w.userClick(ui::idOk);
         },
         {"0A", "02", "1E"},
         "01",
         {},
         true},
        {"a value that fails keeps the list on its page and stores nothing",
         [](ui::Window& w) {
             w.userText(1401, "100");
             // 100 fails: the list stays on page 0, the text stays, and one warning is raised; the
             // OK that follows raises the same warning. 5 then converts and is stored as 05 on
             // leaving the page, before cancel.
             w.userSelect(1400, 1);
             EXPECT_EQ(w.selection(1400), 0);
             EXPECT_EQ(w.text(1401), "100");
             w.userClick(ui::idOk);
             w.userText(1401, "5");
             w.userSelect(1400, 1);
             w.userClick(ui::idCancel);
         },
         {"05", "02", "03"},
         "00",
         {"Please enter an integer between 0 and 99.", "Please enter an integer between 0 and 99."},
         true},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        model::Register image;
        image.setReg(0x050, "01");
        image.setReg(0x060, "02");
        image.setReg(0x070, "03");
        image.setReg(0x041, "00");
        PageEditor editor(image);
        RecordingHost host;
        host.onShown = [&](ui::Window& w) {
            EXPECT_EQ(w.text(1401), "1");
            c.act(w);
        };
        host.runModal(editor);
        EXPECT_EQ(image.reg(0x050), c.stored[0]);
        EXPECT_EQ(image.reg(0x060), c.stored[1]);
        EXPECT_EQ(image.reg(0x070), c.stored[2]);
        EXPECT_EQ(image.reg(0x041), c.flag);
        std::vector<std::string> messages;
        for (const ui::Message& m : host.messages)
            messages.push_back(m.text);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(image.changed, c.changed);
        EXPECT_EQ(editor.shownPages.front(), 0); // shown(page) runs for the first page too
    }
}

} // namespace pages
