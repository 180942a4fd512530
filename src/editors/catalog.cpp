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

namespace editors {

namespace {

template <class Editor>
EditorFactory plain()
{
    return [](model::Register& image, ui::Window&) { return std::make_unique<Editor>(image); };
}

// Editors that create controls at run time: the main window owns them and
// supplies the placement and font of those controls.
template <class Editor>
EditorFactory withMain()
{
    return [](model::Register& image, ui::Window& mainWindow) { return std::make_unique<Editor>(image, mainWindow); };
}

constexpr Requires none = Requires::Nothing;
const char* const busy = "Busy-Leitung";
const char* const trelo = "Monitoring-Interface Trelo4 (Zubehör)";
const char* const matrix = "Koppelfeld für Funküberleitung (optional, nur KRTX8)";

} // namespace

const std::vector<Entry>& catalog()
{
    static const std::vector<Entry> table = {
        {busy, nullptr, nullptr, none, {}},
        {"Aktivierung", busy, "BusyAktivieren", none, plain<BusyAktivieren>()},
        {"Reaktionen", busy, "BusyReaktion", none, plain<BusyReaktion>()},
        {"Kreisauswahl", nullptr, "Kreisauswahl", none, plain<Kreisauswahl>()},
        {"Lautsprecher", nullptr, "Lautsprecher", none, plain<Lautsprecher>()},
        {nullptr, nullptr, "Muting", none, plain<Muting>()}, // from Lautsprecher
        {"Hörkapseln", nullptr, "Hoerkapseln", none, plain<Hoerkapseln>()},
        {"RX-NF-Ausgänge und Muting-Ausgänge", nullptr, "RXNFOut", none, plain<RXNFOut>()},
        {nullptr, nullptr, "SCHALTOUT", none, plain<SCHALTOUT>()}, // from RXNFOut
        {"Mikrofonansteuerung/Headseterkennung", nullptr, "Headset", none, plain<Headset>()},
        {"Optokoppler", nullptr, "Optokoppler", none, plain<Optokoppler>()},
        {"TETRA-Funktion", nullptr, "TetraFunktion", none, plain<TetraFunktion>()},
        {"Monitorstatus", nullptr, "Monitorstatus", none, plain<Monitorstatus>()},
        {"Tastenaktivierung/-deaktivierung", nullptr, "Tastenaktivierung", none, withMain<Tastenaktivierung>()},
        {trelo, nullptr, nullptr, none, {}},
        {"Sprechkreiszuordnung", trelo, "Sprechkreiszuordnung", none, withMain<Sprechkreiszuordnung>()},
        {"Lautsprecher-Einschaltdauer bei DEC1", trelo, "LautsprecherEinschaltdauer", none,
         withMain<LautsprecherEinschaltdauer>()},
        {"Tonbandsteuerung", trelo, "Tonbandsteuerung", none, withMain<Tonbandsteuerung>()},
        {matrix, nullptr, nullptr, none, {}},
        {"Steuerungsparameter", matrix, "Steuerungsparameter", Requires::Board, withMain<Steuerungsparameter>()},
        {"Überleitkreise", matrix, "Ueberleitkreise", Requires::Board, withMain<Ueberleitkreise>()},
        {"FMS-Telegramme senden (Option)", nullptr, "FMSOption", Requires::Fms, plain<FMSOption>()},
        // Works on the image only; a change reaches the console with the next send.
        {"Einzelnes Register lesen/schreiben", nullptr, "EinzelnesRegister", none, plain<EinzelnesRegister>()},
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
        for (ui::TreeItem& item : items)
            if (item.text == entry.group)
                item.children.push_back({entry.caption, {}});
    }
    return items;
}

bool available(const Entry& entry, const model::Register& image)
{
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
    for (const Entry& entry : catalog())
        if (entry.opensWindow() && className == entry.className)
            return &entry;
    return nullptr;
}

} // namespace editors
