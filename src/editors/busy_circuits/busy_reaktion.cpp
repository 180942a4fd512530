/*
 * Builds the dialog for how the console reacts to an active busy line on each circuit. One mask
 * chooses the blinking indicator, one locks transmitting, and one mutes the loudspeaker. All three
 * use normal sense with absent circuits cleared, so on a 4-circuit console OK writes bits 5 to 8
 * of each mask as 0.
 */
#include "editors/busy_circuits/busy_reaktion.h"

#include "model/register_map.h"

namespace editors {

namespace {
constexpr int regIndicator = model::first(model::Reg::BusyIndicator);
constexpr int regTransmitLock = model::first(model::Reg::BusyTransmitLock);
constexpr int regLoudspeakerMute = model::first(model::Reg::BusyLoudspeakerMute);
} // namespace

BusyReaktion::BusyReaktion(model::Register& image)
    : Editor(image, edits, "Reaktion des Zarvo auf aktive Busy-Leitung", 233, 259)
{
    setHelp(idHelp, "Reaktion auf aktive Busy-Leitungen",
            "Eine als aktiv erkannte Busy-Leitung wird vom Zarvo wahlweise durch\n"
            "eine blinkende Auswahlanzeige oder Sendeanzeige angezeigt.\n\n"
            "Bei erkannter Busy-Leitung kann die Sendertastung für diesen Kreis\n"
            "gesperrt werden. Weiterhin ist es möglich, die Lautsprecher-NF für\n"
            "Kreise mit aktiver Busy-Leitung stummzuschalten.");
    // A cleared box in the first group means the selection indicator blinks.
    addCircuitGroup({regIndicator, circuitIds(1084)}, idStatic,
                    "Blinkende Anwahl- (Feld frei) oder Sendeanzeige (Haken gesetzt)", {7, 7, 219, 70});
    // Ids 1092 to 1099 follow directly after the first group's 1084 to 1091. The group boxes step
    // down by 76.
    addCircuitGroup({regTransmitLock, circuitIds(1092)}, idStatic,
                    "Sendertastung gesperrt bei aktiver Busy-Leitung auf:", {7, 83, 219, 70});
    addCircuitGroup({regLoudspeakerMute, circuitIds(1100)}, idStatic,
                    "Lautsprecher-NF stummgeschaltet bei aktiver Busy-Leitung auf:", {7, 159, 219, 70});
    addOkCancelHelp();
}

} // namespace editors
