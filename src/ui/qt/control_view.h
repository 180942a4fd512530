#pragma once
// The widget of one control of the window model. The model is the source of
// truth: apply() brings the widget to the model's state with its signals
// blocked, user actions go to the model's user*() entry points and the widget
// is then brought back to whatever the model made of them.

#include "ui/window.h"

#include <QRect>

#include <functional>
#include <memory>

class QButtonGroup;
class QWidget;

namespace ui::qt {

class ControlView {
public:
    ControlView(Window& window, const Control& control, QWidget* widget);
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    QWidget* widget() const { return widget_; }
    const Control& control() const { return control_; }

    void apply();
    // The control's rectangle in pixels; some widgets adjust their height or width.
    void place(const QRect& rect);

protected:
    virtual void applyState() = 0;
    virtual QRect geometryFor(const QRect& rect) const { return rect; }
    virtual void placed() {}
    // Re-places the widget, for widgets whose size follows their caption.
    void replace();

    Window& window_;
    const Control& control_;
    QWidget* widget_;

private:
    QRect rect_;
};

struct ViewContext {
    Window& window;
    QWidget* parent;
    // The exclusive button group of a radio group, created on first use.
    std::function<QButtonGroup*(int radioGroup)> radioGroup;
};

std::unique_ptr<ControlView> makeView(const Control& control, const ViewContext& context);

// One factory per family of widgets.
std::unique_ptr<ControlView> makeButtonView(const Control& control, const ViewContext& context);
std::unique_ptr<ControlView> makeTextView(const Control& control, const ViewContext& context);
std::unique_ptr<ControlView> makeListView(const Control& control, const ViewContext& context);
std::unique_ptr<ControlView> makeRangeView(const Control& control, const ViewContext& context);
std::unique_ptr<ControlView> makeMultiLineView(const Control& control, const ViewContext& context);

} // namespace ui::qt
