#include "model/register_map.h"

namespace model {

std::vector<const RegisterRange*> rangesOf(int n)
{
    std::vector<const RegisterRange*> rows;
    for (const RegisterRange& range : registerMap)
        if (n >= range.first && n <= range.last)
            rows.push_back(&range);
    return rows;
}

bool consoleSpecific(Feature feature)
{
    for (const RegisterRange& range : registerMap)
        if ((range.owner == feature || range.alsoWrittenBy == feature) && range.scope == Scope::ThisConsole)
            return true;
    return false;
}

std::string registerMeaning(int n)
{
    std::string text;
    for (const RegisterRange* range : rangesOf(n)) {
        text += text.empty() ? "" : "; ";
        if (range->owner != Feature::None)
            text += std::string(featureName(range->owner)) + ": ";
        text += range->meaning;
        // Within a range of like registers the position says which one it is.
        if (range->owner != Feature::None && range->last > range->first)
            text += ", Register " + std::to_string(n - range->first + 1) + " von "
                    + std::to_string(range->last - range->first + 1);
    }
    return text;
}

const char* featureName(Feature feature)
{
    switch (feature) {
    case Feature::None:
        return "";
    case Feature::BusyActivation:
        return "Busy-Aktivierung";
    case Feature::BusyReaction:
        return "Busy-Reaktionen";
    case Feature::CircuitSelection:
        return "Kreisauswahl";
    case Feature::Loudspeaker:
        return "Lautsprecher";
    case Feature::MutingNoCarrier:
        return "Muting";
    case Feature::Earpieces:
        return "Hörkapseln";
    case Feature::RxAudioOutputs:
        return "RX-NF-Ausgänge";
    case Feature::MutingPerKey:
        return "Mutingausgänge per Taste";
    case Feature::Microphones:
        return "Mikrofonansteuerung";
    case Feature::Optocoupler:
        return "Optokoppler";
    case Feature::Tetra:
        return "TETRA-Funktion";
    case Feature::MonitorStatus:
        return "Monitorstatus";
    case Feature::KeyActivation:
        return "Tastenaktivierung";
    case Feature::SpeechCircuits:
        return "Sprechkreiszuordnung";
    case Feature::LoudspeakerOnTime:
        return "Lautsprecher-Einschaltdauer";
    case Feature::TapeControl:
        return "Tonbandsteuerung";
    case Feature::MatrixParameters:
        return "Steuerungsparameter";
    case Feature::RelayCircuits:
        return "Überleitkreise";
    case Feature::FmsKeys:
        return "FMS";
    }
    return "";
}

} // namespace model
