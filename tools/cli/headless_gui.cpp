#include "headless_gui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <cstdlib>
#include <iostream>

namespace cli {

namespace {

const char* const platform = "offscreen";

QtMessageHandler qtHandler = nullptr;

void endOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    std::cerr << "Qt kann nicht weiterarbeiten: " << message.trimmed().toStdString() << "\n" << std::flush;
    std::_Exit(1);
}

// Where Qt's plugin loader looks for platform plugins, a plugin of that name
// that loads (its DLLs found, built for this Qt).
bool platformPluginLoads()
{
    QStringList folders;
    const QString given = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!given.isEmpty())
        folders << given;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    for (const QString& folder : folders) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            QPluginLoader loader(file.absoluteFilePath());
            const QJsonArray keys =
                loader.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            if (keys.contains(QLatin1String(platform)) && loader.load())
                return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<QGuiApplication> startHeadlessGui(int& argc, char** argv)
{
    // Whatever the environment asks for: a display is neither needed nor wanted.
    qputenv("QT_QPA_PLATFORM", platform);
    bool found = false;
    {
        // The plugin folders (qt.conf beside the program) are known once there is an application.
        QCoreApplication probe(argc, argv);
        found = platformPluginLoads();
        // On Windows the offscreen platform reads the fonts of a folder, warning
        // on stderr when there is none; the report needs none but its own, and
        // the program's folder holds none. (Linux: fontconfig; unused there.)
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
            qputenv("QT_QPA_FONTDIR", QFile::encodeName(QCoreApplication::applicationDirPath()));
    }
    if (!found) {
        std::cerr << "Der PDF-Bericht braucht das Qt-Plattform-Plugin „" << platform
                  << "“ (Ordner platforms beim Programm); es fehlt oder lässt sich nicht laden. Eine "
                     "Neuinstallation des Programms behebt das; als HTML (-o DATEI.html) geht der Bericht auch "
                     "ohne.\n";
        return nullptr;
    }
    qtHandler = qInstallMessageHandler(endOnFatal);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace cli
