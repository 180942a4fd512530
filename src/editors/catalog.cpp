/*
 * Builds the one static table behind the feature tree and answers lookups on it. Each row takes
 * its class name, the feature it edits and its factory from the window class given as template
 * argument, while group items carry only a caption. treeItems walks the table in order and hangs
 * each captioned row under its group item. findFeature and findEditor scan the same table
 * linearly, by caption or by class name.
 */
#include "editors/catalog.h"

#include "editors/accessory/lautsprecher_einschaltdauer.h"
#include "editors/accessory/sprechkreiszuordnung.h"
#include "editors/accessory/tonbandsteuerung.h"
#include "editors/audio/headset.h"
#include "editors/audio/hoerkapseln.h"
#include "editors/audio/rx_nf_out.h"
#include "editors/audio/schaltout.h"
#include "editors/audio/tetra_funktion.h"
#include "editors/busy_circuits/busy_aktivieren.h"
#include "editors/busy_circuits/busy_reaktion.h"
#include "editors/busy_circuits/kreisauswahl.h"
#include "editors/busy_circuits/lautsprecher.h"
#include "editors/busy_circuits/muting.h"
#include "editors/einzelnes_register.h"
#include "editors/fms/fms_option.h"
#include "editors/inputs/monitorstatus.h"
#include "editors/inputs/optokoppler.h"
#include "editors/inputs/tastenaktivierung.h"
#include "editors/switching_matrix/steuerungsparameter.h"
#include "editors/switching_matrix/ueberleitkreise.h"
#include "model/register.h"
#include "ui/window.h"

#include <type_traits>

namespace editors {

namespace {

// Editors that create controls at run time take the main window too: it owns
// them and supplies the placement and font of those controls.
template <class Window>
EditorFactory factory()
{
    // Decided at compile time: a class with an (image, main window) constructor gets the main
    // window passed on, and every other class ignores it, so all factories share one signature.
    if constexpr (std::is_constructible_v<Window, model::Register&, ui::Window&>)
        return
            [](model::Register& image, ui::Window& mainWindow) { return std::make_unique<Window>(image, mainWindow); };
    else
        return [](model::Register& image, ui::Window&) { return std::make_unique<Window>(image); };
}

// A tree entry (group: the caption of the group item it sits under, or nullptr).
template <class Window>
Entry row(const char* caption, const char* group, Requires requires_ = Requires::Nothing)
{
    return {caption, group, Window::className, Window::edits, requires_, factory<Window>()};
}

// A window opened only from another editor; its row follows that editor's.
template <class Window>
Entry nested()
{
    // With no caption, inTree() is false and the entry never appears in the tree; findEditor still
    // finds it by class name, and its factory is built like any other.
    return row<Window>(nullptr, nullptr);
}

Entry groupItem(const char* caption)
{
    // A group item has no class and an empty factory, so opensWindow() is false and findEditor
    // skips it.
    return {caption, nullptr, nullptr, model::Feature::None, Requires::Nothing, {}};
}

const char* const busy = "Busy-Leitung";
const char* const trelo = "Monitoring-Interface Trelo4 (Zubehör)";
const char* const matrix = "Koppelfeld für Funküberleitung (optional, nur KRTX8)";

} // namespace

const std::vector<Entry>& catalog()
{
    // Built once, on the first call. A group item must come before the rows naming it as their
    // group, because treeItems only attaches a child to an item already in its list.
    static const std::vector<Entry> table = {
        groupItem(busy),
        row<BusyAktivieren>("Aktivierung", busy),
        row<BusyReaktion>("Reaktionen", busy),
        row<Kreisauswahl>("Kreisauswahl", nullptr),
        row<Lautsprecher>("Lautsprecher", nullptr),
        nested<Muting>(), // from Lautsprecher
        row<Hoerkapseln>("Hörkapseln", nullptr),
        row<RXNFOut>("RX-NF-Ausgänge und Muting-Ausgänge", nullptr),
        nested<SCHALTOUT>(), // from RXNFOut
        row<Headset>("Mikrofonansteuerung/Headseterkennung", nullptr),
        row<Optokoppler>("Optokoppler", nullptr),
        row<TetraFunktion>("TETRA-Funktion", nullptr),
        row<Monitorstatus>("Monitorstatus", nullptr),
        row<Tastenaktivierung>("Tastenaktivierung/-deaktivierung", nullptr),
        groupItem(trelo),
        row<Sprechkreiszuordnung>("Sprechkreiszuordnung", trelo),
        row<LautsprecherEinschaltdauer>("Lautsprecher-Einschaltdauer bei DEC1", trelo),
        row<Tonbandsteuerung>("Tonbandsteuerung", trelo),
        groupItem(matrix),
        row<Steuerungsparameter>("Steuerungsparameter", matrix, Requires::Board),
        row<Ueberleitkreise>("Überleitkreise", matrix, Requires::Board),
        row<FMSOption>("FMS-Telegramme senden (Option)", nullptr, Requires::Fms),
        // Works on the image only; a change reaches the console with the next send.
        row<EinzelnesRegister>("Einzelnes Register lesen/schreiben", nullptr),
    };
    return table;
}

std::vector<ui::TreeItem> treeItems()
{
    std::vector<ui::TreeItem> items;
    for (const Entry& entry : catalog()) {
        if (!entry.inTree())
            continue;
        if (!entry.group) {
            items.push_back({entry.caption, {}});
            continue;
        }
        // A child goes under every top-level item whose text equals its group; with no such item
        // the entry is dropped. Only top-level items are searched, so groups do not nest.
        for (ui::TreeItem& item : items)
            if (item.text == entry.group)
                item.children.push_back({entry.caption, {}});
    }
    return items;
}

bool available(const Entry& entry, const model::Register& image)
{
    // Board needs image.board and Fms needs image.fms; an entry requiring Nothing is always
    // available.
    return entry.requires_ == Requires::Nothing || (entry.requires_ == Requires::Board && image.board)
           || (entry.requires_ == Requires::Fms && image.fms);
}

const Entry* findFeature(const std::string& caption)
{
    for (const Entry& entry : catalog())
        if (entry.inTree() && caption == entry.caption)
            return &entry;
    return nullptr;
}

const Entry* findEditor(const std::string& className)
{
    // Only entries with a class are compared, so group items never match; a nested entry is found
    // here although findFeature cannot reach it.
    for (const Entry& entry : catalog())
        if (entry.opensWindow() && className == entry.className)
            return &entry;
    return nullptr;
}

} // namespace editors
