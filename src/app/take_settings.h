#pragma once
// "Datei" → "Einstellungen übernehmen...": a configuration file is chosen as
// the source (a history entry's file, another console's), the window shows
// which features can be taken, and "Übernehmen" puts the checked ones into the
// settings in memory. Nothing is sent; "Änderungen senden" does that.

namespace app {

class CKRTX4a8aDlg;

void takeSettings(CKRTX4a8aDlg& main);

} // namespace app
