/*
 * Shows windows without a display and returns their result at once; yes/no messages get Yes, all
 * others Ok.
 */
#include "report/headless_host.h"

#include "ui/window.h"

namespace report {

ui::Result HeadlessHost::runModal(ui::Window& window)
{
    window.attach(*this);
    window.show();
    return window.result();
}

ui::Answer HeadlessHost::showMessage(const ui::Message& message, const ui::Window*)
{
    return message.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
}

} // namespace report
