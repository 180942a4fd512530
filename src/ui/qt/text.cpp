/*
 * Turns a caption into the text a static label shows, and breaks text into lines by measured
 * width.
 */
#include "ui/qt/text.h"

#include <QFontMetrics>
#include <QStringList>

namespace ui::qt {

QString staticText(const std::string& caption)
{
    QString in = toQt(caption), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // "Save && &Quit" becomes "Save & Quit". A lone '&' at the end is dropped.
        if (in[i] == u'&') {
            if (i + 1 < in.size() && in[i + 1] == u'&')
                out += u'&';
            else
                continue;
            ++i;
        } else {
            out += in[i];
        }
    }
    return out;
}

QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // Because line must be non-empty before it is cut, a first word wider than width still
            // stands alone on its line.
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace ui::qt
