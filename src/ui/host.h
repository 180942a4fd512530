#pragma once
// The interface to the toolkit: modal windows, message boxes, file dialogs and
// the user-interface thread. Qt implements it for the program, the scenario
// driver implements it from a script.

#include "ui/control.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {

class Window;
enum class Result;

enum class Icon { None, Information, Warning, Question, Stop };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    std::string text;
    std::string title; // empty: the application's title (Host::setApplicationTitle)
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

struct FileDialog {
    std::string filter;           // "Description (*.ext) |*.ext||"
    std::string defaultExtension; // added to a name typed without one
    bool hideReadOnly = true;
    bool promptOverwrite = true;
};

// Screen rectangle of the main window in pixels, as used by the run-time
// placement rule; zero until the main window has been measured.
struct PixelRect {
    int width = 0;
    int height = 0;
};

class Host {
public:
    virtual ~Host() = default;

    // Shows the window modally and returns when it has closed.
    virtual Result runModal(Window& window) = 0;

    // Shows a message box; fills in the application title when the message has none.
    Answer message(Message message, const Window* owner = nullptr);
    // The title a box without a title of its own shows.
    void setApplicationTitle(std::string title) { applicationTitle_ = std::move(title); }
    const std::string& applicationTitle() const { return applicationTitle_; }

    virtual std::optional<std::string> openFile(const FileDialog& dialog, const Window* owner) = 0;
    virtual std::optional<std::string> saveFile(const FileDialog& dialog, const Window* owner) = 0;

    // Runs fn on the user-interface thread: post() returns at once, invoke()
    // waits until fn has run (directly when called on that thread).
    virtual void post(std::function<void()> fn) = 0;
    virtual void invoke(std::function<void()> fn) = 0;

    // Ends the program with the exit code, now.
    virtual void exitProcess(int code) = 0;

    // Shows a document (HTML) in a print preview, from which the user prints it
    // or saves it as a PDF; returns when the preview has closed. A host without
    // a printer shows nothing.
    virtual void printPreview(const std::string& html, const Window* owner)
    {
        (void)html;
        (void)owner;
    }

    // Opens a folder in the desktop's file manager; false when that failed.
    virtual bool openFolder(const std::string& path)
    {
        (void)path;
        return false;
    }

    // The main window's measured rectangle (run-time placement); zero until measured.
    PixelRect mainRect() const { return mainRect_; }
    void setMainRect(PixelRect rect) { mainRect_ = rect; }

protected:
    virtual Answer showMessage(const Message& message, const Window* owner) = 0;

private:
    PixelRect mainRect_;
    std::string applicationTitle_;
};

// Run-time placement: design values for a main window of the design size, scaled
// by the measured main window, multiplying first and dividing last.
struct Placement {
    PixelRect main;
    PixelRect design;
    int x(int designX) const { return main.width * designX / design.width; }
    int y(int designY) const { return main.height * designY / design.height; }
    // Grid edge at offset + step * index, with the step scaled first.
    int gridX(int offset, int step, int index) const { return (main.width * step / design.width) * index + x(offset); }
    int gridY(int offset, int step, int index) const
    {
        return (main.height * step / design.height) * index + y(offset);
    }
    Rect rect(int left, int top, int right, int bottom) const
    {
        return {x(left), y(top), x(right) - x(left), y(bottom) - y(top)};
    }
    // A rectangle from edges already in pixels.
    static Rect edges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }
};

} // namespace ui
