// The main window's own rules that a scenario cannot reach.

#include "app/editor_registry.h"
#include "app/main_window.h"
#include "script_host.h"

#include <gtest/gtest.h>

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

// A misspelt class name in the tree or the registry would only show at run
// time, as a tree entry that does nothing; every entry has a registered editor.
TEST(MainWindow, EveryTreeEntryOpensARegisteredEditor)
{
    app::CKRTX4a8aDlg window;
    for (const editors::Feature& feature : editors::features()) {
        if (!feature.editor)
            continue;
        SCOPED_TRACE(feature.editor);
        const app::EditorFactory* factory = app::findEditor(feature.editor);
        ASSERT_NE(factory, nullptr);
        std::unique_ptr<ui::Window> editor = (*factory)(window.image(), window);
        EXPECT_FALSE(editor->title().empty());
    }
}

} // namespace
