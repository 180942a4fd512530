#pragma once
// The register map: which feature owns which register of the three blocks, and
// what it holds, in a few words as a technician reads it. One table; the editors
// take their register numbers from it (first(), last()), the configuration
// report and zarvo-cli take the meanings, and a test holds every editor to it.

#include <cstdint>
#include <string>
#include <vector>

namespace model {

// The features that own registers: one per feature editor, and one for the
// editor that the RX audio outputs open. None: no editor reads or writes it.
// Each has its row in featureNames below, in this order.
enum class Feature {
    None,
    BusyActivation,
    BusyReaction,
    CircuitSelection,
    Loudspeaker,
    MutingNoCarrier,
    Earpieces,
    RxAudioOutputs,
    MutingPerKey,
    Microphones,
    Optocoupler,
    Tetra,
    MonitorStatus,
    KeyActivation,
    SpeechCircuits,
    LoudspeakerOnTime,
    TapeControl,
    MatrixParameters,
    RelayCircuits,
    FmsKeys,
};

// The feature in a few German words, as the register meanings and the
// messages name it.
struct FeatureName {
    Feature feature;
    const char* name;
};
inline constexpr FeatureName featureNames[] = {
    {Feature::None, ""},
    {Feature::BusyActivation, "Busy-Aktivierung"},
    {Feature::BusyReaction, "Busy-Reaktionen"},
    {Feature::CircuitSelection, "Kreisauswahl"},
    {Feature::Loudspeaker, "Lautsprecher"},
    {Feature::MutingNoCarrier, "Muting"},
    {Feature::Earpieces, "Hörkapseln"},
    {Feature::RxAudioOutputs, "RX-NF-Ausgänge"},
    {Feature::MutingPerKey, "Mutingausgänge per Taste"},
    {Feature::Microphones, "Mikrofonansteuerung"},
    {Feature::Optocoupler, "Optokoppler"},
    {Feature::Tetra, "TETRA-Funktion"},
    {Feature::MonitorStatus, "Monitorstatus"},
    {Feature::KeyActivation, "Tastenaktivierung"},
    {Feature::SpeechCircuits, "Sprechkreiszuordnung"},
    {Feature::LoudspeakerOnTime, "Lautsprecher-Einschaltdauer"},
    {Feature::TapeControl, "Tonbandsteuerung"},
    {Feature::MatrixParameters, "Steuerungsparameter"},
    {Feature::RelayCircuits, "Überleitkreise"},
    {Feature::FmsKeys, "FMS"},
};

// Row n names feature n, so featureName() can index the table.
constexpr bool featureNamesInOrder()
{
    int n = 0;
    for (const FeatureName& row : featureNames)
        if (static_cast<int>(row.feature) != n++)
            return false;
    return true;
}
static_assert(featureNamesInOrder(), "featureNames: one row per Feature, in the order of the enum");

// What a range of registers holds; the editors ask for their registers by it.
enum class Reg {
    Unused,
    StartVolumes,
    RxMuteOwn,
    RxMuteOther,
    EarpieceMuteOwn,
    EarpieceMuteOther,
    StartSelection,
    StartLoudspeakers,
    MonitorStatus,
    SaveLastSelection,
    KeepLoudspeakers,
    KeepVolumes,
    LoudspeakerOptions,
    EarpieceSwitching,
    BusyOnSelection,
    BusyOnTransmit,
    BusyIndicator,
    BusyTransmitLock,
    BusyLoudspeakerMute,
    LoudspeakerIndicator,
    SelectionMode,
    SpeechCircuits,
    TapeCircuits,
    TapeRunOn,
    DecOnTime,
    Optocoupler,
    LongPress,
    MutingOwnPtt,
    MutingOtherPtt,
    MutingNoSquelch,
    HeadsetDetection,
    LoudspeakerOnPtt,
    AutoLoudspeakerOn,
    AutoLoudspeakerOff,
    HeadsetThreshold,
    MicrophoneSources,
    MutingNoCarrier,
    TetraCircuits,
    Call1Keys,
    Call2Keys,
    SKeys,
    RelayKeys,
    KeyEnable,
    RelayThreshold,
    RelayRunOn,
    RelayMode,
    RelayLockTime,
    Rs1Always,
    Rs1Single,
    BoardReset,
    FmsTelegram,
    FmsPreamble,
    FmsCircuits,
    FmsLead,
    FmsTrail,
    FmsLength,
    FmsPattern,
};

inline constexpr std::uint8_t allBits = 0xFF;

// Settings that tell one console from its neighbours in the same control room
// (the FMS telegram a desk sends identifies that desk): taking settings from
// another console's configuration leaves them unless they are asked for by name.
enum class Scope { Shared, ThisConsole };

struct RegisterRange {
    Reg what;
    int first, last; // inclusive
    Feature owner;
    const char* meaning;         // German, a few words
    std::uint8_t bits = allBits; // the bits the owner edits; the others go back as they were
    Feature alsoWrittenBy = Feature::None;
    Scope scope = Scope::Shared;
};

inline constexpr Scope thisConsole = Scope::ThisConsole;

// Every register of the three blocks, in order; a register shared bit by bit
// has one row per owner. A circuit mask has bit 0 for circuit 1.
inline constexpr RegisterRange registerMap[] = {
    // Base block
    {Reg::Unused, 0x000, 0x017, Feature::None, "nicht belegt"},
    {Reg::StartVolumes, 0x018, 0x01F, Feature::Loudspeaker, "Lautstärke bei Gerätestart, Kreis 1-8 (01-08)"},
    {Reg::RxMuteOwn, 0x020, 0x020, Feature::RxAudioOutputs,
     "RX-NF-Out nicht stumm bei Senden auf eigenem Kreis, Kreis 1-8", allBits, Feature::Tetra},
    {Reg::RxMuteOther, 0x021, 0x021, Feature::RxAudioOutputs,
     "RX-NF-Out nicht stumm bei Senden auf anderem Kreis, Kreis 1-8"},
    {Reg::EarpieceMuteOwn, 0x022, 0x022, Feature::Earpieces,
     "Hörkapsel nicht stumm bei Senden auf eigenem Kreis, Kreis 1-8"},
    {Reg::EarpieceMuteOther, 0x023, 0x023, Feature::Earpieces,
     "Hörkapsel nicht stumm bei Senden auf anderem Kreis, Kreis 1-8"},
    {Reg::StartSelection, 0x024, 0x024, Feature::CircuitSelection, "Kreisauswahl bei Gerätestart, Kreis 1-8"},
    {Reg::StartLoudspeakers, 0x025, 0x025, Feature::Loudspeaker, "Lautsprecher bei Gerätestart an, Kreis 1-8"},
    {Reg::MonitorStatus, 0x026, 0x026, Feature::MonitorStatus,
     "Status nach Gerätestart (00 aus, 01 Sondersteuerung, 02 Monitor)"},
    {Reg::SaveLastSelection, 0x027, 0x027, Feature::CircuitSelection, "letzte Kreisauswahl speichern (01)"},
    {Reg::KeepLoudspeakers, 0x028, 0x028, Feature::Loudspeaker, "letzten Lautsprecherstatus speichern (01)"},
    {Reg::KeepVolumes, 0x029, 0x029, Feature::Loudspeaker, "letzte Lautstärken speichern (01)"},
    {Reg::LoudspeakerOptions, 0x02A, 0x02A, Feature::Loudspeaker,
     "Bit 0 LS nur angewählte Kreise, Bit 1 LS aus bei abgehobenem Hörer", 0x03},
    {Reg::EarpieceSwitching, 0x02A, 0x02A, Feature::Earpieces, "Bit 4 Hörer-NF schon bei Kreis an", 0x10},
    {Reg::BusyOnSelection, 0x02B, 0x02B, Feature::BusyActivation, "Busy-Leitung aktiv bei Anwahl, Kreis 1-8"},
    {Reg::BusyOnTransmit, 0x02C, 0x02C, Feature::BusyActivation, "Busy-Leitung aktiv beim Senden, Kreis 1-8"},
    {Reg::BusyIndicator, 0x02D, 0x02D, Feature::BusyReaction, "Sendeanzeige blinkt statt Anwahlanzeige, Kreis 1-8"},
    {Reg::BusyTransmitLock, 0x02E, 0x02E, Feature::BusyReaction, "Sendertastung gesperrt bei Busy, Kreis 1-8"},
    {Reg::BusyLoudspeakerMute, 0x02F, 0x02F, Feature::BusyReaction, "Lautsprecher-NF stumm bei Busy, Kreis 1-8"},
    {Reg::LoudspeakerIndicator, 0x030, 0x030, Feature::Loudspeaker, "Bit 0 inverse Lautsprecheranzeige", 0x01},
    {Reg::SelectionMode, 0x030, 0x030, Feature::CircuitSelection, "Bit 1 nur ein Kreis anwählbar", 0x02},
    {Reg::SpeechCircuits, 0x031, 0x038, Feature::SpeechCircuits, "Bits 0-3 Kreis an KZL-Modul 1-8 (Trelo4 Nr.1, Nr.2)",
     0x0F},
    {Reg::TapeCircuits, 0x039, 0x03A, Feature::TapeControl, "Tonband-Schaltkontakt Trelo4 Nr.1, Nr.2: Kreise 1-8"},
    {Reg::TapeRunOn, 0x03B, 0x03C, Feature::TapeControl, "Tonband-Nachlaufzeit Trelo4 Nr.1, Nr.2 (0,1 s)"},
    {Reg::DecOnTime, 0x03D, 0x044, Feature::LoudspeakerOnTime, "LS-Einschaltdauer bei DEC1, Kreis 1-8 (s)"},
    {Reg::Unused, 0x045, 0x046, Feature::None, "nicht belegt"},
    {Reg::Optocoupler, 0x047, 0x047, Feature::Optocoupler, "Optokoppler: Kreis und Funktion"},
    {Reg::LongPress, 0x048, 0x048, Feature::MatrixParameters, "Zeit für langen Tastendruck (10 ms)"},
    {Reg::MutingOwnPtt, 0x049, 0x049, Feature::RxAudioOutputs, "Muting bei PTT auf eigenem Kreis, Kreis 1-8", allBits,
     Feature::MutingPerKey},
    {Reg::MutingOtherPtt, 0x04A, 0x04A, Feature::RxAudioOutputs, "Muting bei PTT auf anderem Kreis, Kreis 1-8", allBits,
     Feature::MutingPerKey},
    {Reg::MutingNoSquelch, 0x04B, 0x04B, Feature::RxAudioOutputs, "Muting ohne Squelch auf eigenem Kreis, Kreis 1-8",
     allBits, Feature::MutingPerKey},
    {Reg::HeadsetDetection, 0x04C, 0x04C, Feature::Microphones, "Headset-Erkennung über PTT2 (00 aus, 01-04 PTT)"},
    {Reg::LoudspeakerOnPtt, 0x04D, 0x04D, Feature::Loudspeaker, "Bits 0-5 LS an bei PTT mit Mikro, NF, Ruf", 0x3F},
    {Reg::AutoLoudspeakerOn, 0x04E, 0x04E, Feature::CircuitSelection, "LS an bei Kreisaktivierung, Kreis 1-8"},
    {Reg::AutoLoudspeakerOff, 0x04F, 0x04F, Feature::CircuitSelection, "LS aus bei Kreisdeaktivierung, Kreis 1-8"},
    {Reg::Unused, 0x050, 0x050, Feature::None, "nicht belegt"},
    {Reg::HeadsetThreshold, 0x051, 0x051, Feature::Microphones, "Schwellwert Mikrofonversorgung (19,5 mV)"},
    {Reg::MicrophoneSources, 0x052, 0x052, Feature::Microphones, "Bits 0-5 Mikrofon je PTT (PTT2, PTT3, SH)", 0x3F},
    {Reg::MutingNoCarrier, 0x053, 0x053, Feature::MutingNoCarrier, "Hörer und LS stumm ohne Träger, Kreis 1-8"},
    {Reg::TetraCircuits, 0x054, 0x054, Feature::Tetra, "TETRA-Digitalfunk, Kreis 1-8"},
    {Reg::Unused, 0x055, 0x05F, Feature::None, "nicht belegt"},
    {Reg::Call1Keys, 0x060, 0x067, Feature::MutingPerKey, "RUF 1, Kreis 1-8: Muting-Ausgang und Funktion"},
    {Reg::Call2Keys, 0x068, 0x06F, Feature::MutingPerKey, "RUF 2, Kreis 1-8: Muting-Ausgang und Funktion"},
    {Reg::SKeys, 0x070, 0x077, Feature::MutingPerKey, "S-Taste, Kreis 1-8: Muting-Ausgang und Funktion"},
    {Reg::Unused, 0x078, 0x07F, Feature::None, "nicht belegt"},
    {Reg::RelayKeys, 0x080, 0x087, Feature::RelayCircuits, "Überleitkreise der LS-Taste 1-8, Kreis 1-8"},
    {Reg::Unused, 0x088, 0x08F, Feature::None, "nicht belegt"},
    {Reg::KeyEnable, 0x090, 0x096, Feature::KeyActivation,
     "Taste aktiviert (Kreis, VOL+, VOL-, LS, Ruf, Ruf, Senden), Kreis 1-8"},
    {Reg::Unused, 0x097, 0x09F, Feature::None, "nicht belegt"},
    // Switching-matrix board block
    {Reg::RelayThreshold, 0x100, 0x107, Feature::MatrixParameters, "Schwellwert NF-Erkennung, Kreis 1-8 (13,33 mV)"},
    {Reg::RelayRunOn, 0x108, 0x10F, Feature::MatrixParameters, "Nachlaufzeit NF-Erkennung, Kreis 1-8 (50 ms)"},
    {Reg::RelayMode, 0x110, 0x110, Feature::MatrixParameters, "Überleitung trägergesteuert, Kreis 1-8"},
    {Reg::RelayLockTime, 0x111, 0x111, Feature::MatrixParameters, "Sperrzeit nach Überleitungsende (10 ms)"},
    {Reg::Rs1Always, 0x112, 0x112, Feature::RelayCircuits, "RS1 zusätzlich zu RS2, Kreis 1-8"},
    {Reg::Rs1Single, 0x113, 0x113, Feature::RelayCircuits, "RS1 nur bei Überleitung auf einen Kreis, Kreis 1-8"},
    {Reg::Unused, 0x114, 0x17E, Feature::None, "nicht belegt"},
    {Reg::BoardReset, 0x17F, 0x17F, Feature::None, "Rücksetzen der Koppelfeldregister (nur Werksreset)"},
    {Reg::Unused, 0x180, 0x19F, Feature::None, "nicht belegt"},
    // FMS block: 0x40 registers per key, laid out alike
    {Reg::FmsTelegram, 0x200, 0x204, Feature::FmsKeys, "PTT-Taste: FMS-Telegramm, 2 Stellen je Register", allBits,
     Feature::None, thisConsole},
    {Reg::FmsPreamble, 0x205, 0x205, Feature::FmsKeys, "PTT-Taste: Vorlauf (C verbessert), Schlussbit"},
    {Reg::FmsCircuits, 0x206, 0x206, Feature::FmsKeys, "PTT-Taste: senden auf Kreis 1-8"},
    {Reg::FmsLead, 0x207, 0x207, Feature::FmsKeys, "PTT-Taste: Vorlaufzeit (10 ms)"},
    {Reg::FmsTrail, 0x208, 0x208, Feature::FmsKeys, "PTT-Taste: Nachlaufzeit (10 ms)"},
    {Reg::FmsLength, 0x209, 0x209, Feature::FmsKeys, "PTT-Taste: Länge des Signals"},
    {Reg::FmsPattern, 0x20A, 0x225, Feature::FmsKeys, "PTT-Taste: Signal, Halbwellen", allBits, Feature::None,
     thisConsole},
    {Reg::Unused, 0x226, 0x23F, Feature::None, "PTT-Taste: nicht belegt"},
    {Reg::FmsTelegram, 0x240, 0x244, Feature::FmsKeys, "RUF 1: FMS-Telegramm, 2 Stellen je Register", allBits,
     Feature::None, thisConsole},
    {Reg::FmsPreamble, 0x245, 0x245, Feature::FmsKeys, "RUF 1: Vorlauf (C verbessert), Schlussbit"},
    {Reg::FmsCircuits, 0x246, 0x246, Feature::FmsKeys, "RUF 1: senden auf Kreis 1-8"},
    {Reg::FmsLead, 0x247, 0x247, Feature::FmsKeys, "RUF 1: Vorlaufzeit (10 ms)"},
    {Reg::FmsTrail, 0x248, 0x248, Feature::FmsKeys, "RUF 1: Nachlaufzeit (10 ms)"},
    {Reg::FmsLength, 0x249, 0x249, Feature::FmsKeys, "RUF 1: Länge des Signals"},
    {Reg::FmsPattern, 0x24A, 0x265, Feature::FmsKeys, "RUF 1: Signal, Halbwellen", allBits, Feature::None, thisConsole},
    {Reg::Unused, 0x266, 0x27F, Feature::None, "RUF 1: nicht belegt"},
    {Reg::FmsTelegram, 0x280, 0x284, Feature::FmsKeys, "RUF 2: FMS-Telegramm, 2 Stellen je Register", allBits,
     Feature::None, thisConsole},
    {Reg::FmsPreamble, 0x285, 0x285, Feature::FmsKeys, "RUF 2: Vorlauf (C verbessert), Schlussbit"},
    {Reg::FmsCircuits, 0x286, 0x286, Feature::FmsKeys, "RUF 2: senden auf Kreis 1-8"},
    {Reg::FmsLead, 0x287, 0x287, Feature::FmsKeys, "RUF 2: Vorlaufzeit (10 ms)"},
    {Reg::FmsTrail, 0x288, 0x288, Feature::FmsKeys, "RUF 2: Nachlaufzeit (10 ms)"},
    {Reg::FmsLength, 0x289, 0x289, Feature::FmsKeys, "RUF 2: Länge des Signals"},
    {Reg::FmsPattern, 0x28A, 0x2A5, Feature::FmsKeys, "RUF 2: Signal, Halbwellen", allBits, Feature::None, thisConsole},
    {Reg::Unused, 0x2A6, 0x2BF, Feature::None, "RUF 2: nicht belegt"},
    {Reg::FmsTelegram, 0x2C0, 0x2C4, Feature::FmsKeys, "S-Taste: FMS-Telegramm, 2 Stellen je Register", allBits,
     Feature::None, thisConsole},
    {Reg::FmsPreamble, 0x2C5, 0x2C5, Feature::FmsKeys, "S-Taste: Vorlauf (C verbessert), Schlussbit"},
    {Reg::FmsCircuits, 0x2C6, 0x2C6, Feature::FmsKeys, "S-Taste: senden auf Kreis 1-8"},
    {Reg::FmsLead, 0x2C7, 0x2C7, Feature::FmsKeys, "S-Taste: Vorlaufzeit (10 ms)"},
    {Reg::FmsTrail, 0x2C8, 0x2C8, Feature::FmsKeys, "S-Taste: Nachlaufzeit (10 ms)"},
    {Reg::FmsLength, 0x2C9, 0x2C9, Feature::FmsKeys, "S-Taste: Länge des Signals"},
    {Reg::FmsPattern, 0x2CA, 0x2E5, Feature::FmsKeys, "S-Taste: Signal, Halbwellen", allBits, Feature::None,
     thisConsole},
    {Reg::Unused, 0x2E6, 0x2FF, Feature::None, "S-Taste: nicht belegt"},
};

// The row of the n-th range (from 0) of this kind; a kind that is not in the
// map does not compile where a constant is asked for.
constexpr const RegisterRange& rangeOf(Reg what, int occurrence = 0)
{
    for (const RegisterRange& range : registerMap)
        if (range.what == what && occurrence-- == 0)
            return range;
    throw "no such register range";
}
// Its first and last register.
constexpr int first(Reg what, int occurrence = 0)
{
    return rangeOf(what, occurrence).first;
}
constexpr int last(Reg what, int occurrence = 0)
{
    return rangeOf(what, occurrence).last;
}

// Whether any register of the feature identifies one console (Scope::ThisConsole).
bool consoleSpecific(Feature feature);

// The rows that hold register n, in table order; none outside the blocks.
std::vector<const RegisterRange*> rangesOf(int n);
// What register n holds, for a reader: "Lautsprecher: Lautstärke bei
// Gerätestart, Kreis 1-8 (01-08), Register 3 von 8"; the owners' meanings
// joined by "; " where it is shared; empty outside the blocks.
std::string registerMeaning(int n);
// The feature in a few German words ("Kreisauswahl"); "" for None.
const char* featureName(Feature feature);

} // namespace model
