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
#include "editors/fms/fms_option.h"
#include "editors/inputs/monitorstatus.h"
#include "editors/inputs/optokoppler.h"
#include "editors/inputs/tastenaktivierung.h"
#include "editors/switching_matrix/steuerungsparameter.h"
#include "editors/switching_matrix/ueberleitkreise.h"
#include "model/register.h"
#include "ui/window.h"

#include <map>

namespace editors {

const std::vector<Feature>& features()
{
    static const std::vector<Feature> table = {
        {0, "Busy-Leitung", nullptr, Requires::Nothing},
        {1, "Aktivierung", "BusyAktivieren", Requires::Nothing},
        {1, "Reaktionen", "BusyReaktion", Requires::Nothing},
        {0, "Kreisauswahl", "Kreisauswahl", Requires::Nothing},
        {0, "Lautsprecher", "Lautsprecher", Requires::Nothing},
        {0, "Hörkapseln", "Hoerkapseln", Requires::Nothing},
        {0, "RX-NF-Ausgänge und Muting-Ausgänge", "RXNFOut", Requires::Nothing},
        {0, "Mikrofonansteuerung/Headseterkennung", "Headset", Requires::Nothing},
        {0, "Optokoppler", "Optokoppler", Requires::Nothing},
        {0, "TETRA-Funktion", "TetraFunktion", Requires::Nothing},
        {0, "Monitorstatus", "Monitorstatus", Requires::Nothing},
        {0, "Tastenaktivierung/-deaktivierung", "Tastenaktivierung", Requires::Nothing},
        {0, "Monitoring-Interface Trelo4 (Zubehör)", nullptr, Requires::Nothing},
        {1, "Sprechkreiszuordnung", "Sprechkreiszuordnung", Requires::Nothing},
        {1, "Lautsprecher-Einschaltdauer bei DEC1", "LautsprecherEinschaltdauer", Requires::Nothing},
        {1, "Tonbandsteuerung", "Tonbandsteuerung", Requires::Nothing},
        {0, "Koppelfeld für Funküberleitung (optional, nur KRTX8)", nullptr, Requires::Nothing},
        {1, "Steuerungsparameter", "Steuerungsparameter", Requires::Board},
        {1, "Überleitkreise", "Ueberleitkreise", Requires::Board},
        {0, "FMS-Telegramme senden (Option)", "FMSOption", Requires::Fms},
        {0, "Einzelnes Register lesen/schreiben", "EinzelnesRegister", Requires::Nothing},
    };
    return table;
}

bool available(const Feature& feature, const model::Register& image)
{
    return feature.requires_ == Requires::Nothing || (feature.requires_ == Requires::Board && image.board)
           || (feature.requires_ == Requires::Fms && image.fms);
}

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

const std::map<std::string, EditorFactory>& registry()
{
    static const std::map<std::string, EditorFactory> editors = {
        {"BusyAktivieren", plain<BusyAktivieren>()},
        {"BusyReaktion", plain<BusyReaktion>()},
        {"Muting", plain<Muting>()},
        {"Hoerkapseln", plain<Hoerkapseln>()},
        {"RXNFOut", plain<RXNFOut>()},
        {"SCHALTOUT", plain<SCHALTOUT>()},
        {"TetraFunktion", plain<TetraFunktion>()},
        {"Monitorstatus", plain<Monitorstatus>()},
        // busy_circuits
        {"Kreisauswahl", plain<Kreisauswahl>()},
        {"Lautsprecher", plain<Lautsprecher>()},
        // audio
        {"Headset", plain<Headset>()},
        // inputs
        {"Optokoppler", plain<Optokoppler>()},
        {"Tastenaktivierung", withMain<Tastenaktivierung>()},
        // accessory
        {"Sprechkreiszuordnung", withMain<Sprechkreiszuordnung>()},
        {"LautsprecherEinschaltdauer", withMain<LautsprecherEinschaltdauer>()},
        {"Tonbandsteuerung", withMain<Tonbandsteuerung>()},
        // fms
        {"FMSOption", plain<FMSOption>()},
        // switching_matrix
        {"Steuerungsparameter", withMain<Steuerungsparameter>()},
        {"Ueberleitkreise", withMain<Ueberleitkreise>()},
    };
    return editors;
}

} // namespace

const EditorFactory* findEditor(const std::string& className)
{
    auto it = registry().find(className);
    return it == registry().end() ? nullptr : &it->second;
}

const Feature* findFeature(const std::string& text)
{
    for (const Feature& feature : features())
        if (text == feature.text)
            return &feature;
    return nullptr;
}

} // namespace editors
