#pragma once
// What every Qt program of the project sets up once, before its first window.

#include <QIcon>

class QApplication;
class QCoreApplication;
class QStyle;

namespace ui::qt {

// German texts in Qt's own buttons and dialogs ("Ja", "Nein", "Abbrechen"),
// whatever the system's language; false when Qt's translations are missing.
bool installGermanTranslations(QCoreApplication& app);

// The program's icon, as the windows show it.
QIcon programIcon();

// The desktop's style as the program's windows show it (a new one, which the
// caller owns).
QStyle* makeProgramStyle();

// The translations, the program's style, the dialog font and the program icon.
void prepareApplication(QApplication& app);

} // namespace ui::qt
