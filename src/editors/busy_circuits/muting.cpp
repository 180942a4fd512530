#include "editors/busy_circuits/muting.h"

namespace editors {

Muting::Muting(model::Register& image)
    : Editor(image, "Muting", 233, 103)
{
    setHelp(idHelp, "Muting",
            "Bei gesetzten Häkchen werden für den ausgewählten Kreis Hörer\n"
            "und Lautsprecher stummgeschaltet (Muting) wenn kein Träger\n"
            "erkannt ist.");
    addCircuitGroup({0x053, circuitIds(1057)}, idStatic,
                    "Hörer und Lautsprecher stummschalten, wenn kein Träger anliegt", {7, 7, 219, 66});
    addOkCancelHelp();
}

} // namespace editors
