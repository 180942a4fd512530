#pragma once
// Composes the FMS telegram of the FMS option editor from its fields. It edits
// only that telegram text; the option editor stores it into the registers.

#include "editors/editor.h"

#include <string>

namespace editors {

class DetailFMS : public Editor {
public:
    static constexpr const char* className = "DetailFMS";
    static constexpr model::Feature edits = model::Feature::FmsKeys;
    // telegram: the ten characters being edited, changed on OK only. The image
    // is not used; it is passed on as to every nested editor.
    DetailFMS(model::Register& image, std::string& telegram);

private:
    void adapt() override;
    void handle(int id, ui::Event event) override;
    void onOk() override;

    void showDigit(int list, char digit);

    std::string& telegram_;
    char organisation_, state_, status_, last_; // digits 1, 2, 9 and 10
    std::string location_, vehicle_;            // digits 3-4 and 5-8
};

} // namespace editors
