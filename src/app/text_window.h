#pragma once
// A read-only text in a window of its own, closed with "Schließen": the
// differences of "Vergleichen" and "Änderungen anzeigen...".

#include "ui/window.h"

#include <string>

namespace app {

inline constexpr int idTextWindowText = 2201;

class TextWindow : public ui::Window {
public:
    TextWindow(const std::string& title, const std::string& text);
};

} // namespace app
