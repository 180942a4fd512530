/*
 * Builds the Info box: a fixed-size window with program name and version, a wrapped description
 * and a default OK button.
 */
#include "app/about_box.h"

#ifndef ZARVO_VERSION
// Builds that define no version show version 0.
#define ZARVO_VERSION "0"
#endif

namespace app {

AboutBox::AboutBox() : ui::Window("Info über Zarvo BOS 4a/8a Programmiersoftware", 235, 62)
{
    addLabel(-1, "Zarvo BOS 4a/8a Programmiersoftware, Version " ZARVO_VERSION, {12, 10, 211, 8});
    addLabel(-1,
             "Liest, ändert und schreibt die Einstellungen (EEPROM-Register) der Funkbedienkonsole "
             "Zarvo BOS 4a/8a über die serielle Schnittstelle.",
             {12, 22, 211, 16})
        .multiLine = true;
    addButton(ui::idOk, "OK", {178, 42, 45, 14}).defaultButton = true;
}

} // namespace app
