/*
 * Offers three start states of the service program as one radio group bound to a single register.
 * On load the register text picks the radio value; on store the chosen value goes back through
 * bindRadioValue.
 */
#include "editors/inputs/monitorstatus.h"

#include "model/register_map.h"

namespace editors {

namespace {
constexpr int regMonitor = model::first(model::Reg::MonitorStatus);

// Group order differs from the order on screen: "eingeschaltet" is in the middle.
const RadioGroup states = {
    {1106, "Monitorfunktion ist ausgeschaltet (Standard)", 0x00},
    {1094, "Sondersteuerfunktion ist eingeschaltet", 0x01},
    {1095, "Monitorfunktion ist eingeschaltet", 0x02},
};
} // namespace

Monitorstatus::Monitorstatus(model::Register& image) : Editor(image, edits, "Monitorstatus", 174, 92)
{
    setHelp(idHelp, "Monitorstatus",
            "Der Status des Serviceprogramms nach einem Gerätestart kann hier\n"
            "definiert werden:\n\n"
            "Im Monitorstatus besteht die Möglichkeit über die RS232-Schnittstelle\n"
            "mittels eines Terminals bzw. eines Terminal Programms vom PC aus\n"
            "einzelne Register zuprogrammieren sowie einen Software-Reset durchzuführen.\n\n"
            "Mit Hilfe der Sondersteuerfunktion kann der Zarvo über die RS232-\n"
            "Schnittstelle ferngesteuert werden. Genauere Informationen hierzu\n"
            "stellen wir Ihnen auf Anfrage gerne zur Verfügung.");
    // Rectangles follow group order, so "Sondersteuerfunktion" sits lowest at 44 and
    // "eingeschaltet" at 28.
    addRadioChoices(states, {{10, 12, 157, 10}, {10, 44, 157, 10}, {10, 28, 157, 10}});
    // Anything but "01" and "02" counts as "monitor function off".
    bindRadioValue(states, regMonitor, [](const std::string& text) {
        // "01" gives 0x01 and "02" gives 0x02; "1", "03" or an empty text give 0x00.
        return text == "01" ? 0x01 : text == "02" ? 0x02 : 0x00;
    });
    addOkCancelHelp();
}

} // namespace editors
