#pragma once
// The shared pattern of the feature editors: load when created, adapt to the
// model when shown, handlers per control id, validate and store on OK, the
// changed flag, the help box and nested editors.

#include "editors/bindings.h"
#include "ui/host.h"
#include "ui/window.h"

#include <string>
#include <vector>

namespace model {
class Register;
}

namespace editors {

inline constexpr int idHelp = 1042;
inline constexpr int idStatic = -1; // labels and group boxes nobody addresses

class Editor : public ui::Window {
public:
    Editor(model::Register& image, std::string title, int widthDlu, int heightDlu);

protected:
    bool is8a() const;

    // The help button's id, topic ("Hilfe: " is put in front) and text.
    void setHelp(int id, std::string topic, std::string text);

    // Buttons along the bottom edge, right-aligned, in the order given.
    struct ButtonSpec {
        int id;
        const char* caption;
        int width = 50;
    };
    void addButtonRow(const std::vector<ButtonSpec>& buttons);
    void addOkCancelHelp(); // OK, "Abbrechen", "Hilfe..." (the help id of setHelp)

    // A group box with eight circuit check boxes in two rows (1-4 above,
    // 5-8 below), bound to a circuit mask; loaded at once from the image.
    void addCircuitGroup(const CircuitGroup& group, int groupBoxId, const std::string& caption, ui::Rect box);

    // Radio buttons bound to values; the creation order is the group's index order.
    void addRadioChoices(const RadioGroup& group, const std::vector<ui::Rect>& rects);

    // --- pattern steps; the defaults handle the circuit groups
    void onShown() override;      // disables circuits 5-8 on 4a, then adapt()
    void onCommand(int id, ui::Event event) override; // help, then handle()
    void onOk() override;         // validate(), store(), changed flag, close

    virtual void adapt() {}
    virtual void handle(int id, ui::Event event) { (void)id; (void)event; }
    virtual bool validate() { return true; }
    virtual void store() {}       // after the circuit groups have been stored

    // Toolkit range checks; false after their message, the window stays open.
    bool validateRadio(int anyIdOfGroup);
    bool validateInteger(const std::string& text, int minimum, int maximum, int* value);

    // A nested editor on the same image; what it stores stays stored.
    ui::Result runNested(ui::Window& nested) { return host().runModal(nested); }

    // Placement rule of run-time controls.
    ui::Placement placement() const { return ui::Placement{host().mainRect()}; }

    std::string loadBits(int reg) const;
    void storeBits(int reg, const std::string& bits);

    model::Register& image_;

private:
    std::vector<CircuitGroup> circuitGroups_;
    int helpId_ = idHelp;
    std::string helpTopic_, helpText_;
};

} // namespace editors
