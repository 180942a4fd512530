#pragma once
// What differs between two configurations, as the user reads it: the decoded
// settings first ("Feature › Group › Control: old → new"), then the options and
// registers by address, so that registers no editor shows count too.

#include <string>
#include <vector>

namespace model {
class Register;
}

namespace report {

// Named: each register line ends with what the register holds, from the
// register map ("R09F 0A 77  nicht belegt").
enum class Meanings { Left, Named };

// Empty when the options and every register both images hold are equal.
std::vector<std::string> differences(const model::Register& before, const model::Register& after,
                                     Meanings meanings = Meanings::Left);

// The lines of differences(), or "Keine Abweichung." alone.
std::string differenceText(const model::Register& before, const model::Register& after);

} // namespace report
