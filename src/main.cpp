// zarvo-prog: the configuration tool's desktop program. It takes no command line options.

#include "app/application.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ui::qt::prepareApplication(application);
    ui::qt::QtHost host;
    int code = app::CKRTX4a8aApp().run(host);
    // Ending the program from a menu or the close prompt ends the modal loops with its own code.
    return host.exitCode().value_or(code);
}
