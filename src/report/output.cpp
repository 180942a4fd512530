#include "report/output.h"

#include "report/font.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace report {

bool writePdf(const std::string& html, const std::string& path)
{
    // Without its own font the PDF would depend on the fonts of the system (on
    // Windows without a display: none, and every letter a box).
    if (!loadFont())
        return false;
    // Written in full or not at all: an old report stays as it was when this fails.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    if (!writer.setPageSize(QPageSize(QPageSize::A4)))
        return false;
    // The document keeps its own 2 cm margin when it is printed.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Konfigurationsbericht"));
    writer.setCreator(QStringLiteral("Zarvo BOS 4a/8a Programmiersoftware"));
    QTextDocument document;
    document.setHtml(QString::fromStdString(html));
    // Not paginated beforehand: print() lays it out for the page and numbers the pages.
    document.print(&writer);
    return file.commit();
}

bool writeHtml(const std::string& html, const std::string& path)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(html.data(), static_cast<qint64>(html.size()));
    return file.commit();
}

} // namespace report
