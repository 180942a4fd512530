/*
 * Turns link failures into message boxes: a missing console gets a plain box with no title or
 * icon, and other link failures and ports that fail to open get the error box.
 */
#include "app/link_messages.h"

#include "editors/notice_messages.h"
#include "link/texts.h"

namespace app {

ui::Message failureMessage(const consolelink::LinkFailure& failure)
{
    std::string text = consolelink::failureText(failure);
    if (failure.kind == consolelink::LinkFailure::Kind::NoConsole)
        return {text, "", ui::Icon::None, ui::Buttons::Ok};
    return editors::errorMessage(text);
}

ui::Message openFailureMessage(const consolelink::OpenFailure& failure)
{
    return editors::errorMessage(consolelink::openFailureText(failure));
}

} // namespace app
