/*
 * Turns model notices into message boxes: severity chooses title and icon, errors share
 * errorMessage's style, and showNotices shows each notice in turn without an owner window.
 */
#include "editors/notice_messages.h"

namespace editors {

ui::Message noticeMessage(const model::Notice& notice)
{
    switch (notice.severity) {
    case model::Severity::Important:
        return {notice.text, "Wichtiger Hinweis!", ui::Icon::Warning, ui::Buttons::Ok};
    case model::Severity::Fault:
        // Plain, named by the conversion: a fault the user can only report.
        return {notice.text, "Fehler in " + notice.source, ui::Icon::None, ui::Buttons::Ok};
    case model::Severity::Error:
        // Errors, and any severity not listed, fall through to the plain error box.
        break;
    }
    return errorMessage(notice.text);
}

ui::Message errorMessage(const std::string& text)
{
    return {text, "Fehler", ui::Icon::Warning, ui::Buttons::Ok};
}

void showNotices(ui::Host& host, const model::Notices& notices)
{
    for (const model::Notice& notice : notices)
        host.message(noticeMessage(notice), nullptr);
}

} // namespace editors
