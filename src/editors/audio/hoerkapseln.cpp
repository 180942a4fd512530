/*
 * Builds the earpiece audio dialog. A radio pair sets whether a circuit's audio reaches the
 * earpiece when the circuit is selected alone, or only when its loudspeaker is also on. Two rows
 * of circuit boxes mute the earpiece while transmitting on the own circuit or on any other
 * circuit. The radio pair writes one bit of the switching register. Each circuit group writes a
 * whole mask register, and both groups are shown inverted.
 */
#include "editors/audio/hoerkapseln.h"

#include "model/register_map.h"

namespace editors {

namespace {
constexpr int regSwitching = model::first(model::Reg::EarpieceSwitching);
constexpr int regMuteOwn = model::first(model::Reg::EarpieceMuteOwn);
constexpr int regMuteOther = model::first(model::Reg::EarpieceMuteOther);

// Bit 4 of the switching register.
const RadioGroup earpieceSwitching = {
    {1074, "NF ist auf Hörer geschaltet, wenn Kreis UND Lautsprecher an", 0},
    {1075, "NF ist auf Hörer geschaltet, wenn Kreis an", 1},
};
} // namespace

Hoerkapseln::Hoerkapseln(model::Register& image) : Editor(image, edits, "Hörkapseln", 233, 226)
{
    setHelp(idHelp, "Hörkapseln",
            "Mit Hörkapsel-NF ist hier immer sowohl die NF am Handhörer als\n"
            "auch die auf dem Headset betroffen.\n\n"
            "Standardmäßig ist die Hörkapsel-NF nur aktiviert, wenn der jeweilige\n"
            "Funkkreis angewählt ist UND der Lautsprecher für diesen Kreis aktiviert\n"
            "ist. Alternativ kann eingestellt werden, dass die Kreisaktivierung allein\n"
            "ausreicht. Ob der Lautsprecher aktiv ist, ist dann unerheblich.\n\n"
            "Des Weiteren kann für jeden Kreis separat definiert werden, ob die\n"
            "Hörkapsel-NF stummgeschaltet wird, wenn auf eben diesem Kreis\n"
            "gesendet wird.\n\n"
            "Ebenso kann die Hörkapsel-NF stummgeschaltet werden, wenn auf\n"
            "einem beliebigen anderen Kreis gesendet wird.\n");
    // The buttons are stacked 13 units apart. Value 0 (the first button) needs circuit AND
    // loudspeaker. Value 1 (the second) needs the circuit alone.
    addRadioChoices(earpieceSwitching, {{7, 8, 219, 10}, {7, 21, 219, 10}});
    bindRadioBits(earpieceSwitching, regSwitching, 4, 1); // the other bits of the register stay
    // A set bit means "not muted", so the boxes show the inverse.
    addCircuitGroup({regMuteOwn, {1044, 1045, 1050, 1051, 1052, 1053, 1054, 1055}, Sense::Inverted}, idStatic,
                    "Hörkapsel wird bei Senden auf eigenem Kreis stummgeschaltet", {7, 38, 219, 76});
    // The box ids are listed one by one because they are not consecutive. A checked box stores 0,
    // so on an 8-circuit mask checking circuit 2 clears its bit and mutes the earpiece whenever
    // another circuit transmits.
    addCircuitGroup({regMuteOther, {1046, 1047, 1056, 1057, 1058, 1059, 1060, 1061}, Sense::Inverted}, idStatic,
                    "Hörkapsel wird bei Senden auf anderem Kreis stummgeschaltet", {7, 120, 219, 76});
    addOkCancelHelp();
}

} // namespace editors
