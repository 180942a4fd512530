#pragma once
// Text helpers between the window model (UTF-8) and Qt.

#include <QString>

#include <string>

class QFontMetrics;

namespace ui::qt {

inline QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string fromQt(const QString& text)
{
    return text.toStdString();
}

// A static text shows "&&" as "&" and drops the single '&' that marks a mnemonic.
QString staticText(const std::string& caption);

// Breaks the text at spaces so that no line is wider than width; existing line
// breaks stay. A word wider than the line stands alone on its line.
QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

} // namespace ui::qt
