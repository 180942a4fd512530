/*
 * Sets up the single-register window's title and size and keeps the image.
 */
#include "link/einzelnes_register.h"

namespace link {

EinzelnesRegister::EinzelnesRegister(model::Register& image)
    : ui::Window("Einzelnes Register lesen/schreiben", 186, 95), image_(image)
{
}

} // namespace link
