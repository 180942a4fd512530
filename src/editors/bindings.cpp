/*
 * Helpers that tie dialog controls to register values. They give the ids and captions of the eight
 * circuits, map radio groups to values, and map list entries to codes by their text. They act
 * through ui::Window, so any editor can use them.
 */
#include "editors/bindings.h"

namespace editors {

// Example: circuitIds(1065) gives 1065 through 1072.
CircuitIds circuitIds(int first)
{
    CircuitIds ids{};
    for (int n = 0; n < model::maxCircuits; ++n)
        ids[n] = first + n;
    return ids;
}

std::string circuitCaption(int circuit)
{
    return "Kreis " + std::to_string(circuit);
}

std::vector<std::string> circuitCaptions(int count)
{
    std::vector<std::string> captions;
    for (int c = 1; c <= count; ++c)
        captions.push_back(circuitCaption(c));
    return captions;
}

void selectRadioValue(ui::Window& window, const RadioGroup& group, int value)
{
    for (const RadioChoice& choice : group)
        window.setChecked(choice.id, choice.value == value);
}

// The first checked button, in group order, gives the value. The result is nullopt when no button
// is checked.
std::optional<int> radioValue(const ui::Window& window, const RadioGroup& group)
{
    for (const RadioChoice& choice : group)
        if (window.checked(choice.id))
            return choice.value;
    return std::nullopt;
}

// The captions are static, so the c_str pointers stored in the choices stay valid as long as the
// program runs. The codes are circuit numbers 1 to 8, not list positions.
const ListCodes& circuitChoices()
{
    static const std::vector<std::string> captions = circuitCaptions(model::maxCircuits);
    static const ListCodes choices = [] {
        ListCodes codes;
        for (int n = 0; n < model::maxCircuits; ++n)
            codes.push_back({captions[n].c_str(), n + 1});
        return codes;
    }();
    return choices;
}

std::vector<std::string> listTexts(const ListCodes& codes)
{
    std::vector<std::string> texts;
    for (const ListCode& code : codes)
        texts.emplace_back(code.text);
    return texts;
}

// The first entry with this code whose text the control can select wins. If no entry can be
// selected, the selection is cleared to -1.
void selectByCode(ui::Window& window, int id, const ListCodes& codes, int code)
{
    for (const ListCode& entry : codes)
        if (entry.code == code && window.selectEntry(id, entry.text))
            return;
    window.setSelection(id, -1);
}

// Needs both a matching text and a real selection, so text typed into a drop-down that merely
// equals an entry gives nullopt.
std::optional<int> selectedCode(const ui::Window& window, int id, const ListCodes& codes)
{
    const std::string text = window.selectedEntry(id);
    for (const ListCode& entry : codes)
        if (text == entry.text && window.selection(id) >= 0)
            return entry.code;
    return std::nullopt;
}

} // namespace editors
