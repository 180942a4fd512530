/*
 * Builds the circuit selection dialog. A cumulative box is bound inverted to bit 1 of the mode
 * register, and a box sets whether the last selection is saved. The start selection is set either
 * by one list or by eight boxes, and two masks switch the loudspeaker with the circuit keys. The
 * start register uses its own load and take, which pick boxes or list by mode: loadStart reads the
 * mode from the register, takeStart from the cumulative box. enableWhen enables only the start
 * controls that match the current checks. adapt swaps the 8-circuit list for the console's own.
 */
#include "editors/busy_circuits/kreisauswahl.h"

#include "model/register_map.h"

#include <string>

namespace editors {

namespace {
constexpr int idCumulative = 1007;
constexpr int idSaveLast = 1005;
constexpr int idStartCombo8a = 1004;
constexpr int idStartCombo4a = 1015;
constexpr int idStartGroup = 1016;
constexpr int idAutoOnGroup = 1017;
constexpr int idAutoOffGroup = 1027;
constexpr int regStartSelection = model::first(model::Reg::StartSelection);
constexpr int regSaveLast = model::first(model::Reg::SaveLastSelection);
// Bit 1 only; the other bits belong elsewhere.
constexpr int regSelectionMode = model::first(model::Reg::SelectionMode);
constexpr int regAutoOn = model::first(model::Reg::AutoLoudspeakerOn);
constexpr int regAutoOff = model::first(model::Reg::AutoLoudspeakerOff);
// A set bit 1 in the mode register means one circuit at a time; the cumulative box shows the
// inverse.
constexpr int singleCircuitBit = 1;

// Listed one by one because the ids are not consecutive.
const CircuitIds startBoxIds = {1006, 1008, 1009, 1010, 1011, 1012, 1013, 1014};

// One start list per number of circuits; the console's own is shown.
struct StartList {
    int id;
    int circuits;
};
// startCombo takes the first entry whose count matches the console.
constexpr StartList startLists[] = {{idStartCombo8a, 8}, {idStartCombo4a, 4}};

} // namespace

Kreisauswahl::Kreisauswahl(model::Register& image) : Editor(image, edits, "Kreisauswahl", 216, 306)
{
    setHelp(idHelp, "Kreisauswahl",
            "Zunächst kann ausgewählt werden, ob immer nur ein Kreis auf einmal\n"
            "oder ob mehrere Kreise angewählt werden können. Ist nur ein Kreis\n"
            "anwählbar, so wird beim Aktivieren eines neuen Kreises ein bereits\n"
            "aktiver Kreis deaktiviert.\n\n"
            "Des Weiteren kann die zuletzt aktive Kreisauswahl für den nächsten\n"
            "Start des Zarvos gespeichert werden. Alternativ kann eine Standard-\n"
            "kreisauswahl festgelegt werden, die zu Beginn aktiviert werden soll.\n\n"
            "Zusätzlich ist es möglich, für jeden Funkkreis separat festzulegen,\n"
            "ob bei Betätigen der Kreistaste zusätzlich zur Kreisaktivierung/-deak-\n"
            "tivierung der Lautsprecher ebenfalls aktiviert bzw. deaktiviert wird.\n\n");

    ui::Control& cumulative = addCheck(idCumulative, "Kumulative Auswahl mehrerer Kreise erlauben", {7, 9, 202, 10});
    ui::Control& saveLast =
        addCheck(idSaveLast, "Letzte Auswahl für nächsten Start des Zarvos speichern", {7, 24, 202, 10});

    ui::Control& startLabel = addLabel(idStatic, "Beim Starten aktiver Kreis:", {7, 44, 92, 8});
    // Selection-only lists: a typed text could name no circuit.
    std::vector<ui::Control*> startCombos;
    for (const StartList& list : startLists) {
        // Both lists share one position; only one is ever visible.
        startCombos.push_back(&addCombo(list.id, {102, 42, 60, 100}, ui::ComboStyle::DropDownList, true));
        setEntries(list.id, circuitCaptions(list.circuits));
    }
    setVisible(idStartCombo4a, false); // shown in place of the 8a list on a 4-circuit console
    // The single label names every start list, so whichever list is visible has the same name.
    nameBy(startCombos, startLabel);

    const ui::Rect startBox{7, 62, 202, 50};
    ui::Control& startGroup = addGroupBox(idStartGroup, "Beim Starten aktive Funkkreise", startBox);
    // The box pointers are kept so that loadStart and takeStart can read and set the boxes
    // directly.
    startBoxes_ = addCircuitBoxes(startBoxIds, startBox);
    inGroup(startGroup, {startBoxes_.begin(), startBoxes_.end()});

    addLabel(idStatic, "   Zusätzliche Lautsprecherkontrolle über Kreistasten", {7, 128, 202, 8});

    // Store order: save last, selection mode bit, start selection, loudspeaker on, off.
    bindFlag(saveLast, regSaveLast);
    bindBit(cumulative, regSelectionMode, singleCircuitBit, Sense::Inverted);
    // The start register needs its own load and take because its meaning depends on the selection
    // mode.
    bind({{regStartSelection}, [this] { loadStart(); }, [this] { return takeStart(); }});
    addCircuitGroup({regAutoOn, circuitIds(1019)}, idAutoOnGroup, "Autom. Lautsprecheraktivierung bei Kreisaktivierung",
                    {7, 142, 202, 54});
    addCircuitGroup({regAutoOff, circuitIds(1028)}, idAutoOffGroup,
                    "Autom. Lautsprecherdeaktivierung bei Kreisdeaktivierung", {7, 204, 202, 54});
    addOkCancelHelp();

    // Three modes: saving the last selection wins over the other two; otherwise
    // the start selection comes from the boxes (cumulative) or the list (single).
    enableWhen({&startLabel, &ctl(startCombo())}, [this] { return !checked(idSaveLast) && !checked(idCumulative); });
    std::vector<ui::Control*> startControls = {&startGroup};
    startControls.insert(startControls.end(), startBoxes_.begin(), startBoxes_.end());
    // The list needs cumulative off and the boxes need it on, so the two are never enabled
    // together. Both are disabled while the last selection is saved.
    enableWhen(startControls, [this] { return !checked(idSaveLast) && checked(idCumulative); });
}

// Returns the list built for the console's number of circuits. Any other count falls back to the
// 8-circuit list.
int Kreisauswahl::startCombo() const
{
    for (const StartList& list : startLists)
        if (list.circuits == variant().circuits)
            return list.id;
    return idStartCombo8a;
}

void Kreisauswahl::adapt()
{
    // The constructor already shows the 8a list and hides the 4a one, so nothing changes on an
    // 8-circuit console.
    if (startCombo() != idStartCombo8a) {
        setVisible(idStartCombo8a, false);
        setVisible(startCombo(), true);
    }
}

void Kreisauswahl::loadStart()
{
    const std::string& bits = work_.bits(regStartSelection);
    // Reads the mode from the register, not from the box. Index 0 of each bit string is circuit 1.
    const bool cumulative = work_.bits(regSelectionMode)[singleCircuitBit] != '1';
    // "Kreis 1" is the default when no bit is set, and also in cumulative mode.
    std::string startCircuit = circuitCaption(1);
    if (cumulative) {
        // All eight, whatever the model: on 4a circuits 5-8 go back as loaded.
        for (int n = 0; n < model::maxCircuits; ++n)
            setChecked(*startBoxes_[n], bits[n] == '1');
    } else {
        // Single mode takes the first set bit among the console's circuits. For example,
        // "00100000" selects "Kreis 3", while a 4a with only bit 6 set keeps "Kreis 1".
        for (int n = 0; n < variant().circuits; ++n) {
            if (bits[n] == '1') {
                startCircuit = circuitCaption(n + 1);
                break;
            }
        }
    }
    // The list is set in both modes, so switching to single mode later shows a circuit.
    selectEntry(startCombo(), startCircuit);
}

bool Kreisauswahl::takeStart()
{
    std::string& bits = work_.bits(regStartSelection);
    // Uses the box's current state, which may differ from the mode that was loaded.
    if (checked(idCumulative)) {
        for (int n = 0; n < model::maxCircuits; ++n)
            bits[n] = startBoxes_[n]->checked ? '1' : '0';
        return true;
    }
    // Matches the list text against "Kreis 1" to "Kreis 8" to get the circuit number. No selection
    // yields 0, which falls under the nothing-chosen case below.
    const int circuit = selectedCode(*this, startCombo(), circuitChoices()).value_or(0);
    if (!variant().hasCircuit(circuit))
        return true; // nothing chosen: the register stays as loaded
    // Single mode clears all eight bits, including 5 to 8 on a 4a, unlike cumulative mode. For
    // example, "Kreis 3" gives "00100000".
    bits = "00000000";
    bits[circuit - 1] = '1';
    return true;
}

} // namespace editors
