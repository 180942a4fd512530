#pragma once
// A ui::Window drawn as a fixed-size Qt dialog. The window model decides
// everything: the dialog follows its changes and hands user actions to it,
// and it ends only when the model closes (or the application exits).

#include "ui/qt/control_view.h"
#include "ui/qt/dialog_units.h"
#include "ui/window.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QEventLoop;
class QMenuBar;

namespace ui::qt {

class WindowDialog : public QDialog, private Observer {
public:
    WindowDialog(Window& window, QWidget* parent);
    ~WindowDialog() override;

    Window& model() const { return window_; }
    const DialogUnits& units() const { return units_; }

    // The widget of the first control with this id, nullptr when there is none.
    QWidget* widgetFor(int id) const;
    QMenuBar* menuBar() const { return menuBar_; }

    // Shows the dialog modally, runs shown() once it is on screen, then waits
    // until the model closes or the application exits; returns the model's result.
    Result run(const std::function<void()>& shown);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc
    void accept() override {}

private:
    void controlChanged(const Control& control) override;
    void controlAdded(const Control& control) override;
    void windowClosed() override;
    void menuChanged() override;

    // Model changes may come from another thread; widgets change only on this one.
    bool deferToGuiThread(std::function<void()> call);
    void addView(const Control& control);
    void buildMenu();
    QButtonGroup* radioGroup(int group);

    Window& window_;
    DialogUnits units_;
    QWidget* content_;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::map<const Control*, ControlView*> viewOf_;
    std::map<int, QButtonGroup*> radioGroups_;
    std::vector<std::pair<int, QAction*>> actions_;
    QEventLoop* loop_ = nullptr;
};

} // namespace ui::qt
