#pragma once
// Dialog units as Windows dialog templates use them: a quarter of the font's
// average character width horizontally, an eighth of its height vertically.

#include "ui/control.h"

#include <QRect>

class QFont;

namespace ui::qt {

class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    // Base units of a font: the rounded average width of A-Z a-z and the font height.
    static DialogUnits forFont(const QFont& font);

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

    int x(int dluX) const;
    int y(int dluY) const;
    // Converts the corners, so that touching rectangles still touch.
    QRect rect(const Rect& dlu) const;

private:
    int baseX_, baseY_;
};

} // namespace ui::qt
