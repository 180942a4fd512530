/*
 * Wraps QMessageBox for the program's Message. The icon and button set map to Qt's, the text is
 * shown as plain text, and answer() turns the clicked button back into an Answer. A Yes/No box can
 * only be left by a button: it has no close button, Escape is swallowed and close events are
 * ignored. nameFilters() turns a bar-separated list of description and pattern pairs into Qt name
 * filters.
 */
#include "ui/qt/message_box.h"

#include "ui/qt/text.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace ui::qt {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageBox::MessageBox(const Message& message, QWidget* parent)
    : QMessageBox(qtIcon(message.icon), toQt(message.title), toQt(message.text), qtButtons(message.buttons), parent),
      buttons_(message.buttons)
{
    setTextFormat(Qt::PlainText);
    if (buttons_ == Buttons::YesNo) // a question must be answered, not dismissed
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    setDefaultButton(buttons_ == Buttons::YesNo ? Yes : Ok); // the first button, as usual
}

Answer MessageBox::answer() const
{
    switch (standardButton(clickedButton())) {
    case Ok:
        return Answer::Ok;
    case Yes:
        return Answer::Yes;
    case No:
        return Answer::No;
    case Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // When no standard button was clicked, the box's dismiss answer applies: Ok for Ok, Cancel for
    // OkCancel, No for YesNo.
    switch (buttons_) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        break;
    }
    return Answer::No;
}

void MessageBox::keyPressEvent(QKeyEvent* event)
{
    if (buttons_ == Buttons::YesNo && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void MessageBox::closeEvent(QCloseEvent* event)
{
    if (buttons_ == Buttons::YesNo) {
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

QStringList nameFilters(const std::string& filter)
{
    QStringList parts = toQt(filter).split(u'|');
    QStringList filters;
    // Parts are taken in pairs, and an odd last part is ignored. Example: "Text (*.txt) |*.txt||"
    // splits into "Text (*.txt) ", "*.txt", "" and "", which gives one filter, and the empty pair
    // then ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Semicolons become spaces, Qt's separator, so "*.a;*.b" becomes "*.a *.b".
        QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // Qt takes the patterns from the parentheses at the end of the description.
        if (!description.endsWith(u'(' + patterns + u')'))
            description += QStringLiteral(" (") + patterns + u')';
        filters << description;
    }
    return filters;
}

} // namespace ui::qt
