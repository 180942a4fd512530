#pragma once
// The state of the console's service program after start.

#include "editors/editor.h"

namespace editors {

class Monitorstatus : public Editor {
public:
    static constexpr const char* className = "Monitorstatus";
    static constexpr model::Feature edits = model::Feature::MonitorStatus;
    explicit Monitorstatus(model::Register& image);
};

} // namespace editors
