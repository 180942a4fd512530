#pragma once
// A Host driven by a script instead of a user: message boxes and file dialogs
// are answered from queues and recorded, modal windows are handed to a loop
// that plays the user's part until the window closes.

#include "ui/host.h"
#include "ui/window.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

struct ShownMessage {
    ui::Message message; // with the application title filled in
    bool expected = false;
};

class ScriptHost : public ui::Host {
public:
    // Plays the user for a window that has just been shown; returns when the
    // window has closed or when there is nothing more to do (the host then
    // closes it with the cancel result).
    using ModalLoop = std::function<void(ui::Window&)>;
    // Told when a script answer does not fit what the program asked.
    using ProblemHandler = std::function<void(const std::string&)>;

    void setModalLoop(ModalLoop loop) { loop_ = std::move(loop); }
    void setProblemHandler(ProblemHandler handler) { problem_ = std::move(handler); }

    ui::Result runModal(ui::Window& window) override;
    std::optional<std::string> openFile(const ui::FileDialog& dialog, const ui::Window* owner) override;
    std::optional<std::string> saveFile(const ui::FileDialog& dialog, const ui::Window* owner) override;
    void post(std::function<void()> fn) override { fn(); }
    void invoke(std::function<void()> fn) override { fn(); }
    void exitProcess(int code) override;
    void printPreview(const std::string& html, const ui::Window*) override { previews_.push_back(html); }
    // The documents shown in a print preview, oldest first.
    const std::vector<std::string>& previews() const { return previews_; }
    // Folders shown in the file manager: recorded, and taken as opened.
    bool openFolder(const std::string& path) override
    {
        openedFolders_.push_back(path);
        return true;
    }
    const std::vector<std::string>& openedFolders() const { return openedFolders_; }

    // Answers for the next message boxes and file dialogs; origin names the
    // script line for the report of an answer that was never used.
    void queueAnswer(ui::Answer answer, std::string origin = {});
    void queueFile(std::optional<std::string> path, std::string origin = {}); // nullopt: cancel
    std::vector<std::string> unusedAnswers() const;

    std::vector<ShownMessage>& messages() { return messages_; }

    // Open windows, the main window first; nullptr when none is open.
    ui::Window* topWindow() const { return windows_.empty() ? nullptr : windows_.back(); }
    const std::vector<ui::Window*>& windows() const { return windows_; }
    // Result of the last window that closed above the bottom (main) window.
    std::optional<ui::Result> lastClosed() const { return lastClosed_; }

    bool exited() const { return exited_; }
    int exitCode() const { return exitCode_; }

protected:
    ui::Answer showMessage(const ui::Message& message, const ui::Window* owner) override;

private:
    std::optional<std::string> fileDialog();
    void problem(const std::string& what);

    struct QueuedAnswer {
        ui::Answer answer;
        std::string origin;
    };
    struct QueuedFile {
        std::optional<std::string> path;
        std::string origin;
    };

    ModalLoop loop_;
    ProblemHandler problem_;
    std::deque<QueuedAnswer> answers_;
    std::deque<QueuedFile> files_;
    std::vector<ShownMessage> messages_;
    std::vector<std::string> previews_;
    std::vector<std::string> openedFolders_;
    size_t fileDialogs_ = 0;
    std::vector<ui::Window*> windows_;
    std::optional<ui::Result> lastClosed_;
    bool exited_ = false;
    int exitCode_ = 0;
};

const char* answerName(ui::Answer answer);
const char* iconName(ui::Icon icon);

} // namespace scenario
