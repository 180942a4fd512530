// zarvo-screenshot: renders one window with the program's own Qt renderer and
// saves it as a PNG, once it has been shown and painted.
//
//   zarvo-screenshot main OUT.png
//   zarvo-screenshot help OUT.png                      the main window's help box
//   zarvo-screenshot info OUT.png                      the Info box
//   zarvo-screenshot report OUT.png                    the print preview of "Bericht drucken..."
//   zarvo-screenshot history OUT.png                   "Verlauf..." with a few entries
//   zarvo-screenshot changes OUT.png                   "Änderungen anzeigen..." after an editor change
//   zarvo-screenshot editor CLASS OUT.png [--model 4a|8a]
//   zarvo-screenshot editors                            the class of every window of the catalogue, one a line

#include "history_scene.h"

#include "app/application.h"
#include "app/main_window.h"
#include "editors/catalog.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/qt_host.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Options {
    std::string mode, editorClass, out;
    bool model8a = true;
};

bool parse(int argc, char** argv, Options& options)
{
    if (argc < 3)
        return false;
    options.mode = argv[1];
    int next = 2;
    if (options.mode == "editor") {
        if (argc < 4)
            return false;
        options.editorClass = argv[next++];
    } else if (options.mode != "main" && options.mode != "help" && options.mode != "info" && options.mode != "report"
               && options.mode != "history" && options.mode != "changes") {
        return false;
    }
    options.out = argv[next++];
    for (; next < argc; ++next) {
        if (std::strcmp(argv[next], "--model") == 0 && next + 1 < argc) {
            std::string model = argv[++next];
            if (model != "4a" && model != "8a")
                return false;
            options.model8a = model == "8a";
        } else {
            return false;
        }
    }
    return true;
}

// What scripts/screenshots-editors takes pictures of: the catalogue, so that no editor is left out.
int listEditors()
{
    for (const editors::Entry& entry : editors::catalog())
        if (entry.opensWindow())
            std::printf("%s\n", entry.className);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: zarvo-screenshot main|help|info|report|history|changes OUT.png\n"
                         "       zarvo-screenshot editor CLASS OUT.png [--model 4a|8a]\n"
                         "       zarvo-screenshot editors\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "editors") == 0)
        return listEditors();
    Options options;
    if (!parse(argc, argv, options))
        return usage();
    const editors::Entry* entry = options.mode == "editor" ? editors::findEditor(options.editorClass) : nullptr;
    if (options.mode == "editor" && !entry) {
        std::fprintf(stderr, "zarvo-screenshot: no editor class %s\n", options.editorClass.c_str());
        return 2;
    }
    QApplication application(argc, argv);
    ui::qt::prepareApplication(application);
    ui::qt::QtHost host;
    app::prepareHost(host);

    QTemporaryDir history; // removed at the end
    app::CKRTX4a8aDlg mainWindow;
    std::unique_ptr<ui::Window> editor;
    bool taken = false;
    bool helpAsked = false;

    auto shoot = [&](QWidget& widget) {
        if (taken)
            return;
        taken = true;
        // A moment for late layout and style polish before the picture is taken.
        QTimer::singleShot(200, &widget, [&host, &widget, &options] {
            bool saved = widget.grab().save(QString::fromStdString(options.out), "PNG");
            if (!saved)
                std::fprintf(stderr, "zarvo-screenshot: cannot write %s\n", options.out.c_str());
            host.exitProcess(saved ? 0 : 1);
        });
    };
    auto openEditor = [&] {
        model::Register& image = mainWindow.image();
        image.model8a = options.model8a;
        image.board = true;
        image.fms = true;
        editor = entry->make(image, mainWindow);
        host.runModal(*editor);
    };

    host.setShownHook([&](QWidget& shown, ui::Window* window) {
        if (window == &mainWindow) {
            if (options.mode == "main")
                shoot(shown);
            else if (options.mode == "help")
                host.post([&] {
                    helpAsked = true;
                    mainWindow.userMenu(app::menuHelp);
                });
            else if (options.mode == "info")
                host.post([&] { mainWindow.userMenu(app::menuInfo); });
            else if (options.mode == "history")
                host.post([&] {
                    prepareHistory(mainWindow, history.filePath(QStringLiteral("verlauf")).toStdString());
                    mainWindow.userMenu(app::menuHistory);
                });
            else if (options.mode == "changes")
                host.post([&] {
                    prepareChanges(mainWindow);
                    mainWindow.userMenu(app::menuChanges);
                });
            else if (options.mode == "report")
                host.post([&] {
                    helpAsked = true;
                    mainWindow.image().model8a = true;
                    mainWindow.image().board = true;
                    mainWindow.userMenu(app::menuReport);
                });
            else
                host.post(openEditor);
        } else if (options.mode == "history" || options.mode == "changes") {
            if (window && window != &mainWindow)
                shoot(shown);
        } else if (options.mode == "info"                               ? window != nullptr
                   : options.mode == "help" || options.mode == "report" ? (helpAsked && window == nullptr)
                                                                        : (editor && window == editor.get())) {
            shoot(shown);
        }
    });
    // Nothing to take a picture of after this long: fail rather than hang.
    QTimer::singleShot(20000, &application, [&] {
        std::fprintf(stderr, "zarvo-screenshot: the window did not appear\n");
        host.exitProcess(1);
    });

    host.runModal(mainWindow);
    return host.exitCode().value_or(1);
}
