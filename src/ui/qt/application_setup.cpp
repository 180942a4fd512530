#include "ui/qt/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

#include <functional>
#include <optional>
#include <utility>

namespace ui::qt {

namespace {

// The size of the classic 8-point dialog font: the templates are laid out for it.
constexpr double dialogPointSize = 8.0;

// An icon made when it is first drawn or measured.
class DeferredIcon : public QIconEngine {
public:
    explicit DeferredIcon(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    const QIcon& icon()
    {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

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

    // Every menu bar makes the icon of its extension button, which shows only
    // when the menus do not fit (never in our windows); loading it would load
    // every image format plugin before the main window is first painted.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        const bool rightToLeft = (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        return QIcon(new DeferredIcon([this, icon, rightToLeft] {
            QStyleOption direction;
            direction.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
            return QProxyStyle::standardIcon(icon, &direction, nullptr);
        }));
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
    QApplication::setStyle(makeProgramStyle());
    QFont font = QApplication::font();
    font.setPointSizeF(dialogPointSize);
    QApplication::setFont(font);
    QApplication::setWindowIcon(programIcon());
}

QStyle* makeProgramStyle()
{
    return new PlainButtonStyle;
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
