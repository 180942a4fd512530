#include "editors/editor.h"

#include "model/codecs.h"
#include "model/register.h"

#include <cctype>
#include <limits>
#include <string>

namespace editors {

namespace {
// Template metrics in dialog units.
constexpr int margin = 7;
constexpr int buttonHeight = 14;
constexpr int buttonGap = 4;
constexpr int checkHeight = 10;
} // namespace

Editor::Editor(model::Register& image, std::string title, int widthDlu, int heightDlu)
    : ui::Window(std::move(title), widthDlu, heightDlu), image_(image)
{
}

bool Editor::is8a() const
{
    return image_.model8a;
}

void Editor::setHelp(int id, std::string topic, std::string text)
{
    helpId_ = id;
    helpTopic_ = std::move(topic);
    helpText_ = std::move(text);
}

void Editor::addButtonRow(const std::vector<ButtonSpec>& buttons)
{
    int x = width() - margin;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        x -= it->width + buttonGap;
    x += buttonGap;
    const int y = height() - margin - buttonHeight;
    for (const ButtonSpec& b : buttons) {
        ui::Control& c = addButton(b.id, b.caption, {x, y, b.width, buttonHeight});
        c.defaultButton = b.id == 1;
        x += b.width + buttonGap;
    }
}

void Editor::addOkCancelHelp()
{
    addButtonRow({{1, "OK"}, {2, "Abbrechen"}, {helpId_, "Hilfe..."}});
}

void Editor::addCircuitGroup(const CircuitGroup& group, int groupBoxId, const std::string& caption, ui::Rect box)
{
    addGroupBox(groupBoxId, caption, box);
    const int column = (box.w - 2 * margin) / 4;
    for (int n = 0; n < 8; ++n) {
        // The two rows sit in the middle of the space below the caption.
        const int top = box.y + 10 + (box.h - 10 - 2 * checkHeight - 4) / 2;
        ui::Rect r{box.x + margin + column * (n % 4), top + (n / 4) * 14, column - 4, checkHeight};
        addCheck(group.ids[n], "Kreis " + std::to_string(n + 1), r);
    }
    circuitGroups_.push_back(group);
    loadCircuits(*this, group, loadBits(group.reg), is8a());
}

void Editor::addRadioChoices(const RadioGroup& group, const std::vector<ui::Rect>& rects)
{
    for (size_t i = 0; i < group.size(); ++i)
        addRadio(group[i].id, group[i].caption, rects.at(i), i == 0);
}

void Editor::onShown()
{
    if (!is8a())
        for (const CircuitGroup& group : circuitGroups_)
            disableCircuits58(*this, group);
    adapt();
}

void Editor::onCommand(int id, ui::Event event)
{
    if (id == helpId_ && event == ui::Event::Clicked && !helpTopic_.empty())
        showHelp(helpTopic_, helpText_);
    else
        handle(id, event);
}

void Editor::onOk()
{
    if (!validate())
        return;
    for (const CircuitGroup& group : circuitGroups_)
        storeBits(group.reg, circuitBits(*this, group, is8a()));
    store();
    // Also without any difference: the close prompt relies on it.
    image_.changed = true;
    close(ui::Result::Ok);
}

namespace {
void rangeMessage(ui::Host& host, const ui::Window* owner, const std::string& text)
{
    host.message({text, "", ui::Icon::Warning, ui::Buttons::Ok}, owner);
}
} // namespace

bool Editor::validateRadio(int anyIdOfGroup)
{
    const int count = static_cast<int>(radioGroupIds(anyIdOfGroup).size());
    if (radioIndex(anyIdOfGroup) >= 0)
        return true;
    rangeMessage(host(), this, "Please enter an integer between 0 and " + std::to_string(count - 1) + ".");
    return false;
}

bool Editor::validateInteger(const std::string& text, int minimum, int maximum, int* value)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i;
    size_t end = i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // Leading zeros do not count towards the length: "0000000005" is 5.
    size_t significant = digits;
    while (significant + 1 < end && text[significant] == '0')
        ++significant;
    if (end == digits || i != text.size() || end - significant > 10) {
        rangeMessage(host(), this, "Please enter an integer.");
        return false;
    }
    const long long parsed = std::stoll(text.substr(start, end - start));
    if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) {
        rangeMessage(host(), this, "Please enter an integer.");
        return false;
    }
    const int v = static_cast<int>(parsed);
    if (v < minimum || v > maximum) {
        rangeMessage(host(), this, "Please enter an integer between " + std::to_string(minimum) + " and "
                                       + std::to_string(maximum) + ".");
        return false;
    }
    *value = v;
    return true;
}

std::string Editor::loadBits(int reg) const
{
    return model::regHex2str8bit(image_.reg(reg));
}

void Editor::storeBits(int reg, const std::string& bits)
{
    image_.setReg(reg, model::str8bit2regHex(bits));
}

} // namespace editors
