#pragma once
// The Host of the program: runs window models as Qt dialogs, shows message
// boxes and file dialogs, and calls functions on the user-interface thread.

#include "ui/host.h"
#include "ui/window.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QWidget;

namespace ui::qt {

class WindowDialog;
class Waker;

class QtHost : public Host {
public:
    QtHost();
    ~QtHost() override;

    Result runModal(Window& window) override;
    std::optional<std::string> openFile(const FileDialog& dialog, const Window* owner) override;
    std::optional<std::string> saveFile(const FileDialog& dialog, const Window* owner) override;
    void post(std::function<void()> fn) override;
    void invoke(std::function<void()> fn) override;
    void exitProcess(int code) override;
    void printPreview(const std::string& html, const Window* owner) override;
    bool openFolder(const std::string& path) override;

    // The code passed to exitProcess, none while the program runs on.
    std::optional<int> exitCode() const;

    // Called once each dialog (window is its model) or message box (window is
    // nullptr) has been painted for the first time: screenshots, benchmarks.
    using ShownHook = std::function<void(QWidget& shown, Window* window)>;
    void setShownHook(ShownHook hook) { shownHook_ = std::move(hook); }

    // Called once, before the first print preview: readies what only the
    // preview needs (zarvo-prog: the report's font), so start-up need not.
    void setPreviewSetup(std::function<void()> setup) { previewSetup_ = std::move(setup); }

    // The dialog of a window that is running, nullptr otherwise.
    WindowDialog* dialogOf(const Window* window) const;

protected:
    Answer showMessage(const Message& message, const Window* owner) override;

private:
    std::optional<std::string> fileDialog(const FileDialog& dialog, const Window* owner, bool save);
    void watchFirstPaint(QWidget& widget, Window* window);

    // Calls from any thread wait in a queue of our own, guarded by callsMutex_;
    // a wake-up without data (waker.h) tells the user-interface thread to run
    // what is queued. So every hand-over between threads is ordered by one
    // std::mutex, also as ThreadSanitizer sees it.
    struct Call {
        std::function<void()> fn;
        std::shared_ptr<bool> done; // set once fn has run, for invoke; guarded by callsMutex_
    };
    void queue(Call call);
    void runQueued();

    std::vector<WindowDialog*> running_;
    bool mainMeasured_ = false;
    ShownHook shownHook_;
    std::function<void()> previewSetup_;
    std::atomic<bool> exiting_{false};
    std::atomic<int> exitCode_{0};
    std::unique_ptr<Waker> waker_; // on the user-interface thread
    std::mutex callsMutex_;
    std::deque<Call> calls_;
    std::condition_variable callDone_;
};

} // namespace ui::qt
