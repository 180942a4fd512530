/*
 * A dialog that edits one ten-digit FMS telegram string owned by the caller. The constructor pads
 * the telegram and copies its organisation, state, location, vehicle, status and last digit into
 * members, then builds the combos, edits and three radio groups. adapt() shows those members, and
 * handle() keeps the three single-digit members in step with their combos. onOk() reassembles the
 * string from the members, edits and radio groups, writes it back through the reference and closes
 * the dialog.
 */
#include "editors/fms/detail_fms.h"

#include "model/codecs.h"

#include <string>
#include <vector>

namespace editors {

namespace {
constexpr int idOrganisation = 1091;
constexpr int idState = 1092;
constexpr int idLocation = 1080;
constexpr int idVehicle = 1081;
constexpr int idStatus = 1084;
constexpr int idDetailHelp = 1072;

// Each entry begins with the telegram digit it stands for.
const std::vector<std::string> organisations = {
    "0:",
    "1: Polizei (Länder)",
    "2: Bundespolizei",
    "3: Bundeskriminalamt",
    "4: Katastrophenschutz",
    "5: Zoll",
    "6: Feuerwehr",
    "7: Technisches Hilfswerk",
    "8: Arbeiter-Samariter-Bund",
    "9: Deutsches Rotes Kreuz",
    "A: Johanniter-Unfall-Hilfe",
    "B: Malteser-Hilfsdienst",
    "C: Deutsche Lebensrettungsgesellschaft",
    "D: Rettungsdienst",
    "E: Zivilschutz (Warndienst)",
    "F: Fernwirktelegramme",
};
// Each entry's first character is the digit it stands for; showDigit and handle rely on that.
const std::vector<std::string> states = {
    "0: Sachsen",
    "1: Bund",
    "2: Baden-Württemberg",
    "3: Bayern 1",
    "4: Berlin",
    "5: Bremen",
    "6: Hamburg",
    "7: Hessen",
    "8: Niedersachsen",
    "9: Nordrhein-Westfalen",
    "A: Rheinland-Pfalz",
    "B: Schleswig-Holstein",
    "C: Saarland",
    "D: Bayern 2",
    "E: Mecklenburg-Vorpommern/Sachsen-Anhalt",
    "F: Brandenburg/Thüringen",
};
// Here each status entry is just the hex digit itself.
const std::vector<std::string> statuses = {"0", "1", "2", "3", "4", "5", "6", "7",
                                           "8", "9", "A", "B", "C", "D", "E", "F"};

// Digit 10 is the sum of the three choices' values.
const RadioGroup directions = {{1082, "Status", 0}, {1083, "Anweisung", 2}};
const RadioGroup tkis = {{1085, "TKI 1", 0}, {1086, "TKI2", 4}, {1087, "TKI3", 8}, {1088, "TKI4", 12}};
const RadioGroup levels = {{1089, "Baustufe 1", 0}, {1090, "Baustufe 2", 1}};
} // namespace

DetailFMS::DetailFMS(model::Register& image, std::string& telegram)
    : Editor(image, edits, "Detail FMS", 262, 166), telegram_(telegram)
{
    // Short telegrams get trailing zeros, so the fixed offsets below always exist; "61" becomes
    // "6100000000". Digit 0 is the organisation, 1 the state, 2-3 the location, 4-7 the vehicle, 8
    // the status and 9 the combined last digit.
    const std::string digits = model::padRightZeros(telegram, 10);
    organisation_ = digits[0];
    state_ = digits[1];
    location_ = digits.substr(2, 2);
    vehicle_ = digits.substr(4, 4);
    status_ = digits[8];
    last_ = digits[9];

    setHelp(idDetailHelp, "Detail FMS",
            "BOS-Kennung:\n"
            "Hier wird die 1. Stelle des FMS-Telegrammes (0-F) eingestellt.\n\n"
            "Landes-Kennung:\n"
            "Hier wird die 2. Stelle des FMS-Telegrammes (0-F) eingestellt.\n\n"
            "Ortskennung:\n"
            "Hier werden die 3. und 4. Stelle des FMS-Telegrammes (00-FF) eingestellt.\n\n"
            "Fahrzeugkennung:\n"
            "Hier werden die 5. bis 8. Stelle des FMS-Telegrammes (0000-FFFF) eingestellt.\n\n"
            "Status oder Anweisung:\n"
            "Hier wird die 9. Stelle des FMS-Telegrammes (0-F) eingestellt. Zusätzlich wird eingestellt, "
            "ob es sich um ein Statustelegramm (vom Fahrzeug zur Leitstelle) oder um ein Anweisungstelegramm "
            "(von der Leitstelle zum Fahrzeug) handelt. Handelt es sich um ein PTT-Tastenkennungstelegramm, "
            "dann ist hier Status F einzustellen.\n\n"
            "TKI 1-4:\n"
            "Hier kann eine der 4 möglichen TKI (Taktische Kurz Information) ausgewählt werden.\n"
            "Baustufe:\n"
            "Hier wird die FMS Baustufe des Fahrzeugs ausgewählt. Baustufe 1 bedeutet, daß das Fahrzeug nur "
            "einen FMS-Geber hat, aber keinen FMS-Auswerter. Bei Baustufe 2 hat das Fahrzeug sowohl einen "
            "FMS-Geber als auch einen FMS-Auswerter. Anweisungstelegramme werden immer mit Baustufe 2 "
            "gesendet. Hier beim Zarvo BOS 4a/8a sollte Baustufe 1 für ein Statustelegramm und Baustufe 2 "
            "für ein Anweisungstelegramm gewählt werden.\n\n");

    addLabel(idStatic, "BOS-Kennung:", {7, 9, 62, 8});
    addCombo(idOrganisation, {72, 7, 183, 150}, ui::ComboStyle::DropDownList, false);
    setEntries(idOrganisation, organisations);
    addLabel(idStatic, "Landeskennung:", {7, 26, 62, 8});
    addCombo(idState, {72, 24, 183, 150}, ui::ComboStyle::DropDownList, false);
    setEntries(idState, states);
    addLabel(idStatic, "Ortskennung:", {7, 43, 62, 8});
    addEdit(idLocation, {72, 41, 24, 12}, 2);
    addLabel(idStatic, "Fahrzeugkennung:", {7, 60, 62, 8});
    addEdit(idVehicle, {72, 58, 34, 12}, 4);

    addGroupBox(idStatic, "Status oder Anweisung", {7, 77, 104, 60});
    addCombo(idStatus, {14, 91, 30, 150}, ui::ComboStyle::DropDownList, false);
    setEntries(idStatus, statuses);
    addRadioChoices(directions, {{54, 92, 52, 10}, {54, 106, 52, 10}});
    addRadioChoices(tkis, {{122, 82, 50, 10}, {122, 96, 50, 10}, {122, 110, 50, 10}, {122, 124, 50, 10}});
    addRadioChoices(levels, {{185, 82, 70, 10}, {185, 96, 70, 10}});
    addOkCancelHelp();
}

void DetailFMS::adapt()
{
    showDigit(idOrganisation, organisation_);
    showDigit(idState, state_);
    // Bits 2-3 of digit 10 are the TKI, bit 1 the direction, bit 0 the level.
    const int last = model::hexDigitValue(last_);
    selectRadioValue(*this, tkis, last & 0xC);
    selectRadioValue(*this, directions, last & 0x2);
    selectRadioValue(*this, levels, last & 0x1);
    showDigit(idStatus, status_);
    setText(idLocation, location_);
    setText(idVehicle, vehicle_);
}

void DetailFMS::showDigit(int list, char digit)
{
    const std::vector<std::string>& entries = ctl(list).entries;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries are matched by their first character, so a digit that no entry begins with, such
        // as a lower-case 'a', leaves no selection.
        if (entries[i][0] == digit) {
            setSelection(list, static_cast<int>(i));
            return;
        }
    }
    setSelection(list, -1);
}

void DetailFMS::handle(int id, ui::Event event)
{
    // A deselection is ignored, so the member keeps its last digit.
    if (event != ui::Event::SelectionChanged || selection(id) < 0)
        return;
    const char digit = selectedEntry(id)[0];
    if (id == idOrganisation)
        organisation_ = digit;
    else if (id == idState)
        state_ = digit;
    else if (id == idStatus)
        status_ = digit;
}

void DetailFMS::onOk()
{
    // The fields take at most 2 and 4 characters; shorter ones are filled with
    // leading zeros, the characters themselves are taken as typed.
    const std::string location = model::padLeftZeros(text(idLocation), 2);
    const std::string vehicle = model::padLeftZeros(text(idVehicle), 4);
    // A group with no choice counts as 0.
    const int last = radioValue(*this, tkis).value_or(0) + radioValue(*this, directions).value_or(0)
                     + radioValue(*this, levels).value_or(0);
    // The parts are put together in the order the constructor split them. The organisation, state
    // and status digits come from the members that handle() keeps current.
    telegram_ = std::string{organisation_, state_} + location + vehicle + status_ + model::hexDigitChar(last);
    close(ui::Result::Ok);
}

} // namespace editors
