/*
 * Shows the given text in a 340 x 230 window with one text box and "Schließen" as the default
 * button.
 */
#include "app/text_window.h"

namespace app {

TextWindow::TextWindow(const std::string& title, const std::string& text) : ui::Window(title, 340, 230)
{
    addTextBox(idTextWindowText, {7, 7, 326, 196}).text = text;
    addButton(2, "Schließen", {283, 209, 50, 14}).defaultButton = true;
}

} // namespace app
