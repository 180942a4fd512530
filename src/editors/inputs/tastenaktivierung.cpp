#include "editors/inputs/tastenaktivierung.h"

#include "model/register_map.h"

#include <array>
#include <string>

namespace editors {

namespace {
constexpr int firstReg = model::first(model::Reg::KeyEnable); // row k is register firstReg + k
constexpr int rows = model::last(model::Reg::KeyEnable) - firstReg + 1;

// The two call keys sit in the other order on a 4-circuit console.
const std::array<const char*, rows> labels = {"Kreis", "VOL+", "VOL-", "LS", "Ruf 1", "Ruf 2", "Senden"};
const std::array<const char*, rows> labelsSwapped = {"Kreis", "VOL+", "VOL-", "LS", "Ruf 2", "Ruf 1", "Senden"};
} // namespace

Tastenaktivierung::Tastenaktivierung(model::Register& image, ui::Window& mainWindow)
    : Editor(image, mainWindow, edits, "Tastenaktivierung/-deaktivierung", 492, 199)
{
    setHelp(idHelp, "Tastenaktivierung",
            "Jede einzelne der Tasten des Zarvos kann deaktiviert werden. Das\n"
            "Betätigen einer deaktivierten Taste wird vom Zarvo ignoriert und löst\n"
            "keine Funktion aus.\n"
            "Standardmäßig sind alle Tasten aktiviert(Häkchen sind gesetzt).\n");
    addLabel(idStatic, "Häkchen gesetzt: Taste aktiviert          Feld frei: Taste deaktiviert", {10, 181, 300, 8});
    addOkCancelHelp();
}

void Tastenaktivierung::createRuntime()
{
    const ui::Placement at = placement();
    const auto& keyLabels = variant().callKeysSwapped ? labelsSwapped : labels;
    std::array<CircuitBoxes, rows> boxes; // per row, circuits 1-8
    for (int w = 0; w < model::maxCircuits; ++w) {
        for (int k = 0; k < rows; ++k) {
            ui::Rect r = ui::Placement::edges(at.gridX(30, 90, w), at.gridY(36, 35, k), at.gridX(85, 90, w),
                                              at.gridY(56, 35, k));
            boxes[k][w] = &runtimeCheck(10 + 7 * w + k, keyLabels[k], r);
        }
        // The group boxes of circuits 2 and 3 share their ids with OK and
        // "Abbrechen": they are only ever used through this reference.
        ui::Control& group =
            runtimeGroupBox(w, "Funkkreis " + std::to_string(w + 1),
                            ui::Placement::edges(at.gridX(17, 90, w), at.y(8), at.gridX(95, 90, w), at.y(281)));
        needsCircuit(w + 1, {&group});
        std::vector<ui::Control*> column;
        for (int k = 0; k < rows; ++k)
            column.push_back(boxes[k][w]);
        inGroup(group, column);
    }
    // All eight bits go back as shown; on 4a circuits 5-8 are greyed with their loaded bits.
    for (int k = 0; k < rows; ++k)
        bindCircuits(firstReg + k, boxes[k], Absent::Kept);
}

} // namespace editors
