#pragma once
// The model's notices as the program's message boxes: the title and icon
// follow from how serious a notice is. The one place that decides it, for the
// editors and the main window alike.

#include "model/notice.h"
#include "ui/host.h"

namespace editors {

ui::Message noticeMessage(const model::Notice& notice);
// The box of whatever failed or was refused, in the program's one style:
// "Fehler" with a warning icon.
ui::Message errorMessage(const std::string& text);

// Each notice as a box without an owner window, in order.
void showNotices(ui::Host& host, const model::Notices& notices);

} // namespace editors
