#pragma once
// The console's text protocol: reading every register, sending every register
// and the factory-reset sequence, written against a SerialLine and a Clock.
// The procedures report progress through a listener and return their outcome
// as typed values (link/failure.h); the caller applies it to the image and
// decides how to show it.

#include "link/clock.h"
#include "link/failure.h"
#include "link/line_timing.h"
#include "link/serial_line.h"
#include "model/variant.h"

#include <string>
#include <vector>

namespace model {
class Register;
}

namespace consolelink {

inline constexpr std::chrono::milliseconds readPacing{40};
inline constexpr std::chrono::milliseconds sendPacing{30};
inline constexpr std::chrono::milliseconds sendPacingFms{50};
inline constexpr std::chrono::milliseconds afterOpening{1000};
inline constexpr std::chrono::milliseconds afterTransfer{3000};

inline const char* const openingCommand = "$K7\r";
inline const char* const identifyCommand = "R100\r";
inline const char* const fmsProbeCommand = "F\r";
inline const char* const closingCommand = "X\r";
inline const char* const boardResetCommand = "P17F FF\r";
inline const char* const factoryResetCommand = "H08778387698\r";
inline const char* const fmsMarker = "!\r\n#";
inline const char* const boardSuffix = "\n mit Koppelfeldplatine";
inline const char* const fmsSuffix = "\n mit Option FMS";

// Whether the user wants the transfer stopped (zarvo-cli on Ctrl-C): the
// protocol then ends it after the command in flight, sends the closing command
// so that the console leaves its transfer mode, and reports LinkFailure::Kind::Stopped.
class StopQuery {
public:
    virtual ~StopQuery() = default;
    virtual bool stopRequested() { return false; }
};

class TransferListener : public StopQuery {
public:
    virtual void progressRange(int maximum) = 0; // minimum 0
    // A register's command was written: the read's request, the send's value.
    virtual void progressStep(int registerNumber) = 0;
    virtual void progressPosition(int position) = 0;
    // A finding the transfer waits on until the user has seen it (no console
    // answered); the transfer goes on afterwards.
    virtual void report(const LinkFailure& failure) = 0;
};

struct RegisterValue {
    int number;
    std::string text;
    bool operator==(const RegisterValue&) const = default;
};

// What answered the opening of a transfer: model, options and version text.
struct ConsoleIdentity {
    bool identified = false;
    bool model8a = false;
    bool board = false;
    bool fms = false;
    std::string versionText;
    bool operator==(const ConsoleIdentity&) const = default;

    const model::Variant& variant() const { return model::variantOf(model8a); }
};

struct ReadResult {
    bool identified = false;
    bool model8a = false;
    bool board = false;
    bool fms = false;
    std::string versionText;
    std::vector<RegisterValue> registers;
    // Set when the read broke off (line fault, console stopped answering); then
    // nothing else of it counts.
    LinkFailure failure;
};

// The progress range of a transfer: 160, 320, 416 or 576.
int transferTotal(bool board, bool fms);

// The time one register takes: the pause before a read's request, or after a
// send's value (longer for the FMS block, which the console stores slower).
std::chrono::milliseconds readPacingOf(int registerNumber);
std::chrono::milliseconds sendPacingOf(int registerNumber);

// "R" + three upper-case hexadecimal digits + "\r", "P05A 1F\r".
std::string readCommand(int number);
std::string programCommand(int number, const std::string& value);

// The time the console needs after the closing command before anything may
// open a transfer again; shorter when the user wants to stop.
void waitAfterTransfer(Clock& clock, StopQuery& stop);

// The whole read on an open line; closes the line at its end.
ReadResult readDevice(SerialLine& line, Clock& clock, TransferListener& listener);

ConsoleIdentity identityOf(const ReadResult& result);

// Puts a read into the image: identified, everything; unidentified, the option
// flags as the console answered; broken off, nothing.
void applyRead(const ReadResult& result, model::Register& image);

// What a send writes: every register of the blocks the flags declare.
std::vector<RegisterValue> registersToSend(const model::Register& image);

// The whole send on an open line; closes the line at its end. Returns the
// line's failure, if any.
LinkFailure sendDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& registers,
                       TransferListener& listener);

// Where a broken send stopped: the register whose command may not have reached
// the console (the first one when the opening failed); -1 when every register
// was written and only the closing command failed. A stopped send: the last
// register written (the first one when none was).
int sendBrokenAt(const LinkFailure& failure, const std::vector<RegisterValue>& registers);

// The last register a stopped send wrote; -1 when it stopped before the first.
int sendStoppedAfter(const LinkFailure& failure);

// The questions the factory reset asks in the middle of its sequence.
class ResetQuestions : public StopQuery {
public:
    virtual bool resetBoardRegisters() = 0; // "Ja"
    virtual void confirmPowerCycle() = 0;   // returns once the user confirmed
};

// The reset commands on an open line, then close and the 3000 ms wait.
// Returns the line's failure, if any. Stopped before the factory-reset
// command, it sends the closing command instead and reports Stopped.
LinkFailure factoryResetSequence(SerialLine& line, Clock& clock, bool boardFlag, ResetQuestions& questions);

} // namespace consolelink
