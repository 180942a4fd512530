#include "editors/busy_circuits/lautsprecher.h"

#include "editors/busy_circuits/muting.h"
#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"

#include <string>

namespace editors {

namespace {
constexpr int idHandset = 1018;
constexpr int idSelectedOnly = 1019;
constexpr int idFirstSlider = 1020;      // circuits 1-8
constexpr int idFirstVolumeLabel = 1028; // circuits 1-8
constexpr int idIndicator = 1042;
constexpr int idHelpLautsprecher = 1043; // idHelp is the indicator check box here
constexpr int idMuting = 1056;
constexpr int idKeepVolumes = 1036;
constexpr int idKeepStates = 1037;
constexpr int regFirstVolume = model::first(model::Reg::StartVolumes);       // circuit 1; eight in a row
constexpr int regOptions = model::first(model::Reg::LoudspeakerOptions);     // bits 0 and 1 only
constexpr int regIndicator = model::first(model::Reg::LoudspeakerIndicator); // bit 0 only
constexpr int regPttSources = model::first(model::Reg::LoudspeakerOnPtt);    // bits 0-5 only

struct PttSource {
    int id;
    const char* caption;
};
// Bits 0-5 of the PTT sources register.
const PttSource pttSources[] = {
    {1045, "Handapparat-Mikro"}, {1050, "Headset-Mikro"}, {1051, "Schwanenhals-Mikro"},
    {1052, "externer NF"},       {1053, "Ruf 1"},         {1054, "Ruf 2"},
};

const CircuitIds startBoxIds = {1038, 1039, 1040, 1041, 1046, 1047, 1048, 1049};

// A volume register as "0" and a step digit: a second character that is no
// step 0-8 (or a text that is no upper-case hexadecimal) becomes step 1.
std::string normalisedVolume(const std::string& text)
{
    const std::string zeroed = "0" + (text.empty() ? std::string() : text.substr(1));
    const bool plain = model::isHexText(zeroed) && zeroed.size() >= 2 && zeroed[1] >= '0' && zeroed[1] <= '8';
    return std::string("0") + (plain ? zeroed[1] : '1');
}
} // namespace

Lautsprecher::Lautsprecher(model::Register& image) : Editor(image, edits, "Lautsprecher", 287, 398)
{
    setHelp(idHelpLautsprecher, "Lautsprecher",
            "Lautstärkeeinstellung der Funkkreise bei Gerätestart:\n"
            "Hier können Standardeinstellungen für die Lautstärke der einzelnen\n"
            "Funkkreise definiert werden. Alternativ kann jeweils die zuletzt\n"
            "verwendete Lautstärke gespeichert werden. Um den EEPROM-Speicher\n"
            "zu schonen, werden die Einstellungen allerdings erst etwa 10 Sekunden\n"
            "der letzten Änderung gespeichert.\n\n"
            "Lautsprecherstatus bei Gerätestart:\n"
            "Hier wird definiert, für welche Kreise der Lautsprecher standardmäßig\n"
            "aktiv ist. Wie für die Lautstärken können auch hier die jeweils letzten\n"
            "Einstellungen für den nächsten Gerätestart gespeichert werden.\n\n"
            "Die Stummschaltung für Hörer und Lautsprecher bei nicht vorhande-\n"
            "nem Träger kann über die Schaltfläche \"Muting\" eingestellt werden.\n");

    ui::Control& handset = addCheck(idHandset, "Lautsprecher bleibt aktiv bei abgehobenem Hörer", {7, 7, 273, 10});
    ui::Control& selectedOnly =
        addCheck(idSelectedOnly, "nur die Empfangs-NF von angewählten Kreisen wird auf den Lautsprecher geschaltet",
                 {7, 21, 273, 18});
    selectedOnly.multiLine = true;
    ui::Control& indicator = addCheck(
        idIndicator, "inverse Lautsprecheranzeige (Anzeige leuchtet, wenn LS stummgeschaltet)", {7, 42, 273, 18});
    indicator.multiLine = true;

    // Volumes: captions above their sliders, circuits 1-4 in the upper row.
    const ui::Control& volumeGroup =
        addGroupBox(idStatic, "Lautstärkeeinstellung der Funkkreise bei Gerätestart", {7, 66, 273, 124});
    ui::Control& keepVolumes =
        addCheck(idKeepVolumes, "letzte Lautstärkeeinstellungen für nächsten Gerätestart speichern", {14, 82, 259, 10});
    std::vector<ui::Control*> sliders, captions;
    const int column = (273 - 14) / 4;
    for (int n = 0; n < model::maxCircuits; ++n) {
        const int x = 14 + column * (n % 4);
        const int y = 100 + (n / 4) * 44;
        captions.push_back(&addLabel(idFirstVolumeLabel + n, circuitCaption(n + 1), {x + 4, y, column - 8, 8}));
        sliders.push_back(&addSlider(idFirstSlider + n, {x, y + 10, column - 6, 18}, 1, 8));
        nameBy(*sliders.back(), *captions.back());
    }
    inGroup(volumeGroup, sliders);
    inGroup(volumeGroup, {&keepVolumes});

    const ui::Control& startGroup =
        addGroupBox(idStatic, "Lautsprecher ist bei Gerätestart eingeschaltet für", {7, 198, 273, 68});
    ui::Control& keepStates =
        addCheck(idKeepStates, "die Kreise, bei denen der Lautsprecher zuletzt eingeschaltet war", {14, 214, 259, 10});
    const CircuitBoxes startBoxes = addCircuitBoxes(startBoxIds, 14, 232, column);
    inGroup(startGroup, {startBoxes.begin(), startBoxes.end()});
    inGroup(startGroup, {&keepStates});

    const std::vector<ui::Control*> pttBoxes = addPttSources();

    addButtonRow(
        {{idHelpLautsprecher, "Hilfe..."}, {idMuting, "Muting..."}, {ui::idOk, "OK"}, {ui::idCancel, "Abbrechen"}});

    // Store order: options, indicator, keep volumes, keep states, start states, volumes, PTT sources.
    // Only the bits named here are this editor's; the others go back as loaded.
    bindBit(handset, regOptions, 1, Sense::Inverted);
    bindBit(selectedOnly, regOptions, 0);
    bindBit(indicator, regIndicator, 0); // greyed on 4a, but stored as loaded
    bindFlag(keepVolumes, model::first(model::Reg::KeepVolumes));
    bindFlag(keepStates, model::first(model::Reg::KeepLoudspeakers));
    bindCircuits(model::first(model::Reg::StartLoudspeakers), startBoxes, Absent::Cleared);
    // Disabled sliders are stored too.
    for (int n = 0; n < model::maxCircuits; ++n)
        bindSlider(*sliders[n], regFirstVolume + n);
    for (int i = 0; i < 6; ++i)
        bindBit(*pttBoxes[i], regPttSources, i);

    needs([](const model::Variant& v) { return v.loudspeakerIndicator; }, {&indicator});
    for (int n = 0; n < model::maxCircuits; ++n)
        needsCircuit(n + 1, {sliders[n], captions[n]});
    std::vector<ui::Control*> volumeControls = sliders;
    volumeControls.insert(volumeControls.end(), captions.begin(), captions.end());
    enableWhen(volumeControls, [this] { return !checked(idKeepVolumes); });
    enableWhen({startBoxes.begin(), startBoxes.end()}, [this] { return !checked(idKeepStates); });

    // What the muting editor stores stays, whatever happens here afterwards.
    addNested(idMuting, [this] { return std::make_unique<Muting>(image_); });
}

// The PTT sources' group, two rows of three, in bit order.
std::vector<ui::Control*> Lautsprecher::addPttSources()
{
    const ui::Control& pttGroup =
        addGroupBox(idStatic, "Lautsprecher des jeweiligen Kreises wird eingeschaltet bei PTT mit", {7, 274, 273, 58});
    std::vector<ui::Control*> pttBoxes;
    const int pttColumn = (273 - 14) / 3;
    for (int i = 0; i < 6; ++i)
        pttBoxes.push_back(&addCheck(pttSources[i].id, pttSources[i].caption,
                                     {14 + pttColumn * (i % 3), 292 + (i / 3) * 14, pttColumn - 4, 10}));
    inGroup(pttGroup, pttBoxes);
    return pttBoxes;
}

void Lautsprecher::adapt()
{
    // Straight into the image, before the sliders load and whether or not the
    // window ends with OK; not a change the user made, so the flag stays.
    std::vector<int> volumes;
    for (int reg = regFirstVolume; reg < regFirstVolume + 8; ++reg) {
        work_.text(reg) = normalisedVolume(work_.text(reg));
        volumes.push_back(reg);
    }
    storeRegisters(volumes, MarkChanged::Never);
}

} // namespace editors
