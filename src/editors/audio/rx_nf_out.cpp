/*
 * Builds the dialog for the RX audio outputs and the muting outputs. It has five circuit masks.
 * Two are inverted and mute RX audio while transmitting on the own or another circuit. Three are
 * normal and switch a muting output on no squelch, own PTT or other PTT. All five keep the bits of
 * circuits the console lacks as loaded. A button opens the per-key muting window on the same
 * image, and that window's result decides whether this window still stores its own boxes.
 */
#include "editors/audio/rx_nf_out.h"

#include "editors/audio/schaltout.h"
#include "model/register_map.h"

namespace editors {

namespace {
constexpr int idMutingPerKey = 1043;
constexpr int idNoSquelchGroup = 1016;
constexpr int idOwnPttGroup = 1017;
constexpr int idOtherPttGroup = 1027;
// Width of each of the two columns of group boxes.
constexpr int column = 224;
// Left edge of the second column: a margin of 7, plus the column width of 224, plus a gap of 8,
// gives 239.
constexpr int right = 7 + column + 8;
constexpr int regRxMuteOwn = model::first(model::Reg::RxMuteOwn);
constexpr int regRxMuteOther = model::first(model::Reg::RxMuteOther);
constexpr int regNoSquelch = model::first(model::Reg::MutingNoSquelch);
constexpr int regOwnPtt = model::first(model::Reg::MutingOwnPtt);
constexpr int regOtherPtt = model::first(model::Reg::MutingOtherPtt);
} // namespace

RXNFOut::RXNFOut(model::Register& image) : Editor(image, edits, "RX-NF-Ausgänge", 470, 268)
{
    setHelp(idHelp, "RX-NF-Ausgänge und Muting-Ausgänge",
            "Hier kann für jeden Kreis separat definiert werden, ob der jeweilige\n"
            "RX-NF-Ausgang stummgeschaltet wird, wenn auf eben diesem Kreis\n"
            "Kreis gesendet wird. Ebenso kann der RX-NF-Ausgang stummgeschaltet\n"
            "werden, wenn auf einem beliebigen anderen Kreis gesendet wird.\n\n"
            "Mit dem RX-NF-Ausgang wird auch die jeweilige Lautsprecher-NF\n"
            "stummgeschaltet. Da der Lautsprecher beim Senden jedoch sowieso\n"
            "deaktiviert wird, ist dies normalerweise nicht von Bedeutung.\n"
            "Ausnahme: TETRA-Digitalfunk\n\n"
            "Des Weiteren können die Muting-Ausgänge abhängig von unterschied-\n"
            "lichen Ereignissen - PTT (nur KRTX8a) und Squelch - aktiv geschaltet\n"
            "werden.\n\n"
            "Die RX-NF- und die Muting-Ausgänge befinden sich intern an einer\n"
            "26-poligen Latch-Buchse (KRTX4a: ST16, KRTX8a: ST15, siehe Anleitung).");
    // Circuits 5-8 are only greyed on 4a: their bits go back as loaded.
    // The RX-audio registers hold "not muted" bits, so their boxes show the inverse.
    addCircuitGroup({regRxMuteOwn, {1044, 1045, 1050, 1051, 1052, 1053, 1054, 1055}, Sense::Inverted, Absent::Kept},
                    idStatic, "RX-NF-Out wird bei Senden auf eigenem Kreis stummgeschaltet", {7, 7, column, 114});
    // Placed below the first group at 127, which is its top of 7 plus its height of 114 plus a gap
    // of 6.
    addCircuitGroup({regRxMuteOther, {1046, 1047, 1056, 1057, 1058, 1059, 1060, 1061}, Sense::Inverted, Absent::Kept},
                    idStatic, "RX-NF-Out wird bei Senden auf anderem Kreis stummgeschaltet", {7, 127, column, 114});
    // Normal sense: a checked box stores 1 and activates the muting output. The three right-hand
    // groups step down by 80, which is a height of 74 plus a gap of 6.
    addCircuitGroup({regNoSquelch, circuitIds(1065), Sense::Normal, Absent::Kept}, idNoSquelchGroup,
                    "Muting aktiv, wenn kein Squelch auf eigenem Kreis vorhanden ist", {right, 7, column, 74});
    addCircuitGroup({regOwnPtt, circuitIds(1073), Sense::Normal, Absent::Kept}, idOwnPttGroup,
                    "Muting aktiv bei PTT auf eigenem Kreis", {right, 87, column, 74});
    addCircuitGroup({regOtherPtt, circuitIds(1081), Sense::Normal, Absent::Kept}, idOtherPttGroup,
                    "Muting aktiv bei PTT auf anderem Kreis", {right, 167, column, 74});
    // This button's id is the one addNested hooks below, so pressing the button opens the per-key
    // window.
    addButton(idMutingPerKey, "Mutingausgänge über Taste schalten...", {7, 247, 140, 14});
    // The per-key window works on image_, the same image this window edits. Its okResult reports
    // Cancel when its "disable other functions" box was checked on OK, and that is the case the
    // handler below answers by closing here.
    addNested(
        idMutingPerKey, [this] { return std::make_unique<SCHALTOUT>(image_); },
        [this](ui::Result result) {
            // The per-key window has stored into the image itself; after its cancel
            // result this window's boxes (muting masks included) would overwrite that.
            if (result == ui::Result::Cancel)
                close(ui::Result::Ok);
        });
    addOkCancelHelp();
}

} // namespace editors
