#include "editors/switching_matrix/steuerungsparameter.h"

#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"

#include <string>

namespace editors {

namespace {
constexpr int regThreshold1 = model::first(model::Reg::RelayThreshold); // circuit c is regThreshold1 + c - 1
constexpr int regRunOn1 = model::first(model::Reg::RelayRunOn);         // circuit c is regRunOn1 + c - 1
constexpr int regMode = model::first(model::Reg::RelayMode); // bit set: relay keyed by the carrier, else by audio
constexpr int regLongPress = model::first(model::Reg::LongPress);
constexpr int regLockTime = model::first(model::Reg::RelayLockTime);
constexpr int idLongPress = 1110;
constexpr int idLockTime = 1111;

// A threshold register holds the 13.33 mV steps plus one.
constexpr model::DecimalFormat thresholdFormat{1, 2, 1333, 3};
constexpr model::DecimalFormat runOnFormat{2, 2, 5, 0};      // 50 ms steps: 20 shows "01,00"
constexpr model::DecimalFormat hundredthsFormat{1, 2, 1, 0}; // 10 ms steps: 100 shows "1,00"

// r x 13.33 mV truncated to hundredths of a volt; ",01" reads ",00", so the
// values the store adds one to (0,00 1,00 2,00 3,00) show as entered.
std::string thresholdText(int value)
{
    std::string text = model::reg2decimalText(value, thresholdFormat);
    if (text.find(",01") != std::string::npos)
        text.back() = '0';
    return text;
}
} // namespace

Steuerungsparameter::Steuerungsparameter(model::Register& image, ui::Window& mainWindow)
    : Editor(image, mainWindow, edits, "Steuerungsparameter", 318, 289)
{
    setHelp(idHelp, "Steuerungsparameter",
            "Zunächst muss definiert werden, ob die Überleitungen durch NF-\n"
            "Erkennung oder durch ein Trägersignal aktiviert werden sollen. Falls NF-\n"
            "Erkennung verwendet wird, kann der Schwellwert, ab dem NF erkannt\n"
            "wird, definiert werden (Standard: 0,13 V), ebenso wie die Nachlaufzeit\n"
            "für die die Überleitung nach Unterschreiten des Schwellwerts noch aktiv\n"
            "bleibt.\n\n"
            "Langer Tastendruck auf die Lautsprechertasten wählt vordefinierte\n"
            "Überleitkreise aus. Langes Betätigen der Kreistaste fügt der Auswahl\n"
            "einen Kreis hinzu bzw. entfernt diesen. Die Zeit, für die Tasten gedrückt\n"
            "bleiben müssen, um als langer Tastendruck erkannt zu werden, kann\n"
            "ebenfalls eingestellt werden.\n"
            "Nach einer Überleitung werden für eine veränderbare Zeitspanne keine\n"
            "neuen Überleitungen angenommen.");
    // Each failing value shows its message; what converted is stored, and OK
    // sets the changed flag also when a value failed and nothing else changed.
    setOkPolicy(OkPolicy::StoreWhatConverts);
    setChangedFlag(ChangedFlag::OnEveryOk);
    // Below the run-time groups, which end about 205 dialog units down.
    const ui::Control& longPressLabel =
        addLabel(idStatic, "Zeit für langen Tastendruck: (0,00-2,55s)", {10, 222, 150, 8});
    const ui::Control& longPress = addEdit(idLongPress, {162, 220, 24, 12}, 4);
    nameBy(longPress, longPressLabel, &addLabel(idStatic, "s", {190, 222, 8, 8}));
    const ui::Control& lockTimeLabel =
        addLabel(idStatic, "Sperrzeit nach Überleitungsende: (0,00-2,55s)", {10, 240, 150, 8});
    const ui::Control& lockTime = addEdit(idLockTime, {162, 238, 24, 12}, 4);
    nameBy(lockTime, lockTimeLabel, &addLabel(idStatic, "s", {190, 240, 8, 8}));
    addOkCancelHelp();
}

// Edit, "Kreis c:" and unit of one circuit; shift moves the row group down.
ui::Control& Steuerungsparameter::addCircuitValue(const ValueRow& row, int c, int shift)
{
    const ui::Placement at = placement();
    const int k = (c - 1) % 4, j = (c - 1) / 4;
    ui::Control& edit = runtimeEdit(row.firstId + c,
                                    ui::Placement::edges(at.gridX(65, 110, k), at.gridY(155, 40, j) + shift,
                                                         at.gridX(106, 110, k), at.gridY(176, 40, j) + shift),
                                    false);
    edit.maxLength = row.maxLength;
    const int top = at.gridY(158, 40, j) + shift, bottom = at.gridY(170, 40, j) + shift;
    const ui::Control& label =
        runtimeLabel(row.firstId + 20 + c, circuitCaption(c) + ":",
                     ui::Placement::edges(at.gridX(29, 110, k), top, at.gridX(65, 110, k), bottom));
    const ui::Control& unit =
        runtimeLabel(row.firstId + 40 + c, row.unit,
                     ui::Placement::edges(at.gridX(108, 110, k), top, at.gridX(125, 110, k), bottom));
    nameBy(edit, label, &unit);
    return edit;
}

void Steuerungsparameter::createRuntime()
{
    const ui::Placement at = placement();
    std::vector<ui::Control*> thresholds, runOns;
    for (int c = 1; c <= 8; ++c) {
        thresholds.push_back(&addCircuitValue({9, "V", 4}, c, 0));
        bindThreshold(*thresholds.back(), regThreshold1 + c - 1);
    }
    // The run-on rows sit 120 lower, that distance scaled like a grid step.
    for (int c = 1; c <= 8; ++c) {
        runOns.push_back(&addCircuitValue({19, "s", 5}, c, at.y(120)));
        bindDecimal(*runOns.back(), regRunOn1 + c - 1, runOnFormat);
    }
    inGroup(runtimeGroupBox(18, "Schwellwert für NF-Erkennung (0 - 3,41 V)", at.rect(15, 130, 465, 230)), thresholds);
    inGroup(runtimeGroupBox(19, "Nachlaufzeit für NF-Erkennung (0 - 12,75 s)", at.rect(15, 250, 465, 350)), runOns);
    bindDecimal(ctl(idLongPress), regLongPress, hundredthsFormat);
    bindDecimal(ctl(idLockTime), regLockTime, hundredthsFormat);
    // The whole mask on either model: the board exists only on 8a.
    std::vector<ui::Control*> modes;
    for (int c = 1; c <= 8; ++c) {
        const int k = (c - 1) % 4, j = (c - 1) / 4;
        ui::Control& box = runtimeCheck(69 + c, circuitCaption(c),
                                        ui::Placement::edges(at.gridX(50, 110, k), at.gridY(35, 40, j),
                                                             at.gridX(101, 110, k), at.gridY(56, 40, j)));
        bindBit(box, regMode, c - 1);
        modes.push_back(&box);
    }
    // A second group box with id 19, like the run-on group's.
    inGroup(runtimeGroupBox(19, "Überleitungsmodus: NF-(Feld frei) oder Träger-gesteuert (Häkchen gesetzt)",
                            at.rect(15, 10, 465, 110)),
            modes);
}

void Steuerungsparameter::bindThreshold(ui::Control& edit, int reg)
{
    bind({{reg},
          [this, &edit, reg] { setText(edit, thresholdText(work_.value(reg))); },
          [this, &edit, reg] {
              const model::Noticed<int> steps = model::decimalText2reg(edit.text, thresholdFormat);
              tell(steps.notices);
              if (steps.value < 0) // the notice says why
                  return false;
              // 3,40 and 3,41 convert to 255, and one more does not fit in a register.
              if (steps.value + 1 > 0xFF) {
                  tell({{"Ein eingegebener Wert ist zu hoch.", model::Severity::Error}});
                  return false;
              }
              work_.setValue(reg, steps.value + 1);
              return true;
          }});
}

} // namespace editors
