#pragma once
// A host without a display: a window is shown and then left as it is, message
// boxes are answered with their first button and not shown.

#include "ui/host.h"

namespace report {

class HeadlessHost : public ui::Host {
public:
    ui::Result runModal(ui::Window& window) override;
    std::optional<std::string> openFile(const ui::FileDialog&, const ui::Window*) override { return {}; }
    std::optional<std::string> saveFile(const ui::FileDialog&, const ui::Window*) override { return {}; }
    void post(std::function<void()> fn) override { fn(); }
    void invoke(std::function<void()> fn) override { fn(); }
    void exitProcess(int) override {}

protected:
    ui::Answer showMessage(const ui::Message& message, const ui::Window* owner) override;
};

} // namespace report
