// Sliders and progress bars.

#include "ui/qt/control_view.h"
#include "ui/qt/guard.h"

#include <QProgressBar>
#include <QSlider>

namespace ui::qt {

namespace {

// User moves go to the model through userSlider, then apply() sets the slider from what the model
// keeps.
class SliderView : public ControlView {
public:
    SliderView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QSlider(parent)), slider_(static_cast<QSlider*>(widget_))
    {
        // With tracking, valueChanged fires during a drag, not only on release.
        slider_->setTracking(true);
        QObject::connect(slider_, &QSlider::valueChanged, slider_, [this](int position) {
            guarded([&] { window_.userSlider(control_, position); });
            apply();
        });
    }

protected:
    void applyState() override
    {
        slider_->setRange(control_.minimum, control_.maximum);
        slider_->setSingleStep(std::max(1, control_.step));
        // The page step is a fifth of the range, at least 1. A range of 0..100 gives 20; 0..3
        // gives 0, raised to 1.
        slider_->setPageStep(std::max(1, (control_.maximum - control_.minimum) / 5));
        slider_->setValue(control_.position);
    }

    QRect geometryFor(const QRect& rect) const override
    {
        // The orientation follows the rectangle's shape: wider than tall, or square, gives a
        // horizontal slider.
        slider_->setOrientation(rect.width() >= rect.height() ? Qt::Horizontal : Qt::Vertical);
        return rect;
    }

private:
    QSlider* slider_;
};

class ProgressView : public ControlView {
public:
    ProgressView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QProgressBar(parent)), bar_(static_cast<QProgressBar*>(widget_))
    {
        bar_->setTextVisible(false);
    }

protected:
    void applyState() override
    {
        bar_->setRange(control_.minimum, control_.maximum);
        bar_->setValue(control_.position);
    }

private:
    QProgressBar* bar_;
};

} // namespace

// Kind::Slider gets a slider; every other kind gets a progress bar.
std::unique_ptr<ControlView> makeRangeView(const Control& control, const ViewContext& context)
{
    if (control.kind == Kind::Slider)
        return std::make_unique<SliderView>(context.window, control, context.parent);
    return std::make_unique<ProgressView>(context.window, control, context.parent);
}

} // namespace ui::qt
