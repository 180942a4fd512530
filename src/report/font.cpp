#include "report/font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>

namespace report {

const char* const fontFamily = "DejaVu Sans";

bool loadFont()
{
    // Qt's font database lives as long as its application object.
    static QPointer<QCoreApplication> loadedFor;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return false;
    if (loadedFor == application)
        return true;
    // Regular for the values, bold for headings and names, oblique for the groups.
    for (const char* style : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique"}) {
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/zarvo/fonts/%1.ttf").arg(QLatin1String(style)));
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(fontFamily)))
            return false;
    }
    loadedFor = application;
    return true;
}

} // namespace report
