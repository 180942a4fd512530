// zarvo-cli: the device commands of the configuration tool for scripts and
// batch work, with the same register image, file and protocol code.

#include "commands.h"
#include "console.h"
#include "model/history.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    cli::prepareConsole();
    // The history folder is the one zarvo-prog uses.
    QCoreApplication::setApplicationName(QString::fromLatin1(model::programDataName));
    return cli::runCommandLine(cli::commandLineArguments(argc, argv), argc, argv);
}
