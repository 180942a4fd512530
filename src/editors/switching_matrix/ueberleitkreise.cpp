#include "editors/switching_matrix/ueberleitkreise.h"

#include "model/register_map.h"

#include <string>

namespace editors {

namespace {
constexpr int regKey1 = model::first(model::Reg::RelayKeys);      // key k + 1 is register regKey1 + k
constexpr int regRs1Always = model::first(model::Reg::Rs1Always); // RS1 in addition to RS2
constexpr int regRs1Single = model::first(model::Reg::Rs1Single); // RS1 only when relaying to exactly one circuit
} // namespace

Ueberleitkreise::Ueberleitkreise(model::Register& image, ui::Window& mainWindow)
    : Editor(image, mainWindow, edits, "Überleitkreise", 493, 318)
{
    setHelp(idHelp, "Überleitkreise",
            "Durch langes Betätigen der Lautsprechertasten können verschiedene\n"
            "Überleitungen aktiviert werden. Für jede LS-Taste kann separat\n"
            "definiert werden, welche Kreise für Überleitungen berücksichtigt\n"
            "werden. Für eine der LS-Tasten sollten alle Kreise deaktiviert sein,\n"
            "um Überleitungen komplett ausschalten zu können. Ist eine Überlei-\n"
            "tung aktiviert, so wird eine eingehende NF eines der Überleitkreise\n"
            "direkt auf die anderen Kreise der Überleitung gesendet.\n\n"
            "Die Überleitung zu dem Kreis von dem die NF stammt (RS1) ist stan-\n"
            "dardmäßig deaktiviert. Dies kann jedoch für jeden Kreis aktiviert\n"
            "werden; entweder nur für den Fall, dass nur dieser Kreis aktiviert\n"
            "ist oder aber in jedem Fall.");
    addOkCancelHelp();
}

void Ueberleitkreise::createRuntime()
{
    const ui::Placement at = placement();
    // Several ids below are taken twice (69: the title and a box of key 8;
    // 70-73: the group boxes of keys 1-4 and boxes of key 8): every control
    // is bound through its reference.
    runtimeLabel(69, "Vordefinierte Überleitkreise", at.rect(282, 12, 475, 30));
    for (int k = 0; k < 8; ++k) {
        std::vector<ui::Control*> boxes;
        for (int i = 0; i < 8; ++i)
            boxes.push_back(&runtimeCheck(10 + 8 * k + i, circuitCaption(i + 1),
                                          ui::Placement::edges(at.gridX(30, 90, k), at.gridY(66, 35, i),
                                                               at.gridX(85, 90, k), at.gridY(86, 35, i))));
        inGroup(runtimeGroupBox(70 + k, "LS-Taste " + std::to_string(k + 1),
                                ui::Placement::edges(at.gridX(17, 90, k), at.y(38), at.gridX(95, 90, k), at.y(343))),
                boxes);
        bindMask(regKey1 + k, boxes);
    }
    // Two groups side by side, each circuits 1-4 above 5-8.
    const int firstIds[] = {80, 90};
    const int lefts[] = {30, 390};
    const int regs[] = {regRs1Always, regRs1Single};
    for (int g = 0; g < 2; ++g) {
        std::vector<ui::Control*> boxes;
        for (int c = 1; c <= 8; ++c) {
            const int m = (c - 1) % 4, j = (c - 1) / 4;
            boxes.push_back(&runtimeCheck(firstIds[g] + c - 1, circuitCaption(c),
                                          ui::Placement::edges(at.gridX(lefts[g], 90, m), at.gridY(400, 35, j),
                                                               at.gridX(lefts[g] + 55, 90, m), at.gridY(421, 35, j))));
        }
        if (g == 0)
            inGroup(runtimeGroupBox(89, "RS1 ist zusätzlich zu RS2 aktiviert", at.rect(17, 372, 365, 468)), boxes);
        else
            inGroup(runtimeGroupBox(99, "RS1 ist nur aktiv wenn auf genau einen Kreis übergeleitet wird",
                                    at.rect(377, 372, 725, 468)),
                    boxes);
        bindMask(regs[g], boxes);
    }
}

// A whole circuit mask, all eight boxes enabled: the board exists only on 8a.
void Ueberleitkreise::bindMask(int reg, const std::vector<ui::Control*>& boxes)
{
    for (int n = 0; n < model::maxCircuits; ++n)
        bindBit(*boxes[n], reg, n);
}

} // namespace editors
