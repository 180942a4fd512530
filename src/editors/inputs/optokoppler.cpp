/*
 * Chooses what the optocoupler input does, stored as one two-character code in a single register.
 * The function and circuit lists each bind one character; the binding after them reads the whole
 * code to pick the main choice and microphone, and for relay or microphone switching it overwrites
 * the whole code. A simulated key keeps the characters the lists wrote. adapt adds the special key
 * and removes the circuits the variant lacks, and the enable rules tie each sub-choice to its main
 * radio.
 */
#include "editors/inputs/optokoppler.h"

#include "model/register_map.h"

#include <algorithm>

namespace editors {

namespace {
constexpr int regOpto = model::first(model::Reg::Optocoupler);

constexpr int idTelephone = 1093;
constexpr int idMicSwitching = 1075;
constexpr int idSimulatedKey = 1076;
constexpr int idMicLabel = 1016;
constexpr int idHeadset = 1077;
constexpr int idGooseneck = 1078;
constexpr int idActionBox = 1027;
constexpr int idFunctionLabel = 1095;
constexpr int idCircuitLabel = 1096;
constexpr int idFunctionList = 1094;
constexpr int idCircuitList = 1015;

// The same text keeps the entry out of the first list and lets adapt add it again.
const char* const specialKey = "Sonderfunktionstaste";

// Second character of the code.
const ListCodes functions = {
    {"Kreis(Anwahl)", '1'},
    {"Lautstärke erhöhen", '2'},
    {"Lautstärke erniedrigen", '3'},
    {"Lautsprecher ein/aus", '4'},
    {"Ruf 2", '5'},
    {"Ruf 1", '6'},
    {"PTT (Schwanenhals)", '7'},
    {"PTT (Headset)", '8'},
    {"PTT (ext. Signalgeber)", '9'},
    {specialKey, 'A'}, // in the list on 4a only
    {"PTT (SH/HS), Umschalter: PTT2", 'B'},
    {"PTT (SH/HS), autom. HS-Erkennung", 'C'},
};

// First character of the code.
const ListCodes circuits = {
    {"alle aktivierten Kreise", '0'},
    {"Kreis 1", '1'},
    {"Kreis 2", '2'},
    {"Kreis 3", '3'},
    {"Kreis 4", '4'},
    {"Kreis 5", '5'},
    {"Kreis 6", '6'},
    {"Kreis 7", '7'},
    {"Kreis 8", '8'},
};

// Keeps the order and drops every entry whose text equals left.
std::vector<std::string> textsWithout(const ListCodes& codes, const std::string& left)
{
    std::vector<std::string> texts;
    for (const ListCode& code : codes)
        if (code.text != left)
            texts.emplace_back(code.text);
    return texts;
}
} // namespace

Optokoppler::Optokoppler(model::Register& image) : Editor(image, edits, "Konfiguration Optokoppler", 234, 193)
{
    setHelp(idHelp, "Optokoppler",
            "Standardmäßig schaltet der Optokoppler-Eingang das Headset auf\n"
            "den Telefon-NF-Anschluss um, welcher im KRTX4a/8a über einen ext.\n"
            "Headsetadapter realisiert werden kann.\n\n"
            "Alternativ kann das mit dem PTT2-Eingang (Headset-PTT) angespro-\n"
            "chene Mikrofon zwischen Headset und Schwanenhals hin- und herge-\n"
            "schaltet werden.\n\n"
            "Des Weiteren ist es möglich diverse andere (Tasten-)Funktionen nach-\n"
            "zubilden. So kann mit dem Optokoppler jede beliebige Tastenfunktion\n"
            "sowie die unterschiedlichen PTT-Funktionen simuliert werden. Dies\n"
            "kann für einen bestimmten oder für alle aktivierten Kreise erfolgen.");
    const ui::Control& functionBox = addGroupBox(idStatic, "Funktion: Optokoppler", {7, 4, 220, 162});
    ui::Control& telephone = addRadio(idTelephone, "Telefonrelais schalten", {14, 17, 206, 10}, true);
    ui::Control& micSwitching =
        addRadio(idMicSwitching, "Mikroumschaltung für PTT2 (Headset/Schwanenhals)", {14, 31, 206, 10}, false);
    ui::Control& simulatedKey =
        addRadio(idSimulatedKey, "andere simulierte Taste / Funktion...", {14, 73, 206, 10}, false);
    ui::Control& micLabel = addLabel(idMicLabel, "Aktiv, wenn Optokoppler aus:", {26, 45, 190, 8});
    ui::Control& headset = addRadio(idHeadset, "Headset", {34, 57, 60, 10}, true);
    ui::Control& gooseneck = addRadio(idGooseneck, "Schwanenhals", {104, 57, 80, 10}, false);
    ui::Control& actionBox = addGroupBox(idActionBox, "Aktion, wenn Optokoppler aktiviert ist:", {14, 88, 206, 72});
    ui::Control& functionLabel = addLabel(idFunctionLabel, "nachgebildete Taste/Funktion:", {21, 101, 192, 8});
    ui::Control& functionList = addCombo(idFunctionList, {21, 111, 192, 120}, ui::ComboStyle::DropDown, true);
    // Starts without the special key; adapt adds it only where the variant has one.
    setEntries(functionList, textsWithout(functions, specialKey));
    ui::Control& circuitLabel = addLabel(idCircuitLabel, "für:", {21, 130, 192, 8});
    ui::Control& circuitList = addCombo(idCircuitList, {21, 140, 192, 120}, ui::ComboStyle::DropDown, true);
    setEntries(circuitList, listTexts(circuits));
    addOkCancelHelp();
    inGroup(functionBox, {&telephone, &micSwitching, &simulatedKey, &headset, &gooseneck, &actionBox});
    inGroup(actionBox, {&functionList, &circuitList});
    nameBy({&headset, &gooseneck}, micLabel);
    nameBy(functionList, functionLabel);
    nameBy(circuitList, circuitLabel);

    // The lists count only for a simulated key; the other two choices replace
    // the whole code after them.
    bindListChar(functionList, regOpto, 1, functions);
    // Circuit is the first character, function the second: "25" means circuit 2 and "Ruf 2", and
    // loads as a simulated key.
    bindListChar(circuitList, regOpto, 0, circuits);
    // Main choice and microphone from the whole code: "00" relay, "10"/"20"
    // microphone switching (headset/gooseneck), anything else a simulated key.
    bind({{regOpto},
          [this, &telephone, &headset] {
              const std::string& code = work_.text(regOpto);
              // "00" selects the relay, "10" or "20" microphone switching, any other code a
              // simulated key. Only "20" selects the gooseneck; every other code selects the
              // headset.
              setRadioIndex(telephone, code == "00" ? 0 : code == "10" || code == "20" ? 1 : 2);
              setRadioIndex(headset, code == "20" ? 1 : 0);
          },
          [this, &telephone, &headset] {
              // Both groups are checked even when the microphone choice is disabled.
              if (!validateRadio(telephone) || !validateRadio(headset))
                  return false;
              const int choice = radioIndex(telephone);
              // A simulated key, index 2, writes nothing here, so the code the two lists wrote
              // stays.
              if (choice == 0)
                  work_.text(regOpto) = "00";
              else if (choice == 1)
                  work_.text(regOpto) = radioIndex(headset) == 0 ? "10" : "20";
              return true;
          }});
    // Each sub-choice is enabled only while its main radio is checked.
    enableWhen({&micLabel, &headset, &gooseneck}, [&micSwitching] { return micSwitching.checked; });
    enableWhen({&actionBox, &functionLabel, &circuitLabel, &functionList, &circuitList},
               [&simulatedKey] { return simulatedKey.checked; });
}

void Optokoppler::adapt()
{
    if (variant().sKey)
        addEntry(idFunctionList, specialKey);
    // Removes "Kreis n" for every n above the variant's circuit count, e.g. 5 to 8 on a 4-circuit
    // console. The entry is searched by its caption, so one already gone is skipped.
    for (int circuit = variant().circuits + 1; circuit <= model::maxCircuits; ++circuit) {
        const std::vector<std::string>& entries = ctl(idCircuitList).entries;
        auto at = std::find(entries.begin(), entries.end(), circuitCaption(circuit));
        if (at != entries.end())
            removeEntry(idCircuitList, static_cast<int>(at - entries.begin()));
    }
}

} // namespace editors
