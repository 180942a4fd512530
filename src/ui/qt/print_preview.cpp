// The print preview of a document: Qt's own dialog, from which the user prints
// on a printer or into a PDF file.

#include "ui/qt/qt_host.h"
#include "ui/qt/text.h"
#include "ui/qt/window_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include <utility>

namespace ui::qt {

void QtHost::printPreview(const std::string& html, const Window* owner)
{
    if (exiting_)
        return;
    if (previewSetup_)
        std::exchange(previewSetup_, nullptr)();
    QTextDocument document;
    document.setHtml(toQt(html));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The document keeps its own margin when it is printed.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPrintPreviewDialog dialog(&printer, dialogOf(owner));
    dialog.setWindowTitle(QStringLiteral("Bericht drucken"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { document.print(target); });
    watchFirstPaint(dialog, nullptr);
    dialog.exec();
}

} // namespace ui::qt
