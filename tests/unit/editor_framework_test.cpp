// The shared editor mechanics: circuit groups in both senses and both 4a
// modes, radio groups bound to values, and the toolkit's range checks.

#include "editors/editor.h"
#include "model/register.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class RecordingHost : public ui::Host {
public:
    std::vector<ui::Message> messages;
    ui::Result runModal(ui::Window& window) override
    {
        window.attach(*this);
        window.show();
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
    ui::Answer showMessage(const ui::Message& message, const ui::Window*) override
    {
        messages.push_back(message);
        return ui::Answer::Ok;
    }
};

// One circuit group on register 0x040.
class GroupEditor : public editors::Editor {
public:
    GroupEditor(model::Register& image, editors::Sense sense, editors::On4a on4a)
        : Editor(image, "Test", 233, 100)
    {
        addCircuitGroup({0x040, editors::circuitIds(1100), sense, on4a}, editors::idStatic, "Gruppe", {7, 7, 219, 60});
        addOkCancelHelp();
    }
};

struct GroupCase {
    const char* name;
    editors::Sense sense;
    editors::On4a on4a;
    bool model8a;
    const char* loaded;
    const char* checkedBoxes; // circuit 1..8, '1' = checked
    const char* storedAfterOk;
};

const GroupCase groupCases[] = {
    {"normal 8a", editors::Sense::Normal, editors::On4a::Cleared, true, "A5", "10100101", "A5"},
    {"normal 4a cleared", editors::Sense::Normal, editors::On4a::Cleared, false, "A5", "10100000", "05"},
    {"normal 4a kept", editors::Sense::Normal, editors::On4a::Kept, false, "A5", "10100101", "A5"},
    {"inverted 8a", editors::Sense::Inverted, editors::On4a::Cleared, true, "A5", "01011010", "A5"},
    {"inverted 4a cleared", editors::Sense::Inverted, editors::On4a::Cleared, false, "A5", "01011111", "05"},
    {"inverted 4a kept", editors::Sense::Inverted, editors::On4a::Kept, false, "F0", "11110000", "F0"},
    {"lower-case text", editors::Sense::Normal, editors::On4a::Cleared, true, "3a", "01011100", "3A"},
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
                EXPECT_EQ(w.isEnabled(1100 + n), n < 4 || c.model8a) << "circuit " << n + 1;
            }
            w.userClick(1);
        };
        EXPECT_EQ(host.runModal(editor), ui::Result::Ok);
        EXPECT_EQ(image.reg(0x040), c.storedAfterOk);
        EXPECT_TRUE(image.changed);
        EXPECT_TRUE(host.messages.empty());
    }
}

// A radio group whose register can hold a value no button stands for.
class RadioEditor : public editors::Editor {
public:
    explicit RadioEditor(model::Register& image)
        : Editor(image, "Test", 174, 92)
    {
        addRadioChoices(choices, {{7, 7, 100, 10}, {7, 21, 100, 10}, {7, 35, 100, 10}});
        selectRadioValue(*this, choices, image_.reg(0x041) == "01" ? 1 : image_.reg(0x041) == "02" ? 2 : 9);
        addOkCancelHelp();
    }

private:
    bool validate() override { return validateRadio(1200); }
    void store() override { image_.setReg(0x041, radioValue(*this, choices) == 2 ? "02" : "01"); }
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
        w.setRadioIndex(1200, -1);
        w.userClick(1);
        EXPECT_FALSE(w.isClosed());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, "Please enter an integer between 0 and 2.");
        EXPECT_EQ(host.messages[0].title, ui::applicationTitle);
        EXPECT_EQ(host.messages[0].icon, ui::Icon::Warning);
        w.userClick(1202);
        w.userClick(1);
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
    explicit IntegerEditor(model::Register& image) : Editor(image, "Test", 100, 50) {}
    bool check(const std::string& text, int* value) { return validateInteger(text, 1, 8, value); }
};

TEST(EditorFramework, IntegerRangeMessages)
{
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
    struct {
        int width, height;
        ui::Rect rect;     // of design edges 10, 20, 110, 45
        int gridX, gridY;  // edge at 10 + 25 * 3 and 20 + 25 * 3
    } const cases[] = {
        {393, 555, {10, 20, 100, 25}, 85, 95},
        {786, 1110, {20, 40, 200, 50}, 170, 190},
        {500, 700, {12, 25, 127, 31}, 105, 118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const ui::Placement place{{c.width, c.height}};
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
