// bench-bare-dialog: the smallest Qt dialog, one button, up to its first paint;
// the yardstick for bench-startup.

#include "shown_time.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// Watches one widget for its first paint, then stops watching it and queues the time print and the
// exit.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once so that later paints, such as one after the exit is queued, print
            // nothing more.
            watched->removeEventFilter(this);
            // A zero-delay single shot runs only after the current paint event has been handled,
            // so the printed time follows the dialog's first paint.
            QTimer::singleShot(0, [] {
                printShownTime();
                QCoreApplication::exit(0);
            });
        }
        // Returning false lets the paint event reach the dialog as usual.
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    QPushButton button(QStringLiteral("OK"), &dialog);
    button.move(20, 20);
    FirstPaint watcher;
    dialog.installEventFilter(&watcher);
    dialog.exec();
    // Returns 0 whatever exec gave back.
    return 0;
}
