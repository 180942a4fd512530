/*
 * Plays the user for the program under test: modal windows, message boxes and file dialogs are
 * answered from queues the script fills, each with a loop limit. runModal keeps a stack of open
 * windows and hands each one to the loop callback, which runs commands against it. It always
 * leaves the window closed and off the stack, and records the result of a nested one. Answers and
 * files are taken first in, first out; an empty queue means the box's first button or a cancelled
 * dialog. After exitProcess, every open window is closed, and any window opened later is closed
 * without being shown.
 */
#include "script_host.h"

#include "script.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace scenario {

const char* answerName(ui::Answer answer)
{
    switch (answer) {
    case ui::Answer::Ok:
        return "ok";
    case ui::Answer::Cancel:
        return "cancel";
    case ui::Answer::Yes:
        return "yes";
    case ui::Answer::No:
        return "no";
    }
    return "?";
}

const char* iconName(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::None:
        return "none";
    case ui::Icon::Information:
        return "information";
    case ui::Icon::Warning:
        return "warning";
    case ui::Icon::Question:
        return "question";
    case ui::Icon::Stop:
        return "stop";
    }
    return "?";
}

namespace {

// A script never needs this many; more means the program asks again and again.
const size_t loopLimit = 10000;

bool fits(ui::Answer answer, ui::Buttons buttons)
{
    switch (buttons) {
    case ui::Buttons::Ok:
        return answer == ui::Answer::Ok;
    case ui::Buttons::OkCancel:
        return answer == ui::Answer::Ok || answer == ui::Answer::Cancel;
    case ui::Buttons::YesNo:
        return answer == ui::Answer::Yes || answer == ui::Answer::No;
    }
    return false;
}

ui::Answer firstButton(ui::Buttons buttons)
{
    return buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
}

// The button of the box that stands for a queued answer of another kind
// (yes/ok accept, no/cancel decline).
ui::Answer closest(ui::Answer answer, ui::Buttons buttons)
{
    // Queued yes and ok count as accepting and no and cancel as declining, so a queued yes on an
    // OK/Cancel box becomes OK and a queued no becomes Cancel; a plain OK box takes OK whatever
    // was queued.
    bool accept = answer == ui::Answer::Ok || answer == ui::Answer::Yes;
    switch (buttons) {
    case ui::Buttons::Ok:
        return ui::Answer::Ok;
    case ui::Buttons::OkCancel:
        return accept ? ui::Answer::Ok : ui::Answer::Cancel;
    case ui::Buttons::YesNo:
        return accept ? ui::Answer::Yes : ui::Answer::No;
    }
    return answer;
}

// The start of a long text, cut at a character boundary.
std::string shortened(const std::string& text)
{
    if (text.size() <= 60)
        return text;
    size_t cut = 60;
    // Backs off over UTF-8 continuation bytes (10xxxxxx) so that a multi-byte character is not
    // split; the cut lands on the byte that starts the character, which is then left out.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

const char* buttonsName(ui::Buttons buttons)
{
    switch (buttons) {
    case ui::Buttons::Ok:
        return "OK";
    case ui::Buttons::OkCancel:
        return "OK/Cancel";
    case ui::Buttons::YesNo:
        return "Yes/No";
    }
    return "?";
}

} // namespace

ui::Result ScriptHost::runModal(ui::Window& window)
{
    // A window opened after exitProcess is closed as cancelled without being shown, and that
    // Cancel result is returned to the program.
    if (exited_) { // an ended program shows nothing more
        window.close(ui::Result::Cancel);
        return window.result();
    }
    // The depth is checked before the push, so at most loopLimit windows are ever on the stack.
    if (windows_.size() >= loopLimit)
        throw std::runtime_error("windows nested too deeply: the program seems to loop");
    window.attach(*this);
    windows_.push_back(&window);
    // Only a window opened over another one stores its result in lastClosed_; the bottom window
    // does not.
    const bool nested = windows_.size() > 1;

    // Also on an exception from the window's own code: the window leaves the stack closed.
    struct Leave {
        ScriptHost& host;
        ui::Window& window;
        bool nested;
        ~Leave()
        {
            if (!window.isClosed())
                window.close(ui::Result::Cancel);
            // Found by address rather than popped, so the right entry goes even when the window is
            // not the last one on the stack.
            host.windows_.erase(std::find(host.windows_.begin(), host.windows_.end(), &window));
            if (nested)
                host.lastClosed_ = window.result();
        }
    } leave{*this, window, nested};

    window.show();
    // The loop callback runs script commands while the window stays open; with no callback, or
    // when show already closed it, the window is closed as cancelled just below.
    if (!window.isClosed() && loop_)
        loop_(window);
    if (!window.isClosed())
        window.close(ui::Result::Cancel);
    return window.result();
}

ui::Answer ScriptHost::showMessage(const ui::Message& message, const ui::Window*)
{
    if (messages_.size() >= loopLimit)
        throw std::runtime_error("more than " + std::to_string(loopLimit)
                                 + " message boxes: the program seems to loop");
    messages_.push_back({message, false});
    // With nothing queued, the box gets its first button: Yes for Yes/No, OK otherwise.
    if (answers_.empty())
        return firstButton(message.buttons);
    QueuedAnswer queued = answers_.front();
    answers_.pop_front();
    // A mismatched answer is still used up and mapped by closest, with a warning on standard error
    // instead of a failure.
    if (!fits(queued.answer, message.buttons)) {
        // Scripts written elsewhere may say "ok" where the box says "Ja": a warning, not a failure.
        std::cerr << "warning: answer " << answerName(queued.answer) << " (" << queued.origin << ") taken for the box "
                  << quote(shortened(message.text)) << " with the buttons " << buttonsName(message.buttons) << "\n";
        return closest(queued.answer, message.buttons);
    }
    return queued.answer;
}

std::optional<std::string> ScriptHost::fileDialog()
{
    // Counted even when the queue is empty, so a program that keeps reopening a cancelled dialog
    // still reaches the limit.
    if (++fileDialogs_ > loopLimit)
        throw std::runtime_error("more than " + std::to_string(loopLimit) + " file dialogs: the program seems to loop");
    if (files_.empty())
        return std::nullopt; // nothing queued: the user cancels
    QueuedFile queued = files_.front();
    files_.pop_front();
    // A queued empty path answers the dialog with cancel, as an empty queue does.
    return queued.path;
}

std::optional<std::string> ScriptHost::openFile(const ui::FileDialog&, const ui::Window*)
{
    return fileDialog();
}

std::optional<std::string> ScriptHost::saveFile(const ui::FileDialog&, const ui::Window*)
{
    return fileDialog();
}

void ScriptHost::exitProcess(int code)
{
    exited_ = true;
    exitCode_ = code;
    // Closes the innermost window first; each runModal call removes its own window from the stack
    // as it returns.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        (*it)->close(ui::Result::Cancel);
}

void ScriptHost::queueAnswer(ui::Answer answer, std::string origin)
{
    answers_.push_back({answer, std::move(origin)});
}

void ScriptHost::queueFile(std::optional<std::string> path, std::string origin)
{
    files_.push_back({std::move(path), std::move(origin)});
}

std::vector<std::string> ScriptHost::unusedAnswers() const
{
    // Leftover answers and files are listed with the origin given when they were queued, and a
    // queued cancel file shows as cancel.
    std::vector<std::string> unused;
    for (const QueuedAnswer& a : answers_)
        unused.push_back(std::string("answer ") + answerName(a.answer) + " (" + a.origin + ")");
    for (const QueuedFile& f : files_)
        unused.push_back("answer file " + (f.path ? *f.path : std::string("cancel")) + " (" + f.origin + ")");
    return unused;
}

void ScriptHost::problem(const std::string& what)
{
    // With no problem handler set, a reported problem is dropped.
    if (problem_)
        problem_(what);
}

} // namespace scenario
