// A worker adds to an eventfd counter, a socket notifier on the user-interface
// thread sees it. Nothing is allocated or handed over through Qt's event
// queue, whose locks ThreadSanitizer cannot see.

#include "ui/qt/waker.h"

#include <QSocketNotifier>

#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ui::qt {

class Waker::Signal {
public:
    explicit Signal(QObject* parent, std::function<void()> runQueued)
        : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), runQueued_(std::move(runQueued))
    {
        if (fd_ < 0)
            throw std::runtime_error("eventfd");
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, parent);
        QObject::connect(notifier_, &QSocketNotifier::activated, parent, [this] {
            std::uint64_t count = 0;
            [[maybe_unused]] ssize_t got = ::read(fd_, &count, sizeof count); // back to zero
            runQueued_();
        });
    }
    ~Signal()
    {
        delete notifier_;
        ::close(fd_);
    }

    void raise()
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t put = ::write(fd_, &one, sizeof one);
    }

private:
    int fd_;
    std::function<void()> runQueued_;
    QSocketNotifier* notifier_ = nullptr;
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
