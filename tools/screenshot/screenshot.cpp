// zarvo-screenshot: renders one window with the program's own Qt renderer and
// saves it as a PNG, once it has been shown and painted.
//
//   zarvo-screenshot main OUT.png
//   zarvo-screenshot help OUT.png                      the main window's help box
//   zarvo-screenshot info OUT.png                      the Info box
//   zarvo-screenshot report OUT.png                    the print preview of "Bericht drucken..."
//   zarvo-screenshot history OUT.png                   "Verlauf..." with a few entries
//   zarvo-screenshot changes OUT.png                   "Änderungen anzeigen..." after an editor change
//   zarvo-screenshot take OUT.png                      "Einstellungen übernehmen" with another desk's file
//   zarvo-screenshot editor CLASS OUT.png [--model 4a|8a]
//   zarvo-screenshot editors                            the class of every window of the catalogue, one a line

#include "history_scene.h"
#include "take_scene.h"

#include "app/application.h"
#include "app/main_window.h"
#include "editors/catalog.h"
#include "report/font.h"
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
    const model::Variant* variant = &model::bos8a;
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
               && options.mode != "history" && options.mode != "changes" && options.mode != "take") {
        return false;
    }
    options.out = argv[next++];
    for (; next < argc; ++next) {
        if (std::strcmp(argv[next], "--model") == 0 && next + 1 < argc) {
            options.variant = model::variantNamed(argv[++next]);
            if (!options.variant)
                return false;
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
    std::fprintf(stderr, "usage: zarvo-screenshot main|help|info|report|history|changes|take OUT.png\n"
                         "       zarvo-screenshot editor CLASS OUT.png [--model 4a|8a]\n"
                         "       zarvo-screenshot editors\n");
    return 2;
}

// One picture: what to open once the main window shows, and which window to take.
class Shooter {
public:
    Shooter(ui::qt::QtHost& host, const Options& options, const editors::Entry* entry)
        : host_(host), options_(options), entry_(entry)
    {}

    app::CKRTX4a8aDlg& mainWindow() { return mainWindow_; }

    void shown(QWidget& widget, ui::Window* window)
    {
        if (window == &mainWindow_ && options_.mode == "main")
            shoot(widget);
        else if (window == &mainWindow_)
            host_.post([this] { openPicture(); });
        else if (isPicture(window))
            shoot(widget);
    }

private:
    // The window the picture is of, from the main window.
    void openPicture()
    {
        const std::string& mode = options_.mode;
        if (mode == "help" || mode == "report")
            helpAsked_ = true;
        if (mode == "help") {
            mainWindow_.userMenu(app::menuHelp);
        } else if (mode == "info") {
            mainWindow_.userMenu(app::menuInfo);
        } else if (mode == "history") {
            prepareHistory(mainWindow_, history_.filePath(QStringLiteral("verlauf")).toStdString());
            mainWindow_.userMenu(app::menuHistory);
        } else if (mode == "changes") {
            prepareChanges(mainWindow_);
            mainWindow_.userMenu(app::menuChanges);
        } else if (mode == "take") {
            editor_ = takeWindow(mainWindow_);
            host_.runModal(*editor_);
        } else if (mode == "report") {
            mainWindow_.image().model8a = true;
            mainWindow_.image().board = true;
            mainWindow_.userMenu(app::menuReport);
        } else {
            openEditor();
        }
    }

    void openEditor()
    {
        model::Register& image = mainWindow_.image();
        image.model8a = options_.variant->model8a;
        image.board = true;
        image.fms = true;
        editor_ = entry_->make(image, mainWindow_);
        host_.runModal(*editor_);
    }

    // Boxes and previews are no windows of ours (nullptr); the rest are.
    bool isPicture(ui::Window* window) const
    {
        const std::string& mode = options_.mode;
        if (mode == "history" || mode == "changes")
            return window != nullptr;
        if (mode == "info")
            return window != nullptr;
        if (mode == "help" || mode == "report")
            return helpAsked_ && window == nullptr;
        return editor_ && window == editor_.get();
    }

    void shoot(QWidget& widget)
    {
        if (taken_)
            return;
        taken_ = true;
        // A moment for late layout and style polish before the picture is taken.
        QTimer::singleShot(200, &widget, [this, &widget] {
            bool saved = widget.grab().save(QString::fromStdString(options_.out), "PNG");
            if (!saved)
                std::fprintf(stderr, "zarvo-screenshot: cannot write %s\n", options_.out.c_str());
            host_.exitProcess(saved ? 0 : 1);
        });
    }

    ui::qt::QtHost& host_;
    const Options& options_;
    const editors::Entry* entry_;
    QTemporaryDir history_; // removed at the end
    app::CKRTX4a8aDlg mainWindow_;
    std::unique_ptr<ui::Window> editor_;
    bool taken_ = false;
    bool helpAsked_ = false;
};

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
    report::loadFont(); // as zarvo-prog does: the print preview in the report's font
    ui::qt::QtHost host;
    app::prepareHost(host);

    Shooter shooter(host, options, entry);
    host.setShownHook([&](QWidget& shown, ui::Window* window) { shooter.shown(shown, window); });
    // Nothing to take a picture of after this long: fail rather than hang.
    QTimer::singleShot(20000, &application, [&] {
        std::fprintf(stderr, "zarvo-screenshot: the window did not appear\n");
        host.exitProcess(1);
    });

    host.runModal(shooter.mainWindow());
    return host.exitCode().value_or(1);
}
