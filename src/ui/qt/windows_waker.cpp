// A queued call through Qt's event queue. (Not QWinEventNotifier: it re-arms
// only once its handler has returned, so a message box opened from a queued
// call would block every later wake-up.) Each wake-up posts at most one event
// until that event has run.

#include "ui/qt/waker.h"

#include <QMetaObject>

#include <atomic>

namespace ui::qt {

class Waker::Signal {
public:
    Signal(QObject* target, std::function<void()> runQueued) : target_(target), runQueued_(std::move(runQueued)) {}

    void raise()
    {
        if (posted_.exchange(true))
            return;
        QMetaObject::invokeMethod(
            target_,
            [this] {
                posted_ = false; // calls queued from now on post again
                runQueued_();
            },
            Qt::QueuedConnection);
    }

private:
    QObject* target_;
    std::function<void()> runQueued_;
    std::atomic<bool> posted_{false};
};

Waker::Waker(std::function<void()> runQueued) : signal_(new Signal(this, std::move(runQueued)))
{}

Waker::~Waker()
{
    delete signal_;
}

void Waker::wake()
{
    signal_->raise();
}

} // namespace ui::qt
