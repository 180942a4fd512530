#include "editors/bindings.h"

namespace editors {

std::array<int, 8> circuitIds(int first)
{
    std::array<int, 8> ids{};
    for (int n = 0; n < 8; ++n)
        ids[n] = first + n;
    return ids;
}

namespace {
bool readsCircuit(int n, const CircuitGroup& group, bool model8a)
{
    return n < 4 || model8a || group.on4a == On4a::Kept;
}
} // namespace

void loadCircuits(ui::Window& window, const CircuitGroup& group, const std::string& bits, bool model8a)
{
    const bool checkedMeans = group.sense == Sense::Normal;
    for (int n = 0; n < 8; ++n) {
        bool bit = readsCircuit(n, group, model8a) && n < static_cast<int>(bits.size()) && bits[n] == '1';
        window.setChecked(group.ids[n], bit == checkedMeans);
    }
}

std::string circuitBits(const ui::Window& window, const CircuitGroup& group, bool model8a)
{
    const bool checkedMeans = group.sense == Sense::Normal;
    std::string bits = "00000000";
    for (int n = 0; n < 8; ++n) {
        bool bit = window.checked(group.ids[n]) == checkedMeans;
        if (bit && readsCircuit(n, group, model8a))
            bits[n] = '1';
    }
    return bits;
}

void disableCircuits58(ui::Window& window, const CircuitGroup& group)
{
    for (int n = 4; n < 8; ++n)
        window.setEnabled(group.ids[n], false);
}

void selectRadioValue(ui::Window& window, const RadioGroup& group, int value)
{
    for (const RadioChoice& choice : group)
        window.setChecked(choice.id, choice.value == value);
}

std::optional<int> radioValue(const ui::Window& window, const RadioGroup& group)
{
    for (const RadioChoice& choice : group)
        if (window.checked(choice.id))
            return choice.value;
    return std::nullopt;
}

std::vector<std::string> listTexts(const ListCodes& codes)
{
    std::vector<std::string> texts;
    for (const ListCode& code : codes)
        texts.emplace_back(code.text);
    return texts;
}

void selectByCode(ui::Window& window, int id, const ListCodes& codes, int code)
{
    for (const ListCode& entry : codes)
        if (entry.code == code && window.selectEntry(id, entry.text))
            return;
    window.setSelection(id, -1);
}

std::optional<int> selectedCode(const ui::Window& window, int id, const ListCodes& codes)
{
    const std::string text = window.selectedEntry(id);
    for (const ListCode& entry : codes)
        if (text == entry.text && window.selection(id) >= 0)
            return entry.code;
    return std::nullopt;
}

} // namespace editors
