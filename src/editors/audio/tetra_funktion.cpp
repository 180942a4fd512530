/*
 * Builds the TETRA dialog. One circuit mask chooses the TETRA circuits. A check box, on OK, copies
 * that mask into the RX-audio register for muting on the own circuit, which belongs to the RX
 * audio outputs editor. That editor shows its register inverted. So a TETRA circuit 2 becomes an
 * unchecked box there, meaning not muted while transmitting on circuit 2, and the loudspeaker
 * stays audible.
 */
#include "editors/audio/tetra_funktion.h"

#include "model/register.h"
#include "model/register_map.h"

namespace editors {

namespace {
constexpr int idAdjust = 1066;
constexpr int regTetra = model::first(model::Reg::TetraCircuits);
// This register belongs to another editor, so it is written only in store() and passed to
// storeRegisters explicitly.
constexpr int regRxSameCircuit = model::first(model::Reg::RxMuteOwn); // owned by the RX audio outputs editor
} // namespace

TetraFunktion::TetraFunktion(model::Register& image) : Editor(image, edits, "TETRA-Funktion", 233, 120)
{
    setHelp(idHelp, "TETRA-Funktion",
            "Im TETRA-Digitalfunk kann erst nach erfolgtem Gesprächsaufbau\n"
            "gesprochen werden. Dazu muss der Aufmerksamkeitston des\n"
            "Funkgeräts empfangen werden. Wird das Schwanenhalsmikrophon\n"
            "benutzt, so ist dies nur bei aktivem Lautsprecher möglich. Ergo wird\n"
            "dieser beim Senden mit dem Schwanenhalsmikrophon nicht mehr\n"
            "stummgeschaltet. Wärend des Gesprächs sind also weiterhin alle\n"
            "aktivierten Kreise zu hören.\n\n"
            "Da die Einstellungen für die RX-NF-Ausgänge auch das Verhalten der\n"
            "Lautsprecher-NF mitbestimmen, müssen diese angeglichen werden\n"
            "(\"RX-NF-Out wird bei Senden auf eigenem Kreis stummgeschaltet\"),\n"
            "was hier automatisiert erfolgen kann (unteres Häkchen setzen).");
    addCircuitGroup({regTetra, {1065, 1067, 1068, 1069, 1070, 1071, 1072, 1073}}, idStatic,
                    "Folgende Funkkreise werden für TETRA-Digitalfunk konfiguriert:", {7, 7, 219, 62});
    addCheck(idAdjust, "Einstellungen für RX-NF-Ausgänge automatisch angleichen", {7, 78, 219, 10});
    // Already aligned when both registers hold the same text.
    setChecked(idAdjust, image_.reg(regRxSameCircuit) == image_.reg(regTetra));
    addOkCancelHelp();
}

// Leaves the RX register untouched unless the align box is checked on OK.
void TetraFunktion::store()
{
    if (!checked(idAdjust))
        return;
    work_.text(regRxSameCircuit) = image_.reg(regTetra);
    // Passes only the register written just above.
    storeRegisters({regRxSameCircuit});
}

} // namespace editors
