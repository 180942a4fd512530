#pragma once
// Wakes the user-interface thread to run the host's queued calls. The
// platform's way sits in posix_waker.cpp or windows_waker.cpp.

#include <QObject>

#include <functional>

namespace ui::qt {

class Waker : public QObject {
public:
    // Created on the user-interface thread; runQueued runs there.
    explicit Waker(std::function<void()> runQueued);
    ~Waker() override;

    // From any thread. Wake-ups that come before the first has been handled
    // may fold into one: runQueued runs whatever is queued by then.
    void wake();

private:
    class Signal;
    Signal* signal_;
};

} // namespace ui::qt
