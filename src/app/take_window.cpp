/*
 * Builds the take-settings dialog from editors::features(). The constructor sizes the window by
 * the row count, lays out the header, one row per feature plus group headings, the preview and the
 * buttons, then calls update once. A row's check box, state and note ids are idTakeFirstCheck,
 * idTakeFirstState and idTakeFirstNote plus the feature's index, so checkedFeatures maps boxes
 * back to features by index. Each click on a check box reruns update, which recomputes result_
 * from source_ and target_ through model::takeFeatures and refreshes the preview and "Übernehmen".
 */
#include "app/take_window.h"

#include "editors/features.h"
#include "model/history.h"
#include "report/compare.h"

namespace app {

namespace {

// Dialog units: one row per tree entry, its check box indented as in the tree.
constexpr int rowTop = 39;
constexpr int rowHeight = 9;
constexpr int indent = 10;
constexpr int stateLeft = 200;
constexpr int noteLeft = 292;
constexpr int windowWidth = 420;

// The model and its options as the history words them: "Zarvo BOS 8a, Koppelfeldplatine".
std::string shownText(const model::Register& image)
{
    model::HistoryRecord record;
    record.model8a = image.model8a;
    record.board = image.board;
    record.fms = image.fms;
    return "Zarvo BOS " + model::modelText(record);
}

// How many rows the tree has: the entries and their group items.
int treeRows()
{
    // Must count rows exactly as addRows advances y, since the window height and the place of the
    // preview depend on it.
    int rows = 0;
    const char* group = nullptr;
    for (const editors::FeatureEntry& f : editors::features()) {
        // Group pointers are compared, not texts; a heading is counted only when the group differs
        // from the previous entry's. For example, A and B in group G followed by C without a group
        // make 4 rows.
        if (f.entry->group && f.entry->group != group)
            ++rows;
        group = f.entry->group;
        ++rows;
    }
    return rows;
}

} // namespace

// The height leaves 103 units below the last row for the gap, the caption, the 68-unit preview and
// the buttons; with 20 rows it is 39 + 180 + 103 = 322.
TakeWindow::TakeWindow(const model::Register& source, const std::string& sourceText, const model::Register& target)
    : ui::Window("Einstellungen übernehmen", windowWidth, rowTop + treeRows() * rowHeight + 103),
      source_(source),
      target_(target),
      result_(target)
{
    addLabel(idTakeSource, "Quelle: " + sourceText + " (" + shownText(source) + ")", {7, 7, windowWidth - 14, 8});
    addLabel(idTakeTarget, "Ziel: die Einstellungen im Speicher (" + shownText(target) + ")",
             {7, 17, windowWidth - 14, 8});
    addLabel(-1, "Aus der Quelle übernehmen:", {7, 29, 180, 8});
    addLabel(-1, "Gegenüber dem Speicher", {stateLeft, 29, noteLeft - stateLeft - 2, 8});
    addLabel(-1, "Hinweis", {noteLeft, 29, windowWidth - 7 - noteLeft, 8});
    addRows();
    const int below = rowTop + treeRows() * rowHeight + 5;
    addLabel(-1, "Was sich an den Einstellungen im Speicher ändert:", {7, below, windowWidth - 14, 8});
    addTextBox(idTakePreview, {7, below + 10, windowWidth - 14, 68});
    addButton(1, "Übernehmen", {windowWidth - 7 - 50 - 4 - 55, below + 82, 55, 14}).defaultButton = true;
    addButton(2, "Abbrechen", {windowWidth - 7 - 50, below + 82, 50, 14});
    // Runs once so that the preview and "Übernehmen" match the initial check marks before any
    // click.
    update();
}

void TakeWindow::addRows()
{
    int y = rowTop;
    const char* group = nullptr;
    const std::vector<editors::FeatureEntry>& features = editors::features();
    for (size_t row = 0; row < features.size(); ++row) {
        const editors::FeatureEntry& f = features[row];
        if (f.entry->group && f.entry->group != group) {
            addLabel(-1, f.entry->group, {7, y + 1, windowWidth - 14, 8});
            y += rowHeight;
        }
        group = f.entry->group;
        // One indent step for a group and one for a nested entry: a nested entry inside a group
        // starts at 7 + 20 = 27.
        const int left = 7 + indent * ((f.entry->group ? 1 : 0) + (f.nested() ? 1 : 0));
        const int id = static_cast<int>(row);
        const model::TakeRefusal why = model::refusalFor(f.feature, source_, target_);
        const bool allowed = why == model::TakeRefusal::None;
        const bool own = model::consoleSpecific(f.feature);
        ui::Control& box = addCheck(idTakeFirstCheck + id, f.caption, {left, y, stateLeft - 4 - left, 9});
        box.enabled = allowed;
        box.checked = allowed && !own; // what identifies a console is taken only when asked for
        std::string state = "—";
        // Takes only this one feature, so the state shows whether it alone would change the
        // memory, whatever else is checked.
        if (allowed)
            state = model::sameRegisters(model::takeFeatures(source_, target_, {f.feature}).image, target_)
                        ? "gleich"
                        : "unterscheidet sich";
        addLabel(idTakeFirstState + id, state, {stateLeft, y + 1, noteLeft - stateLeft - 2, 8});
        const std::string note = !allowed ? model::refusalText(why, source_, target_) : own ? "gerätespezifisch" : "";
        addLabel(idTakeFirstNote + id, note, {noteLeft, y + 1, windowWidth - 7 - noteLeft, 8});
        y += rowHeight;
    }
}

std::vector<model::Feature> TakeWindow::checkedFeatures() const
{
    std::vector<model::Feature> out;
    const std::vector<editors::FeatureEntry>& features = editors::features();
    for (size_t row = 0; row < features.size(); ++row) {
        const ui::Control& box = control(idTakeFirstCheck + static_cast<int>(row));
        // Disabled boxes are skipped whatever their check mark.
        if (box.enabled && box.checked)
            out.push_back(features[row].feature);
    }
    return out;
}

void TakeWindow::update()
{
    const std::vector<model::Feature> checked = checkedFeatures();
    // Always recomputed from target_, so unchecking a box undoes its effect on the preview.
    result_ = model::takeFeatures(source_, target_, checked).image;
    const bool changes = !model::sameRegisters(result_, target_);
    setText(idTakePreview,
            checked.empty() ? "Keine Einstellung angehakt.\n" : report::differenceText(target_, result_));
    // Button 1 is enabled only when the result differs, so checked features that are all equal
    // leave it greyed.
    setEnabled(1, changes);
}

void TakeWindow::onCommand(int id, ui::Event event)
{
    // The check-box ids run from idTakeFirstCheck up to idTakeFirstState, which leaves room for 30
    // rows; only clicks there refresh the preview.
    if (id >= idTakeFirstCheck && id < idTakeFirstState && event == ui::Event::Clicked)
        update();
}

} // namespace app
