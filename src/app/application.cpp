#include "app/application.h"

#include "app/main_window.h"
#include "app/product.h"
#include "model/notice.h"
#include "ui/host.h"

namespace app {

void prepareHost(ui::Host& host)
{
    host.setApplicationTitle(programTitle);
}

void showNotices(ui::Host& host, const model::Notices& notices)
{
    for (const model::Notice& notice : notices) {
        ui::Icon icon = notice.icon == model::NoticeIcon::Warning ? ui::Icon::Warning : ui::Icon::None;
        host.message({notice.text, notice.title, icon, ui::Buttons::Ok}, nullptr);
    }
}

int CKRTX4a8aApp::run(ui::Host& host, const std::optional<std::string>& file)
{
    prepareHost(host);
    CKRTX4a8aDlg mainWindow;
    if (file)
        mainWindow.openWhenShown(*file);
    host.runModal(mainWindow);
    return 0;
}

} // namespace app
