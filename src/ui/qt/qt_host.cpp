#include "ui/qt/qt_host.h"

#include "ui/qt/dialog_units.h"
#include "ui/qt/guard.h"
#include "ui/qt/message_box.h"
#include "ui/qt/text.h"
#include "ui/qt/waker.h"
#include "ui/qt/window_dialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace ui::qt {

namespace {

// Calls back once, after the widget's first paint has been handled.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& widget, std::function<void()> callback) : QObject(&widget), callback_(std::move(callback))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && callback_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(callback_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> callback_;
};

} // namespace

QtHost::QtHost() : waker_(std::make_unique<Waker>([this] { runQueued(); }))
{
    // The program ends through exitProcess only, never because a box was the last window.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtHost::~QtHost()
{
    {
        std::lock_guard lock(callsMutex_);
        exiting_ = true;
    }
    callDone_.notify_all();
}

WindowDialog* QtHost::dialogOf(const Window* window) const
{
    auto it = std::find_if(running_.begin(), running_.end(),
                           [window](const WindowDialog* dialog) { return &dialog->model() == window; });
    return it == running_.end() ? nullptr : *it;
}

Result QtHost::runModal(Window& window)
{
    if (exiting_ || window.isClosed())
        return window.result();
    window.attach(*this);
    WindowDialog dialog(window, running_.empty() ? nullptr : running_.back());
    running_.push_back(&dialog);
    // No dangling entry is left behind, however the dialog ends.
    struct Pop {
        std::vector<WindowDialog*>& running;
        ~Pop() { running.pop_back(); }
    } pop{running_};
    bool isMain = !mainMeasured_;
    mainMeasured_ = true;
    // Run-time controls of the editors are scaled by the main window's size,
    // frame included; the window manager may add the frame only once the
    // window is on screen, so it is measured again after the first paint.
    auto measure = [this, &dialog] {
        QRect frame = dialog.frameGeometry();
        setMainRect({frame.width(), frame.height()});
    };
    Result result = dialog.run([&] {
        if (isMain) {
            measure();
            new FirstPaint(dialog, measure);
        }
        watchFirstPaint(dialog, &window);
        guarded([&] { window.show(); });
    });
    return result;
}

Answer QtHost::showMessage(const Message& message, const Window* owner)
{
    MessageBox box(message, dialogOf(owner));
    if (exiting_)
        return box.answer();
    watchFirstPaint(box, nullptr);
    box.exec();
    return box.answer();
}

std::optional<std::string> QtHost::openFile(const FileDialog& dialog, const Window* owner)
{
    return fileDialog(dialog, owner, false);
}

std::optional<std::string> QtHost::saveFile(const FileDialog& dialog, const Window* owner)
{
    return fileDialog(dialog, owner, true);
}

std::optional<std::string> QtHost::fileDialog(const FileDialog& settings, const Window* owner, bool save)
{
    if (exiting_)
        return std::nullopt;
    QFileDialog dialog(dialogOf(owner));
    // Qt's own dialog speaks German like the rest of the program, whatever the desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // opening may name a file that does not exist yet
    dialog.setNameFilters(nameFilters(settings.filter));
    dialog.setDefaultSuffix(toQt(settings.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && settings.promptOverwrite));
    // Room for the columns of the file list, like a desktop's own file dialog.
    DialogUnits units = DialogUnits::forFont(dialog.font());
    dialog.resize(dialog.sizeHint().expandedTo(QSize(units.x(400), units.y(260))));
    if (dialog.exec() != QDialog::Accepted || exiting_ || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // As the platform writes paths: messages and the report show them so.
    return fromQt(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void QtHost::post(std::function<void()> fn)
{
    queue({std::move(fn), nullptr});
}

void QtHost::invoke(std::function<void()> fn)
{
    if (QThread::currentThread() == qApp->thread()) {
        fn();
        return;
    }
    // Waits until fn has run, or until the program ends: a worker must not hang
    // on a user-interface thread that has stopped taking calls.
    auto done = std::make_shared<bool>(false);
    queue({std::move(fn), done});
    std::unique_lock lock(callsMutex_);
    callDone_.wait(lock, [&] { return *done || exiting_; });
}

void QtHost::queue(Call call)
{
    {
        std::lock_guard lock(callsMutex_);
        calls_.push_back(std::move(call));
    }
    waker_->wake();
}

// On the user-interface thread: everything queued so far, in order.
void QtHost::runQueued()
{
    for (;;) {
        Call call;
        {
            std::lock_guard lock(callsMutex_);
            if (calls_.empty())
                return;
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        guarded(call.fn); // a waiting worker is released whatever fn does
        call.fn = nullptr;
        if (call.done) {
            std::lock_guard lock(callsMutex_);
            *call.done = true;
            callDone_.notify_all();
        }
    }
}

void QtHost::exitProcess(int code)
{
    {
        std::lock_guard lock(callsMutex_);
        exitCode_ = code;
        exiting_ = true;
    }
    callDone_.notify_all();
    // Ends every running event loop, the nested ones too; none starts afterwards.
    QCoreApplication::exit(code);
}

bool QtHost::openFolder(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
}

std::optional<int> QtHost::exitCode() const
{
    if (!exiting_)
        return std::nullopt;
    return exitCode_.load();
}

void QtHost::watchFirstPaint(QWidget& widget, Window* window)
{
    if (!shownHook_)
        return;
    QPointer<QWidget> guard(&widget);
    new FirstPaint(widget, [this, guard, window] {
        if (guard && shownHook_)
            shownHook_(*guard, window);
    });
}

} // namespace ui::qt
