/*
 * Edits the FMS keys one at a time: the key list pages over blocks of blockSize registers, and
 * each bindPaged binding loads and stores the registers at its offset in the block of the key
 * shown, passing first-block registers through pageReg. The telegram spans five registers of two
 * characters, preamble and final bit share one register, the circuits form one bit mask and the
 * times are kept in 10 ms steps. The signal binding has no loader and on store derives the length
 * code and pattern from what the screen shows. The detail dialog works on a copy of the telegram
 * that comes back only on OK.
 */
#include "editors/fms/fms_option.h"

#include "editors/fms/detail_fms.h"
#include "model/codecs.h"
#include "model/fms_signal.h"
#include "model/register.h"
#include "model/register_map.h"

#include <string>
#include <vector>

namespace editors {

namespace {
constexpr int idKeys = 1112;
constexpr int idTelegram = 1113;
constexpr int idDetail = 1043;
constexpr int idFirstCircuit = 1103;
constexpr int idLead = 1115;
constexpr int idTrail = 1116;
constexpr int idOptionHelp = 1123;

// The edit's limit and the only accepted length, as five registers of two characters each.
constexpr size_t telegramLength = 10;
// The largest 7-bit count, 127, times 10 ms.
constexpr int maxTime = 1270; // ms; the registers count 10 ms in 7 bits

// Each key has a block of registers laid out alike (a page): telegram (5),
// preamble and final bit, circuits, lead time, trail time, length code, then the pattern.
constexpr int firstBlock = model::first(model::Reg::FmsTelegram);
// The distance between the first telegram registers of two neighbouring keys, which is the page
// step given to the key list.
constexpr int blockSize = model::first(model::Reg::FmsTelegram, 1) - firstBlock;
// Offset within a block, counted from the first key's telegram register.
constexpr int offsetOf(model::Reg what)
{
    return model::first(what) - firstBlock;
}
constexpr int offsetKind = offsetOf(model::Reg::FmsPreamble), offsetCircuits = offsetOf(model::Reg::FmsCircuits);
constexpr int offsetLead = offsetOf(model::Reg::FmsLead), offsetTrail = offsetOf(model::Reg::FmsTrail);
constexpr int offsetLength = offsetOf(model::Reg::FmsLength), offsetPattern = offsetOf(model::Reg::FmsPattern);

// Used as the radio values of the preamble group.
enum { guideline, improved };
const RadioGroup preambles = {{1120, "Richtlinien-Vorlauf", guideline}, {1118, "Verbesserter Vorlauf", improved}};
const RadioGroup finalBits = {{1121, "Schlussbit 0", 0}, {1122, "Schlussbit 1", 1}};

// Characters past the end read as '0', so an empty register loads as guideline preamble and final
// bit 0.
char charAt(const std::string& text, size_t i)
{
    return i < text.size() ? text[i] : '0';
}
} // namespace

FMSOption::FMSOption(model::Register& image) : Editor(image, edits, "FMS-Option", 246, 190)
{
    setHelp(idOptionHelp, "Option FMS",
            "Taste:\n"
            "Wählen Sie an dieser Stelle eine der 4 Tasten, die zum Senden eines FMS-Telegramms programmiert "
            "werden können. Die S-Taste ist beim Zarvo BOS 8a nicht vorhanden. Deren Programmierung hat in dem "
            "Fall keinen Effekt.\n\n"
            "FMS-Telegramm:\n"
            "10 Stellen FMS-Telegramm (hexadezimal: 0-F). Für Genauere Informationen zur Bedeutung einzelner "
            "Stellen klicken Sie auf \"Detail...\".\n\n"
            "Kreise, auf denen Telegramm zu senden ist:\n"
            "Das FMS-Telegramm wird bei entsprechendem Tastendruck nur dann gesendet, wenn der zugehörige Kreis "
            "hier markiert wurde. Ist der Kreis nicht markiert, so wird bei Betätigung der RUF-Tasten der "
            "entsprechende Ruf gesendet.\n"
            "Wird die PTT nicht durch die Taste ausgelöst, so wird dann das der PTT-Taste zugewiesene "
            "FMS-Telegramm gesendet, wenn mindestens einer der aktivierten Kreise hier markiert wurde.\n\n"
            "Vorlaufzeit:\n"
            "Dauer vom Tasten des Senders bis zum Aussenden des FMS-Telegramms.\n\n"
            "Nachlaufzeit:\n"
            "Mindestdauer für die der Sender getastet bleibt, nachdem das Telegramm fertig gesendet wurde.\n\n"
            "Vorlauf:\n"
            "Der verbesserte Telegrammvorlauf erhöht die Übertragungssicherheit der FMS-Telegramme und wird "
            "daher empfohlen.\n\n"
            "Schlussbit:\n"
            "Hier kann das Schlussbit als 1 oder 0 (Standard) definiert werden. Im Normalfall wird dieses Bit "
            "jedoch ohnehin nicht mehr verwendet und hat keine Auswirkung auf die Auswertung des Telegramms.\n");

    addLabel(idStatic, "Taste:", {7, 9, 60, 8});
    addCombo(idKeys, {70, 7, 80, 70}, ui::ComboStyle::DropDownList, false);
    setEntries(idKeys, {"PTT-Taste", "RUF 1", "RUF 2", "\"S\"-Taste"});
    // Each key in the list is one page of blockSize registers.
    setPages(ctl(idKeys), blockSize);
    const ui::Control& telegramLabel = addLabel(idStatic, "FMS-Telegramm:", {7, 26, 60, 8});
    // The length limit stops typing past ten characters; shorter texts are refused by
    // telegramComplete.
    ui::Control& telegram = addEdit(idTelegram, {70, 24, 60, 12}, telegramLength);
    nameBy(telegram, telegramLabel);
    telegram.align = ui::Align::Center;
    // Two characters go into each register: a character beyond ASCII would be split.
    telegram.asciiOnly = true;
    addButton(idDetail, "Detail...", {136, 23, 50, 14});
    onClick(idDetail, [this] { openDetail(); });

    const ui::Control& circuitGroup =
        addGroupBox(idStatic, "Kreise, auf denen Telegramm zu senden ist", {7, 43, 232, 44});
    const CircuitBoxes circuits = addCircuitBoxes(circuitIds(idFirstCircuit), 14, 56, 56);
    inGroup(circuitGroup, {circuits.begin(), circuits.end()});
    // Greyed on 4a, but their bits go back as loaded.
    bindCircuitMask(circuits);

    const ui::Control& leadLabel = addLabel(idStatic, "Vorlaufzeit:", {7, 97, 60, 8});
    ui::Control& lead = addEdit(idLead, {70, 95, 30, 12});
    lead.align = ui::Align::Right;
    nameBy(lead, leadLabel, &addLabel(idStatic, "ms (0-1270)", {104, 97, 60, 8}));
    const ui::Control& trailLabel = addLabel(idStatic, "Nachlaufzeit:", {7, 114, 60, 8});
    ui::Control& trail = addEdit(idTrail, {70, 112, 30, 12});
    trail.align = ui::Align::Right;
    nameBy(trail, trailLabel, &addLabel(idStatic, "ms (0-1270)", {104, 114, 60, 8}));

    const ui::Control& preambleLabel = addLabel(idStatic, "Vorlauf:", {7, 132, 60, 8});
    addRadioChoices(preambles, {{70, 131, 80, 10}, {154, 131, 85, 10}});
    nameBy(controlsOf(preambles), preambleLabel);
    const ui::Control& finalBitLabel = addLabel(idStatic, "Schlussbit:", {7, 146, 60, 8});
    addRadioChoices(finalBits, {{70, 145, 80, 10}, {154, 145, 85, 10}});
    nameBy(controlsOf(finalBits), finalBitLabel);
    addOkCancelHelp();

    // A key is stored as soon as another one is chosen, so only a real change
    // may set the flag (otherwise a programmed telegram would be lost without a
    // prompt at exit). The checks come in this order: telegram, lead, trail.
    setChangedFlag(ChangedFlag::WhenChanged);
    bindTelegram();
    bindKind();
    bindTime(idLead, firstBlock + offsetLead);
    bindTime(idTrail, firstBlock + offsetTrail);
    // Bound last, so it stores after the telegram, preamble and final bit have passed their
    // checks, and it reads them from the screen.
    bindSignal();
}

void FMSOption::adapt()
{
    // Each time the dialog is adapted, the first key, the PTT key, is shown.
    setSelection(idKeys, 0);
}

void FMSOption::openDetail()
{
    // A copy is handed to the detail dialog and written back only on OK, so Cancel leaves the edit
    // as it was; an incomplete telegram opens no dialog.
    std::string telegram = text(idTelegram);
    if (!telegramComplete(telegram))
        return;
    DetailFMS detail(image_, telegram);
    if (runNested(detail) == ui::Result::Ok)
        setText(idTelegram, telegram);
}

// Only a length of exactly ten passes; with nine characters the warning appears over this dialog
// and false is returned.
bool FMSOption::telegramComplete(const std::string& telegram)
{
    if (telegram.size() == telegramLength)
        return true;
    host().message({"Das FMS-Telegramm muss 10stellig sein.", "Nicht möglich!", ui::Icon::Warning}, this);
    return false;
}

void FMSOption::bindTelegram()
{
    // Load joins the first two characters of each register, so an empty register shortens the
    // telegram and a longer text is cut to two. Store refuses an incomplete telegram by returning
    // false.
    bindPaged({{firstBlock, firstBlock + 1, firstBlock + 2, firstBlock + 3, firstBlock + 4},
               [this] {
                   std::string telegram;
                   for (int q = 0; q < 5; ++q)
                       telegram += work_.text(pageReg(firstBlock + q)).substr(0, 2);
                   setText(idTelegram, telegram);
               },
               [this] {
                   const std::string telegram = text(idTelegram);
                   if (!telegramComplete(telegram))
                       return false;
                   for (int q = 0; q < 5; ++q) // as typed: no check, no change of case
                       work_.text(pageReg(firstBlock + q)) = telegram.substr(2 * static_cast<std::size_t>(q), 2);
                   return true;
               }});
}

void FMSOption::bindKind()
{
    // The first character holds the preamble, the second the final bit.
    const int reg = firstBlock + offsetKind;
    bindPaged({{reg},
               [this, reg] {
                   const std::string& kind = work_.text(pageReg(reg));
                   // Any first character but '0' means the improved preamble: "C1" loads as
                   // improved with final bit 1.
                   selectRadioValue(*this, preambles, charAt(kind, 0) != '0' ? improved : guideline);
                   selectRadioValue(*this, finalBits, charAt(kind, 1) == '1' ? 1 : 0);
               },
               [this, reg] {
                   const bool better = radioValue(*this, preambles) == improved;
                   const bool finalBit1 = radioValue(*this, finalBits) == 1;
                   // The first character is always written as 'C' or '0', so a loaded 'A' comes
                   // back as 'C'.
                   work_.text(pageReg(reg)) = std::string{better ? 'C' : '0', finalBit1 ? '1' : '0'};
                   return true;
               }});
}

// The mask as a number, not bit by bit: a text of more digits shows its lowest eight bits.
void FMSOption::bindCircuitMask(const CircuitBoxes& boxes)
{
    const int reg = firstBlock + offsetCircuits;
    bindPaged({{reg},
               [this, reg, boxes] {
                   // Bit n checks box n: a mask of 5 checks the boxes of circuits 1 and 3.
                   const int mask = work_.value(pageReg(reg));
                   for (int n = 0; n < model::maxCircuits; ++n)
                       setChecked(*boxes[n], (mask >> n) & 1);
               },
               [this, reg, boxes] {
                   int mask = 0;
                   for (int n = 0; n < model::maxCircuits; ++n)
                       mask |= boxes[n]->checked << n;
                   work_.setValue(pageReg(reg), mask);
                   return true;
               }});
}

// In ms on screen, in 10 ms in the register's low seven bits.
void FMSOption::bindTime(int id, int reg)
{
    bindPaged({{reg},
               [this, id, reg] { setText(id, std::to_string((work_.value(pageReg(reg)) & 0x7F) * 10)); },
               [this, id, reg] {
                   int time = 0;
                   // Text outside 0 to 1270, or not a number, refuses the store.
                   if (!validateInteger(text(id), 0, maxTime, &time))
                       return false;
                   // Division truncates: 15 ms is stored as 1, which loads back as 10.
                   work_.setValue(pageReg(reg), time / 10);
                   return true;
               }});
}

// The pattern the console plays, from the telegram, preamble and final bit as
// shown; the registers after a shorter pattern keep their texts.
void FMSOption::bindSignal()
{
    // Every register from the length code to the end of the block, so all pattern registers belong
    // to this page binding.
    std::vector<int> registers;
    for (int reg = firstBlock + offsetLength; reg < firstBlock + blockSize; ++reg)
        registers.push_back(reg);
    // No loader: the pattern is not shown, only derived on store.
    bindPaged({registers, {}, [this] {
                   const model::FmsSignal signal =
                       model::fmsSignal(text(idTelegram),
                                        radioValue(*this, preambles) == improved ? model::FmsPreamble::Improved
                                                                                 : model::FmsPreamble::Guideline,
                                        radioValue(*this, finalBits) == 1);
                   // The length code first, then one register per pattern entry from offsetPattern
                   // onward.
                   work_.setValue(pageReg(firstBlock + offsetLength), signal.lengthCode);
                   for (size_t c = 0; c < signal.registers.size(); ++c)
                       work_.text(pageReg(firstBlock + offsetPattern + static_cast<int>(c))) = signal.registers[c];
                   return true;
               }});
}

} // namespace editors
