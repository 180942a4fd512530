// Push buttons, check boxes and radio buttons.

#include "ui/qt/control_view.h"
#include "ui/qt/guard.h"
#include "ui/qt/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace ui::qt {

namespace {

class ButtonView : public ControlView {
public:
    ButtonView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QPushButton(parent)), button_(static_cast<QPushButton*>(widget_))
    {
        // Enter must not press a button just because it has the focus.
        button_->setAutoDefault(control.defaultButton);
        button_->setDefault(control.defaultButton);
        QObject::connect(button_, &QPushButton::clicked, button_, [this] {
            guarded([this] { window_.userClick(control_); });
            apply();
        });
    }

protected:
    void applyState() override { button_->setText(toQt(control_.caption)); }

private:
    QPushButton* button_;
};

class CheckView : public ControlView {
public:
    CheckView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QCheckBox(parent)), box_(static_cast<QCheckBox*>(widget_))
    {
        QObject::connect(box_, &QCheckBox::clicked, box_, [this] {
            guarded([this] { window_.userClick(control_); });
            apply();
        });
    }

protected:
    void applyState() override
    {
        if (control_.multiLine)
            replace(); // wraps the caption to the rectangle
        else
            box_->setText(toQt(control_.caption));
        box_->setChecked(control_.checked);
    }

private:
    // QCheckBox does not wrap its caption itself.
    QString wrapped() const
    {
        const QStyle* style = box_->style();
        int textWidth = box_->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box_)
                        - style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box_) - 2;
        return wrapToWidth(toQt(control_.caption), box_->fontMetrics(), textWidth);
    }

    void placed() override
    {
        if (!control_.multiLine) {
            // A box laid out lower than the style draws its indicator grows
            // about its centre rather than being cut off at top and bottom.
            const int needed = box_->sizeHint().height();
            if (needed > box_->height())
                box_->setGeometry(box_->x(), box_->y() - (needed - box_->height()) / 2, box_->width(), needed);
            return;
        }
        box_->setText(wrapped());
        // A wider font than the template's may need one more line.
        if (box_->sizeHint().height() > box_->height())
            box_->resize(box_->width(), box_->sizeHint().height());
    }

    QCheckBox* box_;
};

class RadioView : public ControlView {
public:
    RadioView(Window& window, const Control& control, const ViewContext& context)
        : ControlView(window, control, new QRadioButton(context.parent)),
          radio_(static_cast<QRadioButton*>(widget_)),
          group_(context.radioGroup(control.radioGroup))
    {
        group_->addButton(radio_);
        QObject::connect(radio_, &QRadioButton::clicked, radio_, [this] {
            guarded([this] { window_.userClick(control_); });
            apply();
        });
    }

protected:
    void applyState() override
    {
        radio_->setText(toQt(control_.caption));
        // An exclusive group refuses to uncheck its checked button; the model may do so.
        bool exclusive = group_->exclusive();
        group_->setExclusive(false);
        radio_->setChecked(control_.checked);
        group_->setExclusive(exclusive);
    }

private:
    QRadioButton* radio_;
    QButtonGroup* group_;
};

} // namespace

std::unique_ptr<ControlView> makeButtonView(const Control& control, const ViewContext& context)
{
    switch (control.kind) {
    case Kind::Button:
        return std::make_unique<ButtonView>(context.window, control, context.parent);
    case Kind::CheckBox:
        return std::make_unique<CheckView>(context.window, control, context.parent);
    default:
        return std::make_unique<RadioView>(context.window, control, context);
    }
}

} // namespace ui::qt
