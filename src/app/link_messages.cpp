#include "app/link_messages.h"

#include "link/texts.h"

namespace app {

namespace {
ui::Message errorMessage(const std::string& text)
{
    return {text, "Fehler", ui::Icon::Warning, ui::Buttons::Ok};
}
} // namespace

ui::Message failureMessage(const consolelink::LinkFailure& failure)
{
    std::string text = consolelink::failureText(failure);
    if (failure.kind == consolelink::LinkFailure::Kind::NoConsole)
        return {text, "", ui::Icon::None, ui::Buttons::Ok};
    return errorMessage(text);
}

ui::Message openFailureMessage(const consolelink::OpenFailure& failure)
{
    return errorMessage(consolelink::openFailureText(failure));
}

} // namespace app
