// zarvo-prog [FILE]: the configuration tool's desktop program. FILE, what the
// file manager passes for a double-clicked *.rkx4a8a, is opened as "Öffnen..."
// opens the file chosen in its dialog.

#include "app/application.h"
#include "model/history.h"
#include "report/font.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

const char* const usage =
    "Aufruf: zarvo-prog [DATEI]\n"
    "  DATEI  Konfigurationsdatei (*.rkx4a8a), die beim Start wie mit \"Öffnen...\" geöffnet wird\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    // Both programs keep their history in the same data folder.
    QCoreApplication::setApplicationName(QString::fromLatin1(model::programDataName));
    QApplication application(argc, argv);
    // Qt has taken its own options (-platform, -style, ...) out of the list.
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].startsWith(QLatin1Char('-')))) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::optional<std::string> file;
    if (!arguments.isEmpty())
        // As the file dialog gives it.
        file = QDir::toNativeSeparators(QFileInfo(arguments[0]).absoluteFilePath()).toStdString();
    ui::qt::prepareApplication(application);
    ui::qt::QtHost host;
    // "Bericht drucken..." shows and prints the report in the font its PDF has;
    // loaded when first needed, as it would hold up start-up by milliseconds.
    host.setPreviewSetup([] { report::loadFont(); });
    int code = app::CKRTX4a8aApp().run(host, file);
    // Ending the program from a menu or the close prompt ends the modal loops with its own code.
    return host.exitCode().value_or(code);
}
