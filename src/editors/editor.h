#pragma once
// The shared pattern of the feature editors: load when created, adapt to the
// model when shown, handlers per control, validate and store on OK, the changed
// flag, the help box and nested editors.
//
// An editor states what its controls mean: fields bind controls to register
// bits, values or texts (they load themselves when the window is shown and store
// themselves on OK), enabling rules say which controls follow which, and the
// OK policy says what happens when a value cannot be converted.

#include "editors/bindings.h"
#include "editors/working_copies.h"
#include "model/codecs.h"
#include "model/register_map.h"
#include "ui/host.h"
#include "ui/window.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model {
class Register;
}

namespace editors {

inline constexpr int idHelp = 1042;
inline constexpr int idStatic = -1; // labels and group boxes nobody addresses

// The main window rectangle the run-time controls are designed for: they are
// placed for it and scaled by the main window as measured.
inline constexpr ui::PixelRect referenceMainRect{393, 555};

// A control (or group of controls) bound to its part of the registers.
struct Field {
    std::vector<int> registers; // written back after take(); those of the first page when paged
    std::function<void()> load; // working copies -> controls, when the window (or its page) is shown
    std::function<bool()> take; // controls -> working copies; false after its message
    bool paged = false;         // works on the registers of the page shown (Editor::pageReg)
};

enum class OkPolicy {
    AllOrNothing,      // a value that fails stops everything: nothing is written, the window stays open
    StoreWhatConverts, // fields are stored in order as far as they convert; open while one failed
};

enum class ChangedFlag {
    OnOk,        // OK sets the changed flag, also when nothing differs
    WhenChanged, // only a store that changed a register text sets it
    OnEveryOk,   // OK sets it, also when a value failed and the window stays open
};

class Editor : public ui::Window {
public:
    // feature: whose registers it edits (model/register_map.h).
    Editor(model::Register& image, model::Feature feature, std::string title, int widthDlu, int heightDlu);
    // An editor with run-time controls, owned by the main window, whose measured
    // rectangle places those controls and whose font they get.
    Editor(model::Register& image, const ui::Window& mainWindow, model::Feature feature, std::string title,
           int widthDlu, int heightDlu);

    model::Feature feature() const { return feature_; }

    // The variant of the console the image is for: its circuits and keys.
    const model::Variant& variant() const;

    ui::Control& ctl(int id); // the first control created with this id

    // For the configuration report, which walks every page and nested editor.
    ui::Control* pageList() const { return pageList_; }
    std::vector<std::unique_ptr<Editor>> makeNested() const;

    // What the report calls a value control, as the editor declared it with its
    // controls (never found from where they sit): the label whose text names it
    // (the part before a gap of blanks; the first word after the gap is the unit)
    // and a short label after the field that gives its unit. The group box a
    // control belongs to is its ui::Control::groupBox.
    struct SettingName {
        const ui::Control* label = nullptr;
        const ui::Control* unit = nullptr;
    };
    SettingName settingNameOf(const ui::Control& value) const;

protected:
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
    // 5-8 below), bound to a circuit mask.
    void addCircuitGroup(const CircuitGroup& group, int groupBoxId, const std::string& caption, ui::Rect box);
    // The row of circuit check boxes "Kreis 1" .. "Kreis 8", circuits 1-4 above
    // 5-8, a column apart from (left, top); those of circuits the console
    // lacks are greyed. Element n is the box of circuit n + 1.
    CircuitBoxes addCircuitBoxes(const CircuitIds& ids, int left, int top, int column);
    // The same, centred below the caption of the group box at box.
    CircuitBoxes addCircuitBoxes(const CircuitIds& ids, ui::Rect box);

    // Radio buttons bound to values; the creation order is the group's index order.
    void addRadioChoices(const RadioGroup& group, const std::vector<ui::Rect>& rects);
    std::vector<ui::Control*> controlsOf(const RadioGroup& group); // its buttons

    // --- the names of the settings, for the report (see settingNameOf)
    void nameBy(const ui::Control& value, const ui::Control& label, const ui::Control* unit = nullptr);
    void nameBy(const std::vector<ui::Control*>& values, const ui::Control& label);
    // The controls belong to the group box (it may sit in another one itself).
    void inGroup(const ui::Control& groupBox, const std::vector<ui::Control*>& members);

    // --- fields (defined in fields.cpp); each loads when shown and stores on OK
    void bind(Field field) { fields_.push_back(std::move(field)); }
    // A check box and one bit of a register; a bit of a circuit (1-8) the
    // console lacks is neither read nor kept (circuit 0: the bit is no circuit's).
    void bindBit(ui::Control& box, int reg, int bit, Sense sense = Sense::Normal, int circuit = 0);
    // Eight boxes and a whole circuit mask; the boxes of circuits the console lacks are greyed.
    void bindCircuits(const CircuitGroup& group);
    void bindCircuits(int reg, const CircuitBoxes& boxes, Absent absent, Sense sense = Sense::Normal);
    // A check box and a whole register: "01" checked, "00" not; read as "not 00".
    void bindFlag(ui::Control& box, int reg);
    // Radio buttons and a field of bits (lowBit, width bits), by the buttons' values.
    void bindRadioBits(const RadioGroup& group, int reg, int lowBit, int width);
    // Radio buttons and a whole register by value; decode turns the text into a value.
    void bindRadioValue(const RadioGroup& group, int reg, std::function<int(const std::string&)> decode);
    // Radio buttons and one digit of the register text: button g stands for digit g.
    void bindRadioDigit(const std::vector<ui::Control*>& buttons, int reg, int charIndex);
    // A slider and a whole register value.
    void bindSlider(ui::Control& slider, int reg);
    // A list and one character of the register text, by the entries' codes
    // (code = the character); no selection leaves the character as it is.
    void bindListChar(ui::Control& list, int reg, int charIndex, const ListCodes& codes);
    // An edit field and a whole register as a decimal integer minimum..maximum.
    void bindInteger(ui::Control& edit, int reg, int minimum, int maximum);
    // An edit field and a whole register through the decimal-text conversion;
    // shown() writes the loaded register value as the field's text (by
    // default model::reg2decimalText in the same format).
    void bindDecimal(ui::Control& edit, int reg, model::DecimalFormat format,
                     std::function<std::string(int)> shown = {});
    // A step of the editor's own in the order of the fields.
    void addStep(std::function<bool()> take, std::vector<int> registers = {});

    void setOkPolicy(OkPolicy policy) { okPolicy_ = policy; }
    void setChangedFlag(ChangedFlag rule) { changedFlag_ = rule; }

    // --- enabling rules: applied when shown and after every user action
    void enableWhen(std::vector<ui::Control*> targets, std::function<bool()> condition);
    // Greyed for the life of the window on a console that lacks circuit 1-8.
    void needsCircuit(int circuit, std::vector<ui::Control*> targets);
    // Greyed for the life of the window on a console whose variant lacks it.
    void needs(std::function<bool(const model::Variant&)> has, std::vector<ui::Control*> targets);
    void applyEnabling();

    // --- run-time controls, placed in pixels with the main window's font
    ui::Placement placement() const;
    ui::Control& runtimeCheck(int id, const std::string& caption, ui::Rect pixels);
    ui::Control& runtimeLabel(int id, const std::string& caption, ui::Rect pixels);
    ui::Control& runtimeRadio(int id, const std::string& caption, ui::Rect pixels, bool startsGroup);
    ui::Control& runtimeGroupBox(int id, const std::string& caption, ui::Rect pixels, bool mainFont = true);
    ui::Control& runtimeEdit(int id, ui::Rect pixels, bool digitsOnly);

    // --- handlers
    void onClick(int id, std::function<void()> handler) { clickHandlers_[id] = std::move(handler); }
    // A button that opens a nested editor on the same image; after() gets its result.
    using NestedFactory = std::function<std::unique_ptr<Editor>()>;
    void addNested(int buttonId, const NestedFactory& make, std::function<void(ui::Result)> after = {});
    // --- pages: an editor that shows one page at a time (a circuit or a key
    // chosen in a list). Paged fields name the registers of the first page;
    // page p works on them plus p x stride, each register on its own working
    // copy. Choosing an entry takes the paged fields and stores the page shown
    // at once (a page whose values fail keeps the list on it), then loads the
    // chosen page and calls shown(page). OK stores every page.
    void setPages(ui::Control& list, int stride, std::function<void(int)> shown = {});
    void bindPaged(Field field);
    int pageReg(int firstPageReg) const { return firstPageReg + pageStride_ * page_; }
    // A nested editor on the same image; what it stores stays stored.
    ui::Result runNested(ui::Window& nested) { return host().runModal(nested); }

    // --- pattern steps
    void onShown() override;                          // createRuntime(), adapt(), fields load, enabling
    void onCommand(int id, ui::Event event) override; // help, click handlers, handle(), enabling
    void onOk() override;                             // fields, validate(), store(), changed flag, close

    virtual void createRuntime() {}
    virtual void adapt() {}
    virtual void handle(int id, ui::Event event)
    {
        (void)id;
        (void)event;
    }
    virtual bool validate() { return true; }
    virtual void store() {}                                  // after the fields have been written (all-or-nothing)
    virtual ui::Result okResult() { return ui::Result::Ok; } // what OK closes with

    // The one place that writes registers into the image and sets its changed
    // flag: the working copies of these registers, then the flag as mark says.
    // True when a text changed.
    enum class MarkChanged { Never, IfTextChanged, Always };
    bool storeRegisters(const std::vector<int>& registers, MarkChanged mark = MarkChanged::IfTextChanged);

    // Toolkit range checks; false after their message, the window stays open.
    bool validateRadio(int anyIdOfGroup);
    bool validateRadio(const ui::Control& anyOfGroup);
    bool validateInteger(const std::string& text, int minimum, int maximum, int* value);
    // What the model has to tell the user, as a message box each, in order.
    void tell(const model::Notices& notices);

    model::Register& image_;
    WorkingCopies work_;
    const ui::Window* mainWindow_ = nullptr;

private:
    model::Feature feature_;
    struct Rule {
        std::vector<ui::Control*> targets;
        std::function<bool()> condition;
    };
    bool allowed(const ui::Control& control) const;
    std::vector<int> registersOf(const Field& field) const; // of every page when paged
    void turnPage();
    void showPage(int page);

    std::vector<Field> fields_;
    std::map<const ui::Control*, SettingName> settingNames_;
    std::vector<Rule> rules_;
    struct Presence {
        std::vector<ui::Control*> targets;
        std::function<bool(const model::Variant&)> has;
    };
    std::vector<Presence> presence_;
    std::map<int, std::function<void()>> clickHandlers_;
    std::vector<NestedFactory> nested_;
    ui::Control* pageList_ = nullptr;
    int pageStride_ = 0;
    int page_ = 0;
    std::function<void(int)> pageShown_;
    OkPolicy okPolicy_ = OkPolicy::AllOrNothing;
    ChangedFlag changedFlag_ = ChangedFlag::OnOk;
    int helpId_ = idHelp;
    std::string helpTopic_, helpText_;
};

} // namespace editors
