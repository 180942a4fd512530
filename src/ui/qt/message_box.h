#pragma once
// The message box of Host::message.

#include "ui/host.h"

#include <QMessageBox>

namespace ui::qt {

class MessageBox : public QMessageBox {
public:
    MessageBox(const Message& message, QWidget* parent);

    // The button the user chose; the safe answer when the box was ended otherwise.
    Answer answer() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Buttons buttons_;
};

// "Description|pattern|...||" as file dialogs take it, as Qt name filters.
QStringList nameFilters(const std::string& filter);

} // namespace ui::qt
