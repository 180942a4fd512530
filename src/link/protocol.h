#pragma once
// The console's text protocol: reading every register, sending every register
// and the factory-reset sequence, written against a SerialLine and a Clock.
// The procedures report progress through a listener and return their outcome;
// the caller applies it to the image and the window.

#include "link/clock.h"
#include "link/serial_line.h"
#include "ui/host.h"

#include <string>
#include <vector>

namespace model {
class Register;
}

namespace consolelink {

inline constexpr std::chrono::milliseconds byteTimeout{102};
inline constexpr std::chrono::milliseconds readPacing{40};
inline constexpr std::chrono::milliseconds sendPacing{30};
inline constexpr std::chrono::milliseconds sendPacingFms{50};
inline constexpr std::chrono::milliseconds afterOpening{1000};
inline constexpr std::chrono::milliseconds afterTransfer{3000};
// A console that sends nothing for this long in the middle of a block has stopped.
inline constexpr std::chrono::milliseconds silenceLimit{1000};

inline const char* const openingCommand = "$K7\r";
inline const char* const identifyCommand = "R100\r";
inline const char* const fmsProbeCommand = "F\r";
inline const char* const closingCommand = "X\r";
inline const char* const boardResetCommand = "P17F FF\r";
inline const char* const factoryResetCommand = "H08778387698\r";
inline const char* const fmsMarker = "!\r\n#";
inline const char* const boardSuffix = "\n mit Koppelfeldplatine";
inline const char* const fmsSuffix = "\n mit Option FMS";
inline const char* const noConsoleText = "Es konnte keine Verbindung zu einem Zarvo BOS4/8 hergestellt werden.";

// The six communication controls of the main window.
struct ControlState {
    bool send, read, version, factoryReset, portList, tree;
    bool operator==(const ControlState&) const = default;
};
inline constexpr ControlState controlsLocked{false, false, false, false, false, false};
inline constexpr ControlState controlsIdentified{true, true, true, true, true, true};
inline constexpr ControlState controlsUnidentified{false, true, false, true, true, false};

class TransferListener {
public:
    virtual ~TransferListener() = default;
    virtual void progressRange(int maximum) = 0; // minimum 0
    virtual void progressStep() = 0;
    virtual void progressPosition(int position) = 0;
    // A message box the transfer waits on until the user has confirmed it.
    virtual void message(const ui::Message& message) = 0;
};

struct RegisterValue {
    int number;
    std::string text;
    bool operator==(const RegisterValue&) const = default;
};

struct ReadResult {
    bool identified = false;
    bool model8a = false;
    bool board = false;
    bool fms = false;
    std::string versionText;
    std::vector<RegisterValue> registers;
    // Not empty when the read broke off (line fault, console stopped answering);
    // then nothing of it counts and the text is shown to the user.
    std::string error;
};

// The progress range of a transfer: 160, 320, 416 or 576.
int transferTotal(bool board, bool fms);

// "R" + three upper-case hexadecimal digits + "\r", "P05A 1F\r".
std::string readCommand(int number);
std::string programCommand(int number, const std::string& value);

// The whole read on an open line; closes the line at its end.
ReadResult readDevice(SerialLine& line, Clock& clock, TransferListener& listener);

// Puts a read into the image: identified, everything; unidentified, the option
// flags as the console answered; broken off, nothing.
void applyRead(const ReadResult& result, model::Register& image);

// What a send writes: every register of the blocks the flags declare.
std::vector<RegisterValue> registersToSend(const model::Register& image);

// The whole send on an open line; closes the line at its end. Returns the
// text of the message to show when the line failed, else an empty text.
std::string sendDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& registers, bool board,
                       bool fms, TransferListener& listener);

// The questions the factory reset asks in the middle of its sequence.
class ResetQuestions {
public:
    virtual ~ResetQuestions() = default;
    virtual bool resetBoardRegisters() = 0; // "Ja"
    virtual void confirmPowerCycle() = 0;   // returns once the user confirmed
};

// The reset commands on an open line, then close and the 3000 ms wait.
// Returns the text of the message to show when the line failed, else empty.
std::string factoryResetSequence(SerialLine& line, Clock& clock, bool boardFlag, ResetQuestions& questions);

// Texts for the user.
std::string lineErrorText(const LinkError& error);
ui::Message errorMessage(const std::string& text); // title "Fehler", warning icon

} // namespace consolelink
