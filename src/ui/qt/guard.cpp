/*
 * Runs an action and turns any exception into a warning box over the active modal window, with
 * what() appended when that text is not empty.
 */
#include "ui/qt/guard.h"

#include "ui/qt/message_box.h"

#include <QApplication>

#include <exception>
#include <string>

namespace ui::qt {

namespace {

void report(const std::string& detail)
{
    Message message{"Die Aktion wurde wegen eines internen Fehlers abgebrochen.", "Fehler", Icon::Warning, Buttons::Ok};
    if (!detail.empty())
        message.text += "\n\n(" + detail + ")";
    MessageBox box(message, QApplication::activeModalWidget());
    box.exec();
}

} // namespace

void guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report({});
    }
}

} // namespace ui::qt
