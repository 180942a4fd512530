// Group boxes, static texts and edit fields.

#include "ui/qt/control_view.h"
#include "ui/qt/guard.h"
#include "ui/qt/text.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ui::qt {

namespace {

// Align::Left, and any value not listed, fall through to AlignLeft.
Qt::Alignment horizontal(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

class GroupView : public ControlView {
public:
    GroupView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QGroupBox(parent)), box_(static_cast<QGroupBox*>(widget_))
    {
        // A group box only frames the controls drawn over it.
        box_->lower();
    }

protected:
    void applyState() override { box_->setTitle(toQt(control_.caption)); }

private:
    QGroupBox* box_;
};

class LabelView : public ControlView {
public:
    LabelView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QLabel(parent)), label_(static_cast<QLabel*>(widget_))
    {
        // Plain text format keeps a caption from being read as rich text.
        label_->setTextFormat(Qt::PlainText);
    }

protected:
    void applyState() override
    {
        label_->setText(staticText(control_.caption));
        label_->setAlignment(horizontal(control_.align) | Qt::AlignTop);
        replace();
    }

    // A static text wraps when its rectangle holds more than one line. The font
    // may be wider than the one the templates were laid out for: a text that
    // does not fit grows (downwards when it wraps, else sideways) rather than being cut off.
    QRect geometryFor(const QRect& rect) const override
    {
        QFontMetrics metrics = label_->fontMetrics();
        // The label wraps if the model asks for it, if the text holds a line break, or if the
        // rectangle is two font lines high. With a font height of 13, a rectangle 26 high wraps.
        bool wraps = control_.multiLine || label_->text().contains(u'\n') || rect.height() >= 2 * metrics.height();
        label_->setWordWrap(wraps);
        if (wraps) { // a wider font may need one more line
            QRect taller = rect;
            // The height needed at this width is used only when it exceeds the template's height;
            // the width is kept.
            taller.setHeight(std::max(rect.height(), label_->heightForWidth(rect.width())));
            return taller;
        }
        // One pixel is added to the measured advance.
        int needed = metrics.horizontalAdvance(label_->text()) + 1;
        if (needed <= rect.width())
            return rect;
        QRect wider = rect;
        // Right alignment keeps the right edge, centre grows both sides, and left grows to the
        // right. For width 100 and needed 111, centre adjusts by -5 on the left and +6 on the
        // right.
        if (control_.align == Align::Right)
            wider.setLeft(rect.right() + 1 - needed);
        else if (control_.align == Align::Center)
            wider.adjust(-(needed - rect.width()) / 2, 0, (needed - rect.width() + 1) / 2, 0);
        else
            wider.setWidth(needed);
        return wider;
    }

private:
    QLabel* label_;
};

class EditView : public ControlView {
public:
    EditView(Window& window, const Control& control, QWidget* parent)
        : ControlView(window, control, new QLineEdit(parent)), edit_(static_cast<QLineEdit*>(widget_))
    {
        // digitsOnly wins over asciiOnly. The validator is parented to the edit field so it goes
        // with it.
        if (control.digitsOnly)
            edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
        else if (control.asciiOnly)
            edit_->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e]*")), edit_));
        // textEdited fires only for the user's typing, not for setText in applyState, so applying
        // the model's text does not report back to the model.
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) {
            guarded([&] { window_.userText(control_, fromQt(text)); });
            apply();
        });
    }

protected:
    void applyState() override
    {
        // A maxLength of zero or less gives the limit of 32767.
        edit_->setMaxLength(control_.maxLength > 0 ? control_.maxLength : 32767);
        edit_->setAlignment(horizontal(control_.align) | Qt::AlignVCenter);
        QString text = toQt(control_.text);
        // The text is replaced only when it differs, and the cursor is kept but clamped. A cursor
        // at 8 with a new text of 5 characters ends at 5.
        if (edit_->text() != text) {
            int cursor = edit_->cursorPosition();
            edit_->setText(text);
            edit_->setCursorPosition(std::min<int>(cursor, text.size()));
        }
    }

private:
    QLineEdit* edit_;
};

} // namespace

// Kind::GroupBox and Kind::Label get their own views; every other kind gets an edit field.
std::unique_ptr<ControlView> makeTextView(const Control& control, const ViewContext& context)
{
    switch (control.kind) {
    case Kind::GroupBox:
        return std::make_unique<GroupView>(context.window, control, context.parent);
    case Kind::Label:
        return std::make_unique<LabelView>(context.window, control, context.parent);
    default:
        return std::make_unique<EditView>(context.window, control, context.parent);
    }
}

} // namespace ui::qt
