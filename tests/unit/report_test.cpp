// The decoded configuration: what a technician reads in `zarvo-cli show`, `diff`
// and the printed report, derived from the editors themselves.

#include "editors/catalog.h"
#include "editors/editor.h"
#include "model/register.h"
#include "report/compare.h"
#include "report/headless_host.h"
#include "report/text.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// "Heading › page › group › control = value" for every line.
std::vector<std::string> flat(const model::Register& image)
{
    std::vector<std::string> out;
    for (const report::Section& s : report::decode(image))
        for (const report::Line& l : s.lines) {
            std::string path = s.heading;
            for (const std::string* part : {&l.page, &l.group})
                if (!part->empty())
                    path += report::separator + *part;
            out.push_back(path + report::separator + report::controlName(l) + " = " + l.value);
        }
    return out;
}

model::Register image8a()
{
    model::Register image;
    image.model8a = true;
    image.board = true;
    image.fms = true;
    return image;
}

struct Case {
    const char* name;
    std::function<void(model::Register&)> setUp;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

TEST(Report, DecodedLinesShowWhatTheEditorsShow)
{
    const Case cases[] = {
        {"default 8a image",
         [](model::Register&) {},
         {"Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 8 = aus",
          "Kreisauswahl › Kumulative Auswahl mehrerer Kreise erlauben = an",
          "Lautsprecher › Muting › Hörer und Lautsprecher stummschalten, wenn kein Träger anliegt › Kreis 1 = aus",
          "FMS-Telegramme senden (Option) › \"S\"-Taste › FMS-Telegramm = 0000000000",
          "Steuerungsparameter › Schwellwert für NF-Erkennung (0 - 3,41 V) › Kreis 1 = 0,00 V"},
         {}},
        {"varied values",
         [](model::Register& image) {
             image.setReg(0x02B, "10"); // busy line at selection of circuit 5
             image.setReg(0x030, "02"); // single-circuit mode
             image.setReg(0x024, "04"); // starting with circuit 3
             image.setReg(0x018, "25"); // a volume the editor corrects to 5
             image.setReg(0x052, "1B"); // gooseneck SH, PTT3 Ext. NF, PTT2 SH/HS
             image.setReg(0x047, "37"); // optocoupler: gooseneck PTT for circuit 3
             image.setReg(0x03B, "32"); // tape run-on 5 s
             image.setReg(0x071, "3E"); // S key of circuit 2 toggles output 4
             image.setReg(0x240, "68"); // RUF 1 telegram starts with 68
             image.setReg(0x247, "0F"); // lead time 150 ms
         },
         {"Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 5 = an",
          "Kreisauswahl › Beim Starten aktiver Kreis = Kreis 3",
          "Lautsprecher › Lautstärkeeinstellung der Funkkreise bei Gerätestart › Kreis 1 = 5",
          "Mikrofonansteuerung/Headseterkennung › Mikrofonansteuerung (welcher PTT aktiviert welches Mikro?) › "
          "Schwanenhals-PTT = SH-Mikro",
          "Mikrofonansteuerung/Headseterkennung › Mikrofonansteuerung (welcher PTT aktiviert welches Mikro?) › "
          "Headset-PTT(PTT2) = SH/HS*",
          "Optokoppler › Funktion: Optokoppler = andere simulierte Taste / Funktion...",
          "Optokoppler › Funktion: Optokoppler › Aktion, wenn Optokoppler aktiviert ist › nachgebildete "
          "Taste/Funktion = PTT (Schwanenhals)",
          "Optokoppler › Funktion: Optokoppler › Aktion, wenn Optokoppler aktiviert ist › für = Kreis 3",
          "Tonbandsteuerung › Tonband-Schaltkontakt von Trelo4 Nr.1 wird gesteuert durch › Nachlaufzeit für "
          "Tonband-Schaltkontakt = 05,0 s",
          "FMS-Telegramme senden (Option) › RUF 1 › FMS-Telegramm = 6800000000",
          "FMS-Telegramme senden (Option) › RUF 1 › Vorlaufzeit = 150 ms"},
         // greyed in single-circuit mode
         {"Kreisauswahl › Beim Starten aktive Funkkreise › Kreis 3 = an"}},
        {"4a leaves circuits 5-8 out and has no board",
         [](model::Register& image) {
             image.model8a = false;
             image.board = false;
             image.setReg(0x02B, "FF");
         },
         {"Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 4 = an",
          "Tastenaktivierung/-deaktivierung › Funkkreis 1 › Ruf 2 = aus"},
         {"Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 5 = an",
          "Aktivierung › Busy-Leitung wird aktiviert bei Anwahl von › Kreis 5 = aus",
          "Steuerungsparameter › Schwellwert für NF-Erkennung (0 - 3,41 V) › Kreis 1 = 0,00 V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::Register image = image8a();
        c.setUp(image);
        const std::vector<std::string> lines = flat(image);
        for (const char* line : c.present)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "missing: " << line;
        for (const char* line : c.absent)
            EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << "present: " << line;
    }
}

// The report walks the catalogue: with every option, each feature editor of the
// tree has its section under its tree entry, and each editor opened from
// another one its section under that one's heading.
TEST(Report, DecodesEveryEditorOfTheCatalogue)
{
    model::Register image = image8a();
    std::vector<std::string> headings;
    for (const report::Section& s : report::decode(image))
        headings.push_back(s.heading);
    auto has = [&](const std::string& heading) {
        return std::find(headings.begin(), headings.end(), heading) != headings.end();
    };
    auto endsWith = [&](const std::string& tail) {
        return std::any_of(headings.begin(), headings.end(), [&](const std::string& h) {
            return h.size() > tail.size() && h.compare(h.size() - tail.size(), tail.size(), tail) == 0;
        });
    };
    ui::Window mainWindow("", 0, 0);
    for (const editors::Entry& entry : editors::catalog()) {
        if (!entry.opensWindow())
            continue;
        SCOPED_TRACE(entry.className);
        model::Register copy = image;
        std::unique_ptr<ui::Window> window = entry.make(copy, mainWindow);
        if (!dynamic_cast<editors::Editor*>(window.get()))
            continue; // the single register: raw registers, no feature to decode
        if (entry.inTree())
            EXPECT_TRUE(has(entry.caption));
        else
            EXPECT_TRUE(endsWith(report::separator + window->title()));
    }
}

// A small editor that declares its names; its labels and group box can be moved after it is built.
class PlacedEditor : public editors::Editor {
public:
    explicit PlacedEditor(model::Register& image) : Editor(image, model::Feature::None, "Test", 200, 120)
    {
        group = &addGroupBox(10, "Zeiten:", {7, 7, 186, 60});
        label = &addLabel(11, "Nachlaufzeit:", {14, 20, 60, 8});
        edit = &addEdit(12, {80, 18, 30, 12});
        unit = &addLabel(13, "s (0-25,5)", {114, 20, 40, 8});
        box = &addCheck(14, "Träger", {14, 40, 60, 10});
        inGroup(*group, {edit, box});
        nameBy(*edit, *label, unit);
        modeLabel = &addLabel(15, "Betrieb:", {7, 80, 40, 8});
        nameBy({&addRadio(16, "NF", {50, 79, 40, 10}, true), &addRadio(17, "Träger", {95, 79, 40, 10}, false)},
               *modeLabel);
        other = &addLabel(18, "Sperrzeit:", {7, 100, 40, 8}); // names nothing
    }
    ui::Control *group, *label, *edit, *unit, *box, *modeLabel, *other;
};

std::vector<std::string> lineTexts(const ui::Window& window)
{
    std::vector<std::string> out;
    for (const report::Line& l : report::readControls(window))
        out.push_back(l.group + " | " + l.control + " | " + l.value);
    return out;
}

// Moving a label or a group box is a change of layout: show, diff and the JSON
// field names must not change with it. Every move below would have renamed
// the settings had their names been found from where the labels sit.
TEST(Report, SettingsKeepTheirDeclaredNamesWhereverTheLabelsSit)
{
    model::Register image;
    PlacedEditor editor(image);
    editor.edit->text = "5";
    editor.box->checked = true;
    editor.ctl(16).checked = true;
    const std::vector<std::string> expected = {"Zeiten | Nachlaufzeit | 5 s", "Zeiten | Träger | an",
                                               " | Betrieb | NF"};
    ASSERT_EQ(lineTexts(editor), expected);

    const struct {
        const char* what;
        std::function<void(PlacedEditor&)> move;
    } moves[] = {
        {"the label far below its field",
         [](PlacedEditor& e) {
             e.label->rect = {150, 110, 40, 8};
         }},
        {"the unit to the left of the field",
         [](PlacedEditor& e) {
             e.unit->rect = {0, 20, 10, 8};
         }},
        {"the group box away from its controls",
         [](PlacedEditor& e) {
             e.group->rect = {120, 90, 10, 10};
         }},
        {"the radio buttons' label into the group box",
         [](PlacedEditor& e) {
             e.modeLabel->rect = {14, 30, 40, 8};
         }},
        {"another label in the old place",
         [](PlacedEditor& e) {
             e.label->rect = {150, 110, 40, 8};
             e.other->rect = {14, 20, 60, 8};
         }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        model::Register copy;
        PlacedEditor moved(copy);
        moved.edit->text = "5";
        moved.box->checked = true;
        moved.ctl(16).checked = true;
        m.move(moved);
        EXPECT_EQ(lineTexts(moved), expected);
    }
}

// A field whose editor declares no name for it would show in the report as a
// value without a name: every edit field, list and slider of every editor (on
// each page list's first page) is named, by its own label text or a declared label.
TEST(Report, EveryFieldOfEveryEditorHasADeclaredName)
{
    report::HeadlessHost host;
    ui::Window mainWindow("", 0, 0);
    mainWindow.attach(host);
    for (const editors::Entry& entry : editors::catalog()) {
        if (!entry.opensWindow())
            continue;
        model::Register image = image8a();
        std::unique_ptr<ui::Window> window = entry.make(image, mainWindow);
        auto* editor = dynamic_cast<editors::Editor*>(window.get());
        if (!editor)
            continue; // the single register: not decoded
        std::vector<std::unique_ptr<editors::Editor>> editors;
        for (std::unique_ptr<editors::Editor>& nested : editor->makeNested())
            editors.push_back(std::move(nested));
        window.release();
        editors.emplace_back(editor);
        for (const std::unique_ptr<editors::Editor>& e : editors) {
            host.runModal(*e);
            for (const ui::Control& c : e->controls()) {
                const bool field = c.kind == ui::Kind::Edit || c.kind == ui::Kind::Combo || c.kind == ui::Kind::Slider;
                if (!field || &c == e->pageList())
                    continue;
                EXPECT_TRUE(!c.label.empty() || e->settingNameOf(c).label)
                    << e->title() << ": control " << c.id << " has no name";
            }
        }
    }
}

// Editors adapt the image they are shown on (volume correction, FMS pattern
// stored on a page change): the report works on a copy.
TEST(Report, LeavesTheImageAsItWas)
{
    model::Register image = image8a();
    image.setReg(0x018, "25");
    image.setReg(0x240, "12");
    image.setReg(0x24A, "77");
    const model::Register before = image;
    report::decode(image);
    for (int reg = 0; reg < model::registerCount; ++reg)
        ASSERT_EQ(image.reg(reg), before.reg(reg)) << std::hex << reg;
    EXPECT_FALSE(image.changed);
}

TEST(Report, ChangesNameEachDifferingValueOnce)
{
    model::Register a = image8a();
    model::Register b = a;
    EXPECT_TRUE(report::changes(report::decode(a), report::decode(b)).empty());

    b.setReg(0x04E, "10"); // loudspeaker on with circuit 5
    const std::vector<std::string> one = report::changes(report::decode(a), report::decode(b));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], "Kreisauswahl › Autom. Lautsprecheraktivierung bei Kreisaktivierung › Kreis 5: aus → an");

    // A value that only one side shows.
    b.setReg(0x030, "02"); // single-circuit mode: the start boxes go, the list comes
    const std::vector<std::string> mode = report::changes(report::decode(a), report::decode(b));
    EXPECT_NE(std::find(mode.begin(), mode.end(), "Kreisauswahl › Beim Starten aktiver Kreis: — → Kreis 1"),
              mode.end());
    EXPECT_NE(std::find(mode.begin(), mode.end(), "Kreisauswahl › Beim Starten aktive Funkkreise › Kreis 1: aus → —"),
              mode.end());
}

// The comparison keeps where each value is, and the lines of diff are made from it:
// settings, then options, then the registers both images hold.
TEST(Report, ComparisonKeepsWhereEachValueIs)
{
    model::Register a = image8a();
    model::Register b = a;
    EXPECT_TRUE(report::compare(a, b).equal());

    b.setReg(0x240, "15"); // FMS telegram of key RUF 1, on its page
    b.setReg(0x030, "02"); // single-circuit mode: the start list is shown on one side only
    report::Comparison both = report::compare(a, b);
    ASSERT_EQ(both.registers.size(), 2u);
    EXPECT_EQ(both.registers[0].address, 0x030);
    EXPECT_EQ(both.registers[1].address, 0x240);
    EXPECT_EQ(both.registers[1].before, "00");
    EXPECT_EQ(both.registers[1].after, "15");
    auto find = [&](const std::string& control) {
        auto at = std::find_if(both.settings.begin(), both.settings.end(),
                               [&](const report::Change& c) { return c.control == control; });
        return at == both.settings.end() ? report::Change{} : *at;
    };
    const report::Change telegram = find("FMS-Telegramm");
    EXPECT_EQ(telegram.feature, "FMS-Telegramme senden (Option)");
    EXPECT_EQ(telegram.page, "RUF 1");
    EXPECT_EQ(telegram.group, "");
    EXPECT_EQ(telegram.after, "1500000000");
    const report::Change start = find("Beim Starten aktiver Kreis");
    EXPECT_EQ(start.before, std::nullopt);
    EXPECT_EQ(start.after, "Kreis 1");

    // Without the FMS option on one side its registers are not compared.
    b.fms = false;
    const report::Comparison option = report::compare(a, b);
    ASSERT_EQ(option.options.size(), 1u);
    EXPECT_EQ(option.options[0].option, report::Option::Fms);
    EXPECT_TRUE(option.options[0].before);
    EXPECT_FALSE(option.options[0].after);
    ASSERT_EQ(option.registers.size(), 1u);
    std::vector<std::string> lines;
    for (const report::Change& c : option.settings)
        lines.push_back(report::changeText(c));
    lines.insert(lines.end(), {"Option FMS ja nein", "R030 00 02"});
    EXPECT_EQ(report::differences(a, b), lines);
}

// Lines matched by hand-made sections: a path seen twice is counted, a value
// on one side only has none on the other, and a shown "—" is no change from none.
TEST(Report, SettingChangesMatchLinesByPath)
{
    using report::Line;
    const std::vector<report::Section> before{{"F",
                                               {Line{"", "G", "Kreis 1", "an"}, Line{"", "G", "Kreis 1", "aus"},
                                                Line{"P", "", "", "x"}, Line{"", "", "Nr.", "—"}}}};
    const std::vector<report::Section> after{{"F", {Line{"", "G", "Kreis 1", "an"}, Line{"", "G", "Kreis 1", "an"}}}};
    const std::vector<report::Change> changes = report::settingChanges(before, after);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].control, "Kreis 1 (2)");
    EXPECT_EQ(changes[0].before, "aus");
    EXPECT_EQ(changes[0].after, "an");
    EXPECT_EQ(changes[1].page, "P");
    EXPECT_EQ(changes[1].control, "Auswahl");
    EXPECT_EQ(changes[1].after, std::nullopt);
    EXPECT_EQ(report::changes(before, after),
              (std::vector<std::string>{"F › G › Kreis 1 (2): aus → an", "F › P › Auswahl: x → —"}));
}

// The register lines as they were, and with what each register holds: a
// register no editor shows as "nicht belegt", a shared one with both owners.
TEST(Report, RegisterLinesNameTheirMeaningOnlyWhenAsked)
{
    model::Register a = image8a();
    model::Register b = a;
    b.setReg(0x09F, "77");
    b.setReg(0x19F, "01");
    b.setReg(0x02A, "10");
    const std::vector<std::string> plain = report::differences(a, b);
    const std::vector<std::string> named = report::differences(a, b, report::Meanings::Named);
    ASSERT_EQ(plain.size(), named.size());
    const std::vector<std::string> tail(plain.end() - 3, plain.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"R02A 00 10", "R09F 00 77", "R19F 00 01"}));
    EXPECT_EQ(named[named.size() - 3], "R02A 00 10  Lautsprecher: Bit 0 LS nur angewählte Kreise, Bit 1 LS aus bei "
                                       "abgehobenem Hörer; Hörkapseln: Bit 4 Hörer-NF schon bei Kreis an");
    EXPECT_EQ(named[named.size() - 2], "R09F 00 77  nicht belegt");
    EXPECT_EQ(named[named.size() - 1], "R19F 00 01  nicht belegt");
    // The decoded lines before them stay as they are.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 3, named.begin()));
}

TEST(Report, ShowFitsEightyColumns)
{
    model::Register image = image8a();
    image.setReg(0x02B, "15");
    const std::string text = report::showText(report::decode(image));
    size_t start = 0, longest = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        longest = std::max<size_t>(
            longest, std::count_if(line.begin(), line.end(), [](unsigned char ch) { return (ch & 0xC0) != 0x80; }));
        start = end + 1;
    }
    EXPECT_LE(longest, 80u);
    EXPECT_EQ(text.rfind("Aktivierung\n  Busy-Leitung wird aktiviert bei Anwahl von\n    Kreis 1-8 .....", 0), 0u);
    EXPECT_NE(text.find(" an: 1, 3, 5\n"), std::string::npos);
}

// Check boxes of circuits 1.. in one group, '1' = on.
std::vector<report::Line> circuits(const char* group, const std::string& on)
{
    std::vector<report::Line> lines;
    for (size_t i = 0; i < on.size(); ++i)
        lines.push_back({"", group, "Kreis " + std::to_string(i + 1), on[i] == '1' ? "an" : "aus"});
    return lines;
}

struct Layout {
    const char* name;
    std::vector<report::Line> lines;
    std::vector<std::string> shown; // after the heading line
};

// In 80 columns a value starts in column 54. A name at the top level, indented
// by two, has 49 columns (with a space either side of the dot leaders), a value
// the 27 up to column 80; a longer one goes on at its next word.
TEST(Report, ShowLaysOutRunsNamesAndValues)
{
    const std::string name42 = "Nachlaufzeit für den Tonband-Schaltkontakt";
    const std::string valueColumn(53, ' ');
    const Layout cases[] = {
        {"every box of a run on",
         circuits("Busy", "11111111"),
         {"  Busy", "    Kreis 1-8 ...................................... alle an"}},
        {"every box of a shorter run on",
         circuits("Busy", "1111"),
         {"  Busy", "    Kreis 1-4 ...................................... alle an"}},
        {"every box but the last on",
         circuits("Busy", "11111110"),
         {"  Busy", "    Kreis 1-8 ...................................... an: 1, 2, 3, 4, 5, 6, 7"}},
        {"some boxes on",
         circuits("Busy", "10101000"),
         {"  Busy", "    Kreis 1-8 ...................................... an: 1, 3, 5"}},
        {"every box off",
         circuits("Busy", "00000000"),
         {"  Busy", "    Kreis 1-8 ...................................... alle aus"}},
        {"a name one column short of its room",
         {{"", "", name42 + " Kreis", "05,0 s"}},
         {"  Nachlaufzeit für den Tonband-Schaltkontakt Kreis . 05,0 s"}},
        {"a name that fills its room",
         {{"", "", name42 + " Kreise", "05,0 s"}},
         {"  Nachlaufzeit für den Tonband-Schaltkontakt Kreise  05,0 s"}},
        {"a name one column over its room",
         {{"", "", name42 + " Kreisen", "05,0 s"}},
         {"  Nachlaufzeit für den Tonband-Schaltkontakt",
          "  Kreisen .......................................... 05,0 s"}},
        {"a value that ends at column 80",
         {{"", "", "Kreis 3", "PTT (Schwanenhals) für SH-3"}},
         {"  Kreis 3 .......................................... PTT (Schwanenhals) für SH-3"}},
        {"a value one column longer",
         {{"", "", "Kreis 3", "PTT (Schwanenhals) für Kreis"}},
         {"  Kreis 3 .......................................... PTT (Schwanenhals) für", valueColumn + "Kreis"}},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = "Test\n";
        for (const std::string& line : c.shown)
            expected += line + "\n";
        EXPECT_EQ(report::showText({{"Test", c.lines}}), expected);
    }
}

} // namespace
