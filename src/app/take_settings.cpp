#include "app/take_settings.h"

#include "app/application.h"
#include "app/main_window.h"
#include "app/product.h"
#include "app/take_window.h"
#include "editors/notice_messages.h"
#include "model/config_file.h"
#include "model/history.h"
#include "ui/host.h"

namespace app {

void takeSettings(CKRTX4a8aDlg& main)
{
    ui::Host& host = main.host();
    if (!main.isEnabled(idTree)) {
        // Until something was read or opened there is nothing to take settings into.
        host.message({"Lesen Sie bitte zuerst die Einstellungen des Zarvos aus oder öffnen Sie eine Datei: "
                      "in diese werden die Einstellungen übernommen.",
                      "Einstellungen übernehmen", ui::Icon::Information, ui::Buttons::Ok},
                     &main);
        return;
    }
    const std::optional<std::string> path = host.openFile(configFileDialog(), &main);
    if (!path)
        return;
    model::Register source;
    const model::Noticed<bool> read = model::readConfigFile(source, *path);
    if (!read.value) {
        editors::showNotices(host, read.notices);
        return;
    }
    // A file that does not say which model it is for is taken as meant for the one in memory.
    source.model8a = model::modelOfFile(*path, source).value_or(main.image().model8a);
    TakeWindow window(source, model::nativePath(*path), main.image());
    if (host.runModal(window) != ui::Result::Ok)
        return;
    for (int n : model::registerNumbers(true, true))
        main.image().setReg(n, window.result().reg(n));
    main.image().changed = true;
}

} // namespace app
