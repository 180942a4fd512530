#include "editors/audio/headset.h"

#include "model/codecs.h"
#include "model/register_map.h"

#include <string>

namespace editors {

namespace {
constexpr int idThreshold = 1097;
constexpr int idDetectionLabel = 1016;
constexpr int idDetectionPtt = 1015;
constexpr int regDetection = model::first(model::Reg::HeadsetDetection);
constexpr int regThreshold = model::first(model::Reg::HeadsetThreshold);
constexpr int regSources = model::first(model::Reg::MicrophoneSources); // bits 0-5; bits 6-7 are kept

// Threshold text d,dd -> units of 0.1 mV / 195, i.e. 19.5 mV per register step.
constexpr model::DecimalFormat thresholdFormat{1, 2, 195, 2};

// One two-bit field of the sources register per PTT: upper bit, lower bit as the value.
RadioGroup sources(int sh, int extNf, int hs, int shHs)
{
    return {{sh, "SH-Mikro", 1}, {extNf, "Ext. NF", 2}, {hs, "HS-Mikro", 0}, {shHs, "SH/HS*", 3}};
}
struct Ptt {
    const char* caption;
    RadioGroup group;
    int lowBit;
};
const Ptt ptts[] = {
    {"Schwanenhals-PTT", sources(1102, 1079, 1078, 1077), 4},
    {"Externer PTT(PTT3)", sources(1080, 1083, 1082, 1081), 2},
    {"Headset-PTT(PTT2)", sources(1084, 1087, 1086, 1085), 0},
};

const RadioGroup detection = {
    {1093, "deaktiviert (PTT2 = PTT für Headset)", 0},
    {1075, "PTT2 ist Headset-Erkennung (nicht PTT!)", 1},
};
constexpr int detectionContact = 1;

// The PTT that keys gooseneck/headset when PTT2 is the detection contact; bound
// by text, since the sorted list puts "nur Optokoppler" first.
const ListCodes detectionPtts = {
    {"PTT3", 0x01},
    {"Tastatur-PTT", 0x02},
    {"Tastatur-PTT + PTT3", 0x03},
    {"nur Optokoppler", 0x04},
};

// Only "01" to "04" name an entry; any other text leaves the list empty.
int detectionCode(const std::string& text)
{
    for (const ListCode& entry : detectionPtts)
        if (text == model::regText(entry.code))
            return entry.code;
    return -1;
}

// The threshold register as the text shown: the supply voltage in units of 0.1 mV plus
// one hundredth of a volt, so that the text converts back to the same value
// ("4,69" for 0xF0); 0 alone reads 0,00.
std::string thresholdText(int value)
{
    return model::reg2decimalText(value, thresholdFormat, value == 0 ? 0 : 100);
}
} // namespace

Headset::Headset(model::Register& image) : Editor(image, edits, "Mikrofonansteuerung / Headseterkennung", 229, 309)
{
    setHelp(idHelp, "Mikrofonansteuerung / Headseterkennung",
            "Mikrofonansteuerung:\n"
            "Die unterschiedlichen PTTs können den diversen Mikrofonen theore-\n"
            "tisch beliebig zugeordnet werden. Die hier wählbare automatische\n"
            "Headseterkennung ist nur verfügbar, wenn die Erkennung nicht über\n"
            "die PTT2-Taste (Headset-PTT) stattfindet (siehe unten).\n\n"
            "Der Schwellwert der Mikrofonversorgungsspannung (Spannung\n"
            "zwischen Pin2 und Pin5 an ST10(KRTX4a) bzw. ST14(KRTX8a) muss so\n"
            "gewählt werden, dass die Spannung ohne angeschlossenes Headset\n"
            "über dem Schwellwert und mit Headset darunter liegt.\n"
            "Falls die Headset-Erkennung beim Standardwert (4,69 V) nicht\n"
            "funktioniert, sollte die Einstellung auf 4,49 V das gewünschte\n"
            "Resultat ergeben.\n\n"
            "Headset-Erkennung über PTT2-Eingang:\n"
            "Diese Funktion ist standardmäßig deaktiviert. Wird die Erkennung über\n"
            "den PTT2-Eingang jedoch aktiviert, so werden die betroffenen, in\n"
            "\"Mikrofonsteuerung\" definierten Einstellungen überschrieben.\n"
            "Als PTT für SH/HS kann Tastatur(Schwanenhals)-PTT und/oder der\n"
            "ext. PTT3 gewählt werden. Zusätzlich kann immer auch der\n"
            "Optokoppler-Eingang verwendet werden, welcher dafür allerdings\n"
            "auf \"PTT (SH/HS), Umschalter: PTT2\" programmiert werden muss.");

    const ui::Control& sources =
        addGroupBox(idStatic, "Mikrofonansteuerung (welcher PTT aktiviert welches Mikro?)", {7, 7, 215, 118});
    int x = 14;
    for (const Ptt& ptt : ptts) {
        ui::Control& pttBox = addGroupBox(idStatic, ptt.caption, {x, 19, 64, 62});
        inGroup(sources, {&pttBox});
        std::vector<ui::Rect> rects;
        for (int row = 0; row < 4; ++row)
            rects.push_back({x + 6, 31 + row * 12, 54, 10});
        addRadioChoices(ptt.group, rects);
        inGroup(pttBox, controlsOf(ptt.group));
        x += 68;
    }
    addLabel(idStatic, "SH: Schwanenhals     HS: Headset", {14, 87, 201, 8});
    addLabel(idStatic,
             "*)  autom.  HS-Erkennung:  HS  aktiv,  wenn  Schwellwert unterschritten, SH aktiv wenn "
             "Mikroversorgungsspannung über Schwellwert",
             {14, 98, 201, 24});

    const ui::Control& thresholdLabel = addLabel(
        idStatic,
        "Schwellwert der Mikrofonversorgungsspan- nung bei automatischer Headset-Erkennung:", {7, 131, 215, 16});
    ui::Control& threshold = addEdit(idThreshold, {7, 151, 26, 12}, 4);
    setText(threshold, "0,00");
    nameBy(threshold, thresholdLabel, &addLabel(idStatic, "V", {36, 153, 8, 8}));
    addLabel(idStatic, "(0-4,98 V)", {50, 153, 60, 8});

    const ui::Control& detectionBox = addGroupBox(idStatic, "Headset-Erkennung über PTT2-Eingang", {7, 172, 215, 80});
    addRadioChoices(detection, {{14, 186, 200, 10}, {14, 200, 200, 10}});
    inGroup(detectionBox, controlsOf(detection));
    ui::Control& detectionLabel = addLabel(idDetectionLabel, "Schwanenhals-/Headset-PTT ist", {24, 218, 190, 8});
    // Only the chosen entry counts, so the list takes no typed text.
    ui::Control& detectionList = addCombo(idDetectionPtt, {24, 230, 110, 80}, ui::ComboStyle::DropDownList, true);
    setEntries(detectionList, listTexts(detectionPtts));
    inGroup(detectionBox, {&detectionList});
    nameBy(detectionList, detectionLabel);
    addOkCancelHelp();

    // Store order: sources, threshold, detection. Sources and detection are
    // written even when the threshold is rejected and the window stays open.
    for (const Ptt& ptt : ptts)
        bindRadioBits(ptt.group, regSources, ptt.lowBit, 2);
    bindDecimal(threshold, regThreshold, thresholdFormat, thresholdText);
    bind({{regDetection}, [this] { loadDetection(); }, [this] { return takeDetection(); }});
    setOkPolicy(OkPolicy::StoreWhatConverts);

    // No model adaptation: both consoles have the same microphone inputs.
    enableWhen({&detectionLabel, &detectionList}, [this] { return radioValue(*this, detection) == detectionContact; });
}

void Headset::loadDetection()
{
    const std::string& text = work_.text(regDetection);
    selectRadioValue(*this, detection, text != "00" ? detectionContact : 0);
    selectByCode(*this, idDetectionPtt, detectionPtts, detectionCode(text));
}

bool Headset::takeDetection()
{
    if (!validateRadio(detection.front().id))
        return false;
    if (radioValue(*this, detection) != detectionContact) {
        work_.setValue(regDetection, 0x00);
        return true;
    }
    // No entry chosen: the register stays as it is.
    if (std::optional<int> code = selectedCode(*this, idDetectionPtt, detectionPtts))
        work_.setValue(regDetection, *code);
    return true;
}

} // namespace editors
