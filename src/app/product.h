#pragma once
// What names this program to the toolkit: its title and its configuration files.

#include "ui/host.h"

namespace app {

// The main window's title, and the title of a message box without one of its own.
inline const char* const programTitle = "Zarvo BOS 4a/8a Programmiersoftware";

// "Öffnen...", "Speichern" and "Speichern unter...": the configuration files.
inline ui::FileDialog configFileDialog()
{
    return {.filter = "Register KRTX 4a/8a (*.rkx4a8a) |*.rkx4a8a||", .defaultExtension = "rkx4a8a"};
}

} // namespace app
