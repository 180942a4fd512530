#pragma once
// The state of the console's service program after start.

#include "editors/editor.h"

namespace editors {

class Monitorstatus : public Editor {
public:
    explicit Monitorstatus(model::Register& image);
};

} // namespace editors
