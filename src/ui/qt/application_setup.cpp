#include "ui/qt/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace ui::qt {

namespace {

// The size of the classic 8-point dialog font: the templates are laid out for it.
constexpr double dialogPointSize = 8.0;

// The desktop's style, but dialog buttons show their text only, as in the
// program's own dialogs.
class PlainButtonStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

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
    QApplication::setStyle(new PlainButtonStyle);
    QFont font = QApplication::font();
    font.setPointSizeF(dialogPointSize);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
}

QIcon programIcon()
{
    // Drawn from the SVG where Qt has an SVG engine (Linux); the Windows build
    // has none and carries the ICO made from the same SVG.
    QIcon icon(QStringLiteral(":/zarvo-prog.svg"));
    if (icon.pixmap(32, 32).isNull())
        icon = QIcon(QStringLiteral(":/zarvo-prog.ico"));
    return icon;
}

} // namespace ui::qt
