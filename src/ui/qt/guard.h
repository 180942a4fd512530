#pragma once
// User actions reach the program's own code from inside Qt's event handling,
// where an exception must not escape (Qt would end the program): a fault is
// shown in a message box, the action is dropped and the program goes on.

#include <functional>

namespace ui::qt {

void guarded(const std::function<void()>& action);

} // namespace ui::qt
