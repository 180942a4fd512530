#pragma once
// Controls bound to register values: circuit check boxes to a circuit mask,
// radio buttons to values, list entries to codes (by their text, never by
// their position, so a sorted list cannot shift the meaning).

#include "model/variant.h"
#include "ui/window.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace editors {

enum class Sense {
    Normal,   // checked = bit 1
    Inverted, // checked = bit 0
};

// What the boxes of the circuits a console lacks (5-8 on a 4a) mean.
enum class Absent {
    Cleared, // not read; OK writes their bits as 0
    Kept,    // read and written back as loaded (the boxes are only greyed)
};

using CircuitIds = std::array<int, model::maxCircuits>;            // check box of circuit 1 .. 8
using CircuitBoxes = std::array<ui::Control*, model::maxCircuits>; // the boxes of circuit 1 .. 8

struct CircuitGroup {
    int reg;        // register of the circuit mask
    CircuitIds ids; // check box of circuit 1 .. 8
    Sense sense = Sense::Normal;
    Absent absent = Absent::Cleared;
};

// Ids first, first + 1, ... first + 7.
CircuitIds circuitIds(int first);

// "Kreis 1" .. "Kreis 8": the caption of a circuit's control or list entry.
std::string circuitCaption(int circuit);
std::vector<std::string> circuitCaptions(int count); // circuits 1 .. count

struct RadioChoice {
    int id;
    const char* caption;
    int value;
};
using RadioGroup = std::vector<RadioChoice>; // in the group's creation order

// Checks the button bound to value; none is checked when no button has it.
void selectRadioValue(ui::Window& window, const RadioGroup& group, int value);
std::optional<int> radioValue(const ui::Window& window, const RadioGroup& group);

struct ListCode {
    const char* text;
    int code;
};
using ListCodes = std::vector<ListCode>;

// "Kreis 1" .. "Kreis 8", each coded by its circuit number: a list that chooses one circuit.
const ListCodes& circuitChoices();

std::vector<std::string> listTexts(const ListCodes& codes);
// Selects the entry whose code it is; clears the selection when there is none.
void selectByCode(ui::Window& window, int id, const ListCodes& codes, int code);
std::optional<int> selectedCode(const ui::Window& window, int id, const ListCodes& codes);

} // namespace editors
