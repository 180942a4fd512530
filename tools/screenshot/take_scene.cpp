/*
 * Builds the two 8a desk images that the take picture compares: the main window's own image and
 * the source image, which differ only in three registers.
 */
#include "take_scene.h"

#include "app/main_window.h"
#include "app/take_window.h"
#include "model/register.h"

namespace {

model::Register desk(const char* volume, const char* selection, const char* telegram)
{
    model::Register image;
    image.model8a = true;
    image.fms = true;
    // Every base and FMS register starts at 00, so only the three registers set below can differ.
    for (int n : model::registerNumbers(false, true))
        image.setReg(n, "00");
    image.setReg(0x018, volume);
    image.setReg(0x024, selection);
    image.setReg(0x200, telegram);
    return image;
}

} // namespace

std::unique_ptr<ui::Window> takeWindow(app::CKRTX4a8aDlg& main)
{
    // The main image has to be set before the window is made, because the window is handed that
    // image.
    main.image() = desk("03", "01", "21");
    return std::make_unique<app::TakeWindow>(desk("06", "0F", "22"), "/home/technik/leitstelle/platz2.rkx4a8a",
                                             main.image());
}
