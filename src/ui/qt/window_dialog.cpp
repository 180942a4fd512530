/*
 * Shows one Window model as a modal Qt dialog. The constructor sizes the content from the window's
 * dialog units, builds a menu bar and one view per control, and then registers as the model's
 * observer. run() shows the dialog and spins a nested event loop until the model reports it
 * closed. User input goes from the views, menu and close box to the model's user methods. Model
 * changes come back through the observer methods, which re-post themselves to the dialog's thread
 * when called from another thread.
 */
#include "ui/qt/window_dialog.h"

#include "ui/qt/guard.h"
#include "ui/qt/text.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QVBoxLayout>

namespace ui::qt {

WindowDialog::WindowDialog(Window& window, QWidget* parent)
    : QDialog(parent), window_(window), units_(DialogUnits::forFont(font())), content_(new QWidget(this))
{
    // CustomizeWindowHint limits the frame to the hints listed, so there are no minimize or
    // maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(toQt(window.title()));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // SetFixedSize makes the dialog exactly fit the content plus the menu bar, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    content_->setFixedSize(units_.x(window.width()), units_.y(window.height()));
    layout->addWidget(content_);
    if (!window.menus().empty()) {
        buildMenu();
        layout->setMenuBar(menuBar_);
    }

    for (const Control& control : window.controls())
        addView(control);
    // The observer is set only after every initial view exists, so change notices always find a
    // view.
    window.setObserver(this);
}

WindowDialog::~WindowDialog()
{
    // The model is unhooked so it no longer calls into a destroyed dialog.
    window_.setObserver(nullptr);
}

QWidget* WindowDialog::widgetFor(int id) const
{
    const Control* control = window_.find(id);
    // An unknown id, or a control without a view, gives nullptr.
    auto it = control ? viewOf_.find(control) : viewOf_.end();
    return it == viewOf_.end() ? nullptr : it->second->widget();
}

Result WindowDialog::run(const std::function<void()>& shown)
{
    show();
    if (shown)
        shown();
    // shown may already close the model, for example through window.show(); then no loop is
    // started, since windowClosed found loop_ still null.
    if (!window_.isClosed()) {
        QEventLoop loop;
        loop_ = &loop;
        // The loop lives on the stack; loop_ lets windowClosed end it.
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    hide();
    return window_.result();
}

void WindowDialog::closeEvent(QCloseEvent* event)
{
    // The close box asks the model, which may refuse (the main window's close prompt).
    event->ignore();
    guarded([this] { window_.userClose(); });
}

void WindowDialog::reject()
{
    // Escape leads here; like the close box, it asks the model instead of hiding the dialog.
    guarded([this] { window_.userClose(); });
}

// ---------------------------------------------------------------- building

void WindowDialog::addView(const Control& control)
{
    ViewContext context{window_, content_, [this](int group) { return radioGroup(group); }};
    std::unique_ptr<ControlView> view = makeView(control, context);
    // Controls marked pixels keep their rectangle as is; the others are converted from dialog
    // units.
    view->place(control.pixels ? QRect(control.rect.x, control.rect.y, control.rect.w, control.rect.h)
                               : units_.rect(control.rect));
    if (control.mainWindowFont) {
        QWidget* main = this; // the main window is the root of the dialog chain
        // The walk up the parents ends at the top dialog.
        while (main->parentWidget())
            main = main->parentWidget();
        view->widget()->setFont(main->font());
    }
    view->apply();
    // Views are found by the control's address, so a control must keep its address while the
    // dialog runs.
    viewOf_.emplace(&control, view.get());
    views_.push_back(std::move(view));
}

QButtonGroup* WindowDialog::radioGroup(int group)
{
    // The map slot is taken by reference, so the first request for a group number creates its
    // exclusive button group and later requests share it.
    QButtonGroup*& buttons = radioGroups_[group];
    if (!buttons) {
        buttons = new QButtonGroup(this);
        buttons->setExclusive(true);
    }
    return buttons;
}

void WindowDialog::buildMenu()
{
    menuBar_ = new QMenuBar(this);
    for (const Menu& menu : window_.menus()) {
        QMenu* shown = menuBar_->addMenu(toQt(menu.title));
        for (const MenuItem& item : menu.items) {
            QAction* action = shown->addAction(toQt(item.text));
            action->setEnabled(item.enabled);
            int id = item.id;
            // The id is captured by value, so the handler does not depend on the menu item.
            connect(action, &QAction::triggered, this, [this, id] { guarded([&] { window_.userMenu(id); }); });
            // Actions are kept by id so menuChanged can re-read each one's enabled state.
            actions_.emplace_back(id, action);
        }
    }
}

// ---------------------------------------------------------------- model changes

bool WindowDialog::deferToGuiThread(std::function<void()> call)
{
    if (QThread::currentThread() == thread())
        return false;
    // The call runs later in the dialog's thread. Any control it captures by reference must still
    // exist then.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    return true;
}

void WindowDialog::controlChanged(const Control& control)
{
    if (deferToGuiThread([this, &control] { controlChanged(control); }))
        return;
    auto it = viewOf_.find(&control);
    if (it != viewOf_.end())
        it->second->apply();
}

void WindowDialog::controlAdded(const Control& control)
{
    if (deferToGuiThread([this, &control] { controlAdded(control); }))
        return;
    addView(control);
}

void WindowDialog::windowClosed()
{
    if (deferToGuiThread([this] { windowClosed(); }))
        return;
    if (loop_)
        loop_->exit(static_cast<int>(window_.result()));
}

void WindowDialog::menuChanged()
{
    if (deferToGuiThread([this] { menuChanged(); }))
        return;
    // Every action's enabled state is taken again from the model.
    for (auto& [id, action] : actions_)
        action->setEnabled(window_.menuEnabled(id));
}

} // namespace ui::qt
