#include "ui/qt/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui::qt {

namespace {

// The size of the classic 8-point dialog font: the templates are laid out for it.
constexpr double dialogPointSize = 8.0;

} // namespace

bool installGermanTranslations(QCoreApplication& app)
{
    QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(&app);
    if (!translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void prepareApplication(QApplication& app)
{
    installGermanTranslations(app);
    QFont font = QApplication::font();
    font.setPointSizeF(dialogPointSize);
    QApplication::setFont(font);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zarvo-prog.svg")));
}

} // namespace ui::qt
