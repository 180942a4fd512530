#pragma once
// How the main window shows what the link reports: the link's texts in message
// boxes with the titles and icons of the program.

#include "link/failure.h"
#include "link/serial_line.h"
#include "ui/host.h"

namespace app {

// No console: a plain box with the program's title; a broken transfer: "Fehler" with a warning.
ui::Message failureMessage(const consolelink::LinkFailure& failure);
// A port that did not open for a read or a send.
ui::Message openFailureMessage(const consolelink::OpenFailure& failure);

} // namespace app
