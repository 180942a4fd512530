#include "editors/audio/schaltout.h"

#include "model/codecs.h"
#include "model/register.h"
#include "model/register_map.h"

#include <string>

namespace editors {

namespace {

constexpr int idCircuitList = 1015;
constexpr int idCircuitLabel = 1125;
constexpr int idDisableOthers = 1103;

// One key of a circuit: its group box, labels, lists and first register.
struct Key {
    const char* caption; // "%i" is the circuit
    int groupBox, functionLabel, functionList, outputLabel, outputList;
    int firstReg; // register of circuit 1
};
const Key keys[] = {
    {"Kreis %i: RUF 1", 1139, 1126, 1127, 1128, 1135, model::first(model::Reg::Call1Keys)},
    {"Kreis %i: RUF 2", 1140, 1129, 1130, 1131, 1136, model::first(model::Reg::Call2Keys)},
    {"Kreis %i: S-Taste", 1138, 1132, 1133, 1134, 1137, model::first(model::Reg::SKeys)},
};
const Key& sKey = keys[2];

// The second digit of a key register; "keine Funktion" stands for 3 to D.
constexpr int noFunction = 3;
const ListCodes functions = {
    {"Mutingausgang aus", 0x0},     {"Mutingausgang an", 0x1},      {"Mutingausgang für 1-2s an", 0x2},
    {"keine Funktion", noFunction}, {"Mutingausgang toggeln", 0xE}, {"Originalfunktion", 0xF},
};

// The muting masks that "Alle anderen Funktionen ... deaktivieren" clears.
const int mutingMasks[] = {model::first(model::Reg::MutingOwnPtt), model::first(model::Reg::MutingOtherPtt),
                           model::first(model::Reg::MutingNoSquelch)};

std::string withCircuit(const char* pattern, const std::string& circuit)
{
    std::string text = pattern;
    text.replace(text.find("%i"), 2, circuit);
    return text;
}

int digitAt(const std::string& text, size_t i)
{
    return i < text.size() ? model::hexDigitValue(text[i]) : 0;
}

// A key register's new text: the output's digit (none chosen: F), then the
// function's (none chosen, only typed text: the digit stays; "keine Funktion"
// keeps a digit 3-D as it was).
std::string keyText(const std::string& old, std::optional<int> function, int output)
{
    const int oldFunction = digitAt(old, 1);
    const bool oldIsNoFunction =
        old.size() > 1 && model::isHexText(old.substr(1, 1)) && oldFunction >= noFunction && oldFunction <= 0xD;
    char second;
    if (!function)
        second = old.size() > 1 ? old[1] : '0';
    else if (*function == noFunction)
        second = oldIsNoFunction ? old[1] : model::hexDigitChar(noFunction);
    else
        second = model::hexDigitChar(*function);
    const char first = output >= 0 ? model::hexDigitChar(output) : 'F';
    return std::string{first, second};
}

} // namespace

SCHALTOUT::SCHALTOUT(model::Register& image) : Editor(image, edits, "Mutingausgänge per Taste", 391, 213)
{
    addLabel(idCircuitLabel, "Funkkreis:", {7, 9, 40, 8});
    addCombo(idCircuitList, {50, 7, 70, 120}, ui::ComboStyle::DropDownList, false);
    setEntries(idCircuitList, circuitCaptions(model::maxCircuits));
    // One page per circuit; the key registers of circuit c follow those of circuit 1.
    setPages(ctl(idCircuitList), 1, [this](int page) {
        for (const Key& key : keys)
            setCaption(key.groupBox, withCircuit(key.caption, std::to_string(page + 1)));
    });

    const std::vector<std::string> outputs = {"1", "2", "3", "4", "5", "6", "7", "8"};
    int x = 7;
    for (const Key& key : keys) {
        const ui::Control& group = addGroupBox(key.groupBox, withCircuit(key.caption, "X"), {x, 30, 121, 100});
        const ui::Control& functionLabel = addLabel(key.functionLabel, "Funktion:", {x + 7, 48, 107, 8});
        ui::Control& functionList = addCombo(key.functionList, {x + 7, 59, 107, 100}, ui::ComboStyle::DropDown, false);
        setEntries(functionList, listTexts(functions));
        const ui::Control& outputLabel = addLabel(key.outputLabel, "Muting-Ausgang Nr.:", {x + 7, 86, 107, 8});
        ui::Control& outputList = addCombo(key.outputList, {x + 7, 97, 40, 100}, ui::ComboStyle::DropDown, false);
        setEntries(outputList, outputs);
        inGroup(group, {&functionList, &outputList});
        nameBy(functionList, functionLabel);
        nameBy(outputList, outputLabel);
        x += 121 + 6;
    }
    addCheck(idDisableOthers, "Alle anderen Funktionen der Mutingausgänge deaktivieren", {7, 146, 250, 10});
    addButtonRow({{ui::idOk, "OK"}, {ui::idCancel, "Abbrechen"}});

    // A circuit is stored as soon as another one is chosen, so only a real
    // change may set the flag (otherwise it would be lost without a prompt at exit).
    setChangedFlag(ChangedFlag::WhenChanged);
    for (int index = 0; index < 3; ++index)
        bindKey(index);
    bindDisableOthers();
}

void SCHALTOUT::adapt()
{
    setSelection(idCircuitList, 0);
    if (!variant().sKey)
        for (int id : {sKey.functionList, sKey.outputList, sKey.groupBox, sKey.functionLabel, sKey.outputLabel})
            setEnabled(id, false);
    for (int index = model::maxCircuits - 1; index >= variant().circuits; --index)
        removeEntry(idCircuitList, index);
}

void SCHALTOUT::bindKey(int index)
{
    const Key& key = keys[index];
    bindPaged({{key.firstReg},
               [this, &key] {
                   const std::string& text = work_.text(pageReg(key.firstReg));
                   const int output = digitAt(text, 0);
                   setSelection(key.outputList, output <= 7 ? output : -1);
                   const int function = digitAt(text, 1);
                   selectByCode(*this, key.functionList, functions,
                                function >= noFunction && function <= 0xD ? noFunction : function);
               },
               [this, &key] {
                   std::string& text = work_.text(pageReg(key.firstReg));
                   text = keyText(text, selectedCode(*this, key.functionList, functions), selection(key.outputList));
                   return true;
               }});
}

// Clears the muting masks on OK when the box is checked.
void SCHALTOUT::bindDisableOthers()
{
    bind({{std::begin(mutingMasks), std::end(mutingMasks)}, {}, [this] {
              if (checked(idDisableOthers))
                  for (int reg : mutingMasks)
                      work_.text(reg) = "00";
              return true;
          }});
}

// The caller closes without storing its own boxes for the muting masks.
ui::Result SCHALTOUT::okResult()
{
    return checked(idDisableOthers) ? ui::Result::Cancel : ui::Result::Ok;
}

} // namespace editors
