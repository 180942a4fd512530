#pragma once
// "Einstellungen übernehmen": the features of the tree, each with a check box,
// whether the source differs from the settings in memory, and why it cannot be
// taken or that it identifies one console; below, what the checked ones would
// change, as "Vergleichen" shows it. The window only copies between its
// controls and model::takeFeatures.

#include "model/register.h"
#include "model/take_features.h"
#include "ui/window.h"

#include <string>
#include <vector>

namespace app {

// Control ids; a row's controls are numbered by the feature's place in
// editors::features() (0 for the first feature of the tree).
enum TakeId {
    idTakeSource = 2300,
    idTakeTarget = 2301,
    idTakePreview = 2302,
    idTakeFirstCheck = 2310, // + row: the feature's check box
    idTakeFirstState = 2340, // + row: "unterscheidet sich" / "gleich"
    idTakeFirstNote = 2370,  // + row: why it cannot be taken, or "gerätespezifisch"
};

class TakeWindow : public ui::Window {
public:
    // source: the configuration to take from, described by sourceText;
    // target: the settings in memory, which the window never changes itself.
    TakeWindow(const model::Register& source, const std::string& sourceText, const model::Register& target);

    // After "Übernehmen": the settings in memory with the checked features taken.
    const model::Register& result() const { return result_; }

protected:
    void onCommand(int id, ui::Event event) override;

private:
    void addRows();
    std::vector<model::Feature> checkedFeatures() const;
    // The preview and "Übernehmen" after the check boxes.
    void update();

    model::Register source_;
    model::Register target_;
    model::Register result_;
};

} // namespace app
