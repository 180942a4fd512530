#include "app/editor_registry.h"

#include "app/einzelnes_register.h"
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
#include "ui/window.h"

#include <map>

namespace app {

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
        {"BusyAktivieren", plain<::editors::BusyAktivieren>()},
        {"BusyReaktion", plain<::editors::BusyReaktion>()},
        {"Muting", plain<::editors::Muting>()},
        {"Hoerkapseln", plain<::editors::Hoerkapseln>()},
        {"RXNFOut", plain<::editors::RXNFOut>()},
        {"SCHALTOUT", plain<::editors::SCHALTOUT>()},
        {"TetraFunktion", plain<::editors::TetraFunktion>()},
        {"Monitorstatus", plain<::editors::Monitorstatus>()},
        {"EinzelnesRegister", plain<EinzelnesRegister>()},
        // busy_circuits
        {"Kreisauswahl", plain<::editors::Kreisauswahl>()},
        {"Lautsprecher", plain<::editors::Lautsprecher>()},
        // audio
        {"Headset", plain<::editors::Headset>()},
        // inputs
        {"Optokoppler", plain<::editors::Optokoppler>()},
        {"Tastenaktivierung", withMain<::editors::Tastenaktivierung>()},
        // accessory
        {"Sprechkreiszuordnung", withMain<::editors::Sprechkreiszuordnung>()},
        {"LautsprecherEinschaltdauer", withMain<::editors::LautsprecherEinschaltdauer>()},
        {"Tonbandsteuerung", withMain<::editors::Tonbandsteuerung>()},
        // fms
        {"FMSOption", plain<::editors::FMSOption>()},
        // switching_matrix
        {"Steuerungsparameter", withMain<::editors::Steuerungsparameter>()},
        {"Ueberleitkreise", withMain<::editors::Ueberleitkreise>()},
    };
    return editors;
}

} // namespace

const EditorFactory* findEditor(const std::string& className)
{
    auto it = registry().find(className);
    return it == registry().end() ? nullptr : &it->second;
}

} // namespace app
