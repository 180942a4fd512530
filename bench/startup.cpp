// bench-startup: zarvo-prog's start-up up to the painted main window, then quits.
// Same set-up, host and main window as zarvo-prog (src/main.cpp) without a file
// on the command line.

#include "shown_time.h"

#include "app/application.h"
#include "model/history.h"
#include "report/font.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(model::programDataName));
    QApplication application(argc, argv);
    ui::qt::prepareApplication(application);
    ui::qt::QtHost host;
    host.setPreviewSetup([] { report::loadFont(); });
    bool first = true;
    host.setShownHook([&](QWidget&, ui::Window* window) {
        if (first && window) {
            first = false;
            printShownTime();
            host.exitProcess(0);
        }
    });
    int code = app::CKRTX4a8aApp().run(host);
    return host.exitCode().value_or(code);
}
