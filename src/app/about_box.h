#pragma once
// The Info box: program name, version and what the program is for.

#include "ui/window.h"

namespace app {

class AboutBox : public ui::Window {
public:
    AboutBox();
};

// The same box as shown from the system menu; closing it unlocks nothing.
class CAboutDlg : public AboutBox {};

} // namespace app
