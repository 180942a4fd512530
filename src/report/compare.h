#pragma once
// What differs between two configurations, as the user reads it: the decoded
// settings first ("Feature › Group › Control: old → new"), then the options and
// registers by address, so that registers no editor shows count too.

#include "report/text.h"

#include <string>
#include <vector>

namespace model {
class Register;
}

namespace report {

enum class Option { Board, Fms };

struct OptionChange {
    Option option;
    bool before, after;
};

struct RegisterChange {
    int address;
    std::string before, after; // as the images hold them
};

struct Comparison {
    std::vector<Change> settings; // the decoded values; only looked at when an option or a register differs
    std::vector<OptionChange> options;
    std::vector<RegisterChange> registers; // only the registers both images hold
    bool equal() const { return options.empty() && registers.empty(); }
};

Comparison compare(const model::Register& before, const model::Register& after);

// Named: each register line ends with what the register holds, from the
// register map ("R09F 0A 77  nicht belegt").
enum class Meanings { Left, Named };

// The lines of a comparison: the settings, then "Koppelfeldplatine ja nein" and
// "R024 5C 01"; empty when the options and every register both images hold are equal.
std::vector<std::string> differences(const Comparison& comparison, Meanings meanings = Meanings::Left);
// The same for compare(before, after).
std::vector<std::string> differences(const model::Register& before, const model::Register& after,
                                     Meanings meanings = Meanings::Left);

// The lines of differences(), or "Keine Abweichung." alone.
std::string differenceText(const model::Register& before, const model::Register& after);

} // namespace report
