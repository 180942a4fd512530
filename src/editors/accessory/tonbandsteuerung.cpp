#include "editors/accessory/tonbandsteuerung.h"

#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"

#include <string>
#include <vector>

namespace editors {

namespace {
// Trelo4 Nr.1, Nr.2; the times in tenths of a second.
constexpr int regCircuits1 = model::first(model::Reg::TapeCircuits), regCircuits2 = regCircuits1 + 1;
constexpr int regTime1 = model::first(model::Reg::TapeRunOn), regTime2 = regTime1 + 1;
constexpr int idTime1 = 1108, idTime2 = 1109;

// Two integer digits and one decimal: the value in tenths of a second
// (50 shows "05,0", 255 "25,5", 5 "00,5").
constexpr model::DecimalFormat tenths{2, 1, 1, 0};

const char* const timeLabel = "Nachlaufzeit für Tonband-Schaltkontakt:                s   (00,0-25,5 s)";
} // namespace

Tonbandsteuerung::Tonbandsteuerung(model::Register& image, ui::Window& mainWindow)
    : Editor(image, mainWindow, edits, "Tonbandsteuerung", 402, 155)
{
    setHelp(idHelp, "Tonbandsteuerung",
            "Die Tonband-Schaltkontakte der jeweiligen Trelo4 werden aktiviert,\n"
            "wenn auf einem der zugeordneten Kreise der Sender getastet oder ein\n"
            "Trägersignal erkannt wird.\n"
            "Nach Wegfall der Einschaltkriterien bleibt der Schaltkontakt noch für\n"
            "die ebenfalls hier einstellbare Nachlaufzeit (Standard: 5s) aktiv.\n");
    // What converted stays stored while a time is rejected, and OK sets the
    // changed flag whatever the times do.
    setOkPolicy(OkPolicy::StoreWhatConverts);
    setChangedFlag(ChangedFlag::OnEveryOk);
    // Each group box leaves room above its time for the run-time row of circuits.
    groups_[0] = &addGroupBox(idStatic, "Tonband-Schaltkontakt von Trelo4 Nr.1 wird gesteuert durch", {7, 6, 388, 54});
    const ui::Control& label1 = addLabel(idStatic, timeLabel, {14, 38, 230, 8});
    ui::Control& time1 = addEdit(idTime1, {144, 36, 24, 12}, 4);
    nameBy(time1, label1);
    inGroup(*groups_[0], {&time1});
    groups_[1] = &addGroupBox(idStatic, "Tonband-Schaltkontakt von Trelo4 Nr.2 wird gesteuert durch", {7, 66, 388, 54});
    const ui::Control& label2 = addLabel(idStatic, timeLabel, {14, 102, 230, 8});
    ui::Control& time2 = addEdit(idTime2, {144, 100, 24, 12}, 4);
    nameBy(time2, label2);
    inGroup(*groups_[1], {&time2});
    addOkCancelHelp();
}

void Tonbandsteuerung::createRuntime()
{
    const ui::Placement at = placement();
    for (int a = 0; a < 2; ++a) {
        CircuitBoxes boxes{};
        for (int n = 0; n < model::maxCircuits; ++n) {
            ui::Rect r = ui::Placement::edges(at.gridX(30, 70, n), at.gridY(40, 104, a), at.gridX(80, 70, n),
                                              at.gridY(50, 104, a));
            boxes[n] = &runtimeCheck(20 + 10 * a + n, circuitCaption(n + 1), r);
            boxes[n]->groupBox = groups_[a];
        }
        // On 4a circuits 5-8 are greyed and go back as loaded.
        bindCircuits(a == 0 ? regCircuits1 : regCircuits2, boxes, Absent::Kept);
    }
    // The times come last: when one is rejected, the circuits are stored already.
    bindDecimal(ctl(idTime1), regTime1, tenths);
    bindDecimal(ctl(idTime2), regTime2, tenths);
}

} // namespace editors
