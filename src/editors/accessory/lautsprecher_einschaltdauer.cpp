#include "editors/accessory/lautsprecher_einschaltdauer.h"

#include "model/register_map.h"

#include <array>
#include <string>

namespace editors {

namespace {
constexpr int firstReg = model::first(model::Reg::DecOnTime); // circuit n is register firstReg + n - 1
// The labels of circuits 5-8; those of circuits 1-4 have no id.
constexpr std::array<int, 4> lowerLabels = {1095, 1096, 1104, 1105};
// Label columns and rows, so that each run-time field covers the gap between
// "Kreis n:" and "s" of its label (for a main window of 452 x 525 pixels).
constexpr std::array<int, 4> labelX = {20, 86, 151, 217};
constexpr std::array<int, 2> labelY = {14, 36};
} // namespace

LautsprecherEinschaltdauer::LautsprecherEinschaltdauer(model::Register& image, ui::Window& mainWindow)
    : Editor(image, mainWindow, edits, "Lautsprecher-Einschaltdauer bei DEC1", 292, 87)
{
    setHelp(idHelp, "Lautsprecher-Einschaltdauer",
            "Wird durch Auswertung in einem KZL-Modul der Schaltausgang DEC1\n"
            "geschaltet, dann wird die Lautsprecher-NF des zugeordneten Sprech-\n"
            "kreises für die Zeitspanne T eingeschaltet. T kann hier von 0 bis 255\n"
            "Sekunden betragen. (Standard: 10s)");
    for (int a = 0; a < model::maxCircuits; ++a) {
        const int id = a < 4 ? idStatic : lowerLabels[a - 4];
        addLabel(id, circuitCaption(a + 1) + ":             s", {labelX[a % 4], labelY[a / 4], 58, 8});
    }
    addOkCancelHelp();
}

void LautsprecherEinschaltdauer::createRuntime()
{
    const ui::Placement at = placement();
    for (int a = 0; a < model::maxCircuits; ++a) {
        const int c = a % 4, r = a / 4;
        ui::Control& edit = runtimeEdit(
            10 + a,
            ui::Placement::edges(at.gridX(70, 100, c), at.gridY(20, 40, r), at.gridX(102, 100, c), at.gridY(42, 40, r)),
            true);
        edit.label = circuitCaption(a + 1); // its label is a template control around it
        bindInteger(edit, firstReg + a, 0, 255);
        needsCircuit(a + 1, {&edit});
        if (a >= 4)
            needsCircuit(a + 1, {&ctl(lowerLabels[a - 4])});
    }
}

} // namespace editors
