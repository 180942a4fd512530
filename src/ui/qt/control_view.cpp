/*
 * Implements the part every control widget shares. apply() pushes the model's enabled state, the
 * widget's own state and visibility into the widget with its signals blocked. place() stores the
 * rectangle, and replace() re-applies it through geometryFor() and placed(). makeView() chooses
 * the factory for the control's family by its kind.
 */
#include "ui/qt/control_view.h"

#include <QSignalBlocker>
#include <QWidget>

namespace ui::qt {

ControlView::ControlView(Window& window, const Control& control, QWidget* widget)
    : window_(window), control_(control), widget_(widget)
{
    widget_->setObjectName(QString::number(control.id));
}

void ControlView::apply()
{
    // Only widget_'s own signals are blocked, so subclasses must block any child widget
    // themselves, as ComboView does for its line edit.
    QSignalBlocker blocker(widget_);
    widget_->setEnabled(control_.enabled);
    applyState();
    widget_->setHidden(!control_.visible);
}

void ControlView::place(const QRect& rect)
{
    rect_ = rect;
    replace();
}

void ControlView::replace()
{
    // Until place() has stored a rectangle, rect_ is the default invalid QRect, so a replace()
    // from applyState does nothing yet.
    if (!rect_.isValid())
        return;
    widget_->setGeometry(geometryFor(rect_));
    placed();
}

std::unique_ptr<ControlView> makeView(const Control& control, const ViewContext& context)
{
    switch (control.kind) {
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio:
        return makeButtonView(control, context);
    case Kind::GroupBox:
    case Kind::Label:
    case Kind::Edit:
        return makeTextView(control, context);
    case Kind::Combo:
    case Kind::Tree:
        return makeListView(control, context);
    case Kind::Slider:
    case Kind::Progress:
        return makeRangeView(control, context);
    case Kind::List:
    case Kind::TextBox:
        return makeMultiLineView(control, context);
    }
    return nullptr;
}

} // namespace ui::qt
