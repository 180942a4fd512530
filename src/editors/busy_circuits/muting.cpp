/*
 * Editor for a single circuit mask: eight circuit boxes under one group box, bound to the whole
 * MutingNoCarrier register by addCircuitGroup, with OK, Abbrechen and Hilfe buttons along the
 * bottom edge.
 */
#include "editors/busy_circuits/muting.h"

#include "model/register_map.h"

namespace editors {

namespace {
constexpr int regMuting = model::first(model::Reg::MutingNoCarrier);
} // namespace

Muting::Muting(model::Register& image) : Editor(image, edits, "Muting", 233, 103)
{
    setHelp(idHelp, "Muting",
            "Bei gesetzten Häkchen werden für den ausgewählten Kreis Hörer\n"
            "und Lautsprecher stummgeschaltet (Muting) wenn kein Träger\n"
            "erkannt ist.");
    addCircuitGroup({regMuting, circuitIds(1057)}, idStatic,
                    "Hörer und Lautsprecher stummschalten, wenn kein Träger anliegt", {7, 7, 219, 66});
    addOkCancelHelp();
}

} // namespace editors
