/*
 * Fills an empty title with the application title, then hands the message to the host's own
 * showMessage.
 */
#include "ui/host.h"

namespace ui {

Answer Host::message(Message message, const Window* owner)
{
    if (message.title.empty())
        message.title = applicationTitle_;
    return showMessage(message, owner);
}

} // namespace ui
