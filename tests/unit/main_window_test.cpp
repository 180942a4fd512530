// The main window's own rules that a scenario cannot reach.

#include "app/main_window.h"
#include "editors/catalog.h"
#include "editors/editor.h"
#include "script_host.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {

// The offline unlock of the Info box waits for a running transfer: an editor
// opened during a read would write values from before the read over those the
// read brings.
TEST(MainWindow, InfoBoxUnlocksNothingWhileATransferRuns)
{
    scenario::ScriptHost host; // closes the Info box by cancelling
    app::CKRTX4a8aDlg window;
    window.attach(host);
    const model::Register& image = window.image();

    window.setTransferRunning(true);
    window.userMenu(app::menuInfo);
    EXPECT_FALSE(window.isEnabled(app::idTree));
    EXPECT_FALSE(image.model8a || image.board || image.fms);

    window.setTransferRunning(false);
    window.userMenu(app::menuInfo);
    EXPECT_TRUE(window.isEnabled(app::idTree));
    EXPECT_TRUE(image.model8a && image.board && image.fms);
}

// Which entries are group items with children under them; the scenarios see the
// tree only as a flat list.
TEST(MainWindow, FeatureTreeGroupsTheirEntries)
{
    app::CKRTX4a8aDlg window;
    std::string shape;
    for (const ui::TreeItem& item : window.control(app::idTree).items) {
        shape += item.text;
        for (const ui::TreeItem& child : item.children)
            shape += "\n  " + child.text;
        shape += "\n";
    }
    EXPECT_EQ(shape, "Busy-Leitung\n"
                     "  Aktivierung\n"
                     "  Reaktionen\n"
                     "Kreisauswahl\n"
                     "Lautsprecher\n"
                     "Hörkapseln\n"
                     "RX-NF-Ausgänge und Muting-Ausgänge\n"
                     "Mikrofonansteuerung/Headseterkennung\n"
                     "Optokoppler\n"
                     "TETRA-Funktion\n"
                     "Monitorstatus\n"
                     "Tastenaktivierung/-deaktivierung\n"
                     "Monitoring-Interface Trelo4 (Zubehör)\n"
                     "  Sprechkreiszuordnung\n"
                     "  Lautsprecher-Einschaltdauer bei DEC1\n"
                     "  Tonbandsteuerung\n"
                     "Koppelfeld für Funküberleitung (optional, nur KRTX8)\n"
                     "  Steuerungsparameter\n"
                     "  Überleitkreise\n"
                     "FMS-Telegramme senden (Option)\n"
                     "Einzelnes Register lesen/schreiben\n");
}

// A tree entry without a factory would only show at run time, as a tree entry
// that does nothing; every entry that is not a group item makes its window.
TEST(MainWindow, EveryTreeEntryOpensARegisteredEditor)
{
    app::CKRTX4a8aDlg window;
    for (const editors::Entry& entry : editors::catalog()) {
        if (!entry.inTree() || !entry.opensWindow())
            continue;
        SCOPED_TRACE(entry.className);
        ASSERT_TRUE(entry.make);
        std::unique_ptr<ui::Window> editor = entry.make(window.image(), window);
        EXPECT_FALSE(editor->title().empty());
    }
}

std::string className(const ui::Window& window)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(window).name(), nullptr, nullptr, &status);
    std::string out = status == 0 ? name : typeid(window).name();
    std::free(name);
    return out;
}

void collect(const std::vector<ui::TreeItem>& items, std::vector<std::string>& out)
{
    for (const ui::TreeItem& item : items) {
        out.push_back(item.text);
        collect(item.children, out);
    }
}

// The one table is read by the tree, the scripts (by class name), the screenshot
// tool and the benchmark: a factory copied onto the wrong line, a class name
// given twice, a child under a misspelt group, or an editor opened from no
// other one would each hide an editor from some of them.
TEST(Catalogue, EveryEntryMakesItsOwnClassAndIsReachable)
{
    app::CKRTX4a8aDlg window;
    std::vector<std::string> tree;
    collect(window.control(app::idTree).items, tree);
    std::vector<std::string> nestedOfTree; // classes the tree's editors open
    for (const editors::Entry& entry : editors::catalog())
        if (entry.inTree() && entry.opensWindow()) {
            std::unique_ptr<ui::Window> made = entry.make(window.image(), window);
            if (auto* editor = dynamic_cast<editors::Editor*>(made.get()))
                for (const std::unique_ptr<editors::Editor>& nested : editor->makeNested())
                    nestedOfTree.push_back(className(*nested));
        }

    for (const editors::Entry& entry : editors::catalog()) {
        SCOPED_TRACE(entry.caption ? entry.caption : entry.className);
        if (entry.inTree()) {
            EXPECT_EQ(std::count(tree.begin(), tree.end(), entry.caption), 1);
            EXPECT_EQ(editors::findFeature(entry.caption), &entry);
        }
        if (!entry.opensWindow())
            continue;
        EXPECT_EQ(editors::findEditor(entry.className), &entry);
        const std::string made = className(*entry.make(window.image(), window));
        EXPECT_EQ(made, std::string("editors::") + entry.className);
        if (!entry.inTree()) {
            EXPECT_NE(std::find(nestedOfTree.begin(), nestedOfTree.end(), made), nestedOfTree.end());
        }
    }
    EXPECT_EQ(tree.size(), static_cast<size_t>(std::count_if(editors::catalog().begin(), editors::catalog().end(),
                                                             [](const editors::Entry& e) { return e.inTree(); })));
}

} // namespace
