#include "editors/accessory/sprechkreiszuordnung.h"

#include "model/register_map.h"

#include <string>
#include <vector>

namespace editors {

namespace {
constexpr int firstReg = model::first(model::Reg::SpeechCircuits); // module position i is register firstReg + i
constexpr int positions = 8;
constexpr int choices = 9; // "kein Kreis", "Kreis 1" .. "Kreis 8"
} // namespace

Sprechkreiszuordnung::Sprechkreiszuordnung(model::Register& image, ui::Window& mainWindow)
    : Editor(image, mainWindow, edits, "Sprechkreiszuordnung", 596, 246)
{
    setHelp(idHelp, "Sprechkreiszuordnung",
            "Hier wird definiert, welcher Funkkreis welchem KZL-Modul (in welcher\n"
            "Trelo4) zugeordnet ist. Eine Trelo4 kann mit 4 Modulen bestückt\n"
            "werden. Um beim Zarvo BOS 8a alle Kreise auszuwerten sind also 2\n"
            "Trelo4 notwendig.");
    addOkCancelHelp();
}

void Sprechkreiszuordnung::createRuntime()
{
    const ui::Placement at = placement();
    ui::Control* trelo = nullptr;
    for (int i = 0; i < positions; ++i) {
        // The second box starts a little further right than the grid.
        const int x0 = at.gridX(i < 4 ? 0 : 50, 100, i);
        if (i % 4 == 0) {
            // The boxes keep the dialog's own font.
            trelo = &runtimeGroupBox(i == 0 ? 5 : 6, i == 0 ? "Trelo4 Nr.1" : "Trelo4 Nr.2",
                                     ui::Placement::edges(x0 + at.x(10), at.y(5), x0 + at.x(435), at.y(350)), false);
        }
        ui::Control& module = runtimeGroupBox(10 + i, "KZL-Modul " + std::to_string(i % 4 + 1),
                                              ui::Placement::edges(x0 + at.x(30), at.y(35), x0 + at.x(115), at.y(335)));
        inGroup(*trelo, {&module});
        std::vector<ui::Control*> radios;
        for (int g = 0; g < choices; ++g) {
            const std::string caption = g == 0 ? "kein Kreis" : circuitCaption(g);
            ui::Rect r = ui::Placement::edges(x0 + at.x(40), at.gridY(61, 30, g), x0 + at.x(105), at.gridY(81, 30, g));
            radios.push_back(&runtimeRadio(20 + 10 * i + g, caption, r, g == 0));
        }
        // A circuit 5-8 stays selected on 4a, greyed, and is stored again.
        for (int g = 1; g < choices; ++g)
            needsCircuit(g, {radios[g]});
        inGroup(module, radios);
        bindRadioDigit(radios, firstReg + i, 1);
    }
}

} // namespace editors
