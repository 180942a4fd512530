/*
 * Holds the feature tree as one static table in display order and finds entries by their item
 * text. Each level-1 row belongs under the nearest level-0 row above it, so moving a row can move
 * children to another group. Rows with a null editor are group headings that open nothing, and the
 * last column marks the rows that need the board or the FMS option.
 */
#include "app/features.h"

namespace app {

const std::vector<Feature>& features()
{
    // Built on the first call only; the pointers findFeature returns point into it and stay valid
    // for the rest of the run.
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

const Feature* findFeature(const std::string& text)
{
    // A linear scan that compares the whole text; the first match wins, so a repeated text would
    // hide every later row that has it.
    for (const Feature& feature : features())
        if (text == feature.text)
            return &feature;
    return nullptr;
}

} // namespace app
