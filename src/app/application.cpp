#include "app/application.h"

#include "app/main_window.h"
#include "app/product.h"
#include "ui/host.h"

namespace app {

void prepareHost(ui::Host& host)
{
    host.setApplicationTitle(programTitle);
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
