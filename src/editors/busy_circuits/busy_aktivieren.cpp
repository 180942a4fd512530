/*
 * Builds a dialog of two circuit masks that activate each circuit's busy line, one on selection
 * and one on transmit. Both use normal sense, so a checked box stores 1. The bits of circuits the
 * console lacks are written as 0.
 */
#include "editors/busy_circuits/busy_aktivieren.h"

#include "model/register_map.h"

namespace editors {

namespace {
constexpr int regOnSelection = model::first(model::Reg::BusyOnSelection);
constexpr int regOnTransmit = model::first(model::Reg::BusyOnTransmit);
} // namespace

BusyAktivieren::BusyAktivieren(model::Register& image) : Editor(image, edits, "Busy-Leitung aktivieren", 233, 180)
{
    setHelp(idHelp, "Busy-Leitungen aktivieren",
            "Die Busy-Leitungen können aktiviert werden für den Fall, dass der\n"
            "jeweilige Funkkreis angewählt ist und/oder für den Fall, dass auf dem\n"
            "Funkkreis gesendet wird.");
    addCircuitGroup({regOnSelection, circuitIds(1076)}, idStatic,
                    "Busy-Leitung wird aktiviert bei Anwahl von:", {7, 7, 219, 68});
    // Ids 1084 to 1091. The group sits 75 below the first one.
    addCircuitGroup({regOnTransmit, circuitIds(1084)}, idStatic,
                    "Busy-Leitung wird aktiviert beim Senden auf:", {7, 82, 219, 68});
    addOkCancelHelp();
}

} // namespace editors
