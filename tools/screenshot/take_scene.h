#pragma once
// What the picture of "Einstellungen übernehmen" shows: the settings of one desk
// in memory, another desk's file as the source, a few features differing.

#include <memory>

namespace app {
class CKRTX4a8aDlg;
}
namespace ui {
class Window;
}

// The window on the main window's image (which it prepares), as the menu opens it.
std::unique_ptr<ui::Window> takeWindow(app::CKRTX4a8aDlg& main);
