/*
 * Converts dialog units to pixels from a font's base units, rounding each conversion half away
 * from zero through a 64-bit product.
 */
#include "ui/qt/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

namespace ui::qt {

namespace {

// value * numerator / denominator, rounded half away from zero.
int mulDiv(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

} // namespace

DialogUnits DialogUnits::forFont(const QFont& font)
{
    QFontMetrics metrics(font);
    int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // letters / 26 is twice the average width of the 52 letters, and adding one before halving
    // rounds it: an advance of 320 gives 12, then 6.
    return DialogUnits((letters / 26 + 1) / 2, metrics.height());
}

int DialogUnits::x(int dluX) const
{
    return mulDiv(dluX, baseX_, 4);
}

int DialogUnits::y(int dluY) const
{
    return mulDiv(dluY, baseY_, 8);
}

QRect DialogUnits::rect(const Rect& dlu) const
{
    int left = x(dlu.x), top = y(dlu.y);
    return QRect(left, top, x(dlu.x + dlu.w) - left, y(dlu.y + dlu.h) - top);
}

} // namespace ui::qt
