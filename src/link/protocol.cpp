/*
 * Runs the console's send and factory-reset sequences over a SerialLine and a Clock, and builds
 * the command texts and per-register pacing they use. sendDevice writes the opening command and
 * listens out the opening pause. programRegisters then writes one value per register, each on a
 * deadline counted on from that opening. Line faults arrive as LinkError and become a returned
 * LinkFailure. A stop request becomes Stopped, naming the last command written. sendStoppedAfter
 * and sendBrokenAt read the register number back out of that command, and both sequences close the
 * line and wait the console's time only when nothing failed.
 */
#include "link/protocol.h"

#include "link/reader.h"

#include "model/codecs.h"
#include "model/register.h"

namespace consolelink {

// The message tells only write from read; the command is kept so that failure() can name it.
LinkError::LinkError(Kind kind, std::string command)
    : std::runtime_error(kind == Write ? "write failed" : "read failed"), kind_(kind), command_(std::move(command))
{}

LinkFailure LinkError::failure() const
{
    return aboutCommand(kind_ == Write ? LinkFailure::Kind::LineWrite : LinkFailure::Kind::LineRead, command_);
}

int transferTotal(bool board, bool fms)
{
    return static_cast<int>(model::registerNumbers(board, fms).size());
}

std::chrono::milliseconds readPacingOf(int)
{
    return readPacing;
}

std::chrono::milliseconds sendPacingOf(int registerNumber)
{
    // Every register numbered at or above the FMS block's first gets the 50 ms pause, every lower
    // one 30 ms.
    return registerNumber >= model::fmsBlock.first ? sendPacingFms : sendPacing;
}

std::string readCommand(int number)
{
    return "R" + model::hexText(number, 3) + "\r";
}

std::string programCommand(int number, const std::string& value)
{
    return "P" + model::hexText(number, 3) + " " + value + "\r";
}

namespace {

// How often a long wait looks whether the user wants to stop.
constexpr std::chrono::milliseconds stopCheckInterval{50};

} // namespace

// The console's answers during a send are not used. Listening until the deadline
// instead of sleeping lets a line that breaks meanwhile (a pulled adapter) end
// the send at once; the bytes written and their times stay the same. Returns
// early, false, when the user wants to stop.
bool listenUntil(SerialLine& line, Clock& clock, Clock::time_point deadline, const std::string& lastCommand,
                 StopQuery& stop)
{
    try {
        for (;;) {
            if (stop.stopRequested())
                return false;
            // Rounding up keeps a remaining fraction of a millisecond from counting as zero and
            // returning before the deadline.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock.now());
            if (left <= std::chrono::milliseconds::zero())
                return true;
            // A byte, or a silent slice with more than 50 ms left, loops again; only a silent last
            // slice sleeps out the remainder.
            if (!line.readByte(std::min(left, stopCheckInterval)) && left <= stopCheckInterval) {
                clock.sleepUntil(deadline); // quiet until the deadline
                return true;
            }
        }
    } catch (const LinkError&) {
        // The failure names the command in flight, whatever command the line's own error carried.
        throw LinkError(LinkError::Read, lastCommand);
    }
}

std::vector<RegisterValue> registersToSend(const model::Register& image)
{
    std::vector<RegisterValue> out;
    for (int n : model::registerNumbers(image.board, image.fms))
        out.push_back({n, image.reg(n)});
    return out;
}

void waitAfterTransfer(Clock& clock, StopQuery& stop)
{
    const Clock::time_point end = clock.now() + afterTransfer;
    while (clock.now() < end && !stop.stopRequested())
        clock.sleepUntil(std::min(end, clock.now() + stopCheckInterval));
}

bool programRegisters(SerialLine& line, Clock& clock, Clock::time_point deadline,
                      const std::vector<RegisterValue>& registers, TransferListener& listener, std::string& lastCommand)
{
    bool going = true;
    for (auto value = registers.begin(); going && value != registers.end(); ++value) {
        lastCommand = programCommand(value->number, value->text);
        line.write(lastCommand);
        listener.progressStep(value->number);
        // Deadlines add up from the opening, so a slow write shortens the next sleep instead of
        // shifting every later command.
        deadline += sendPacingOf(value->number);
        clock.sleepUntil(deadline);
        // Stop is asked only between registers; a request after the last one is ignored and the
        // send counts as complete.
        going = std::next(value) == registers.end() || !listener.stopRequested();
    }
    return going;
}

LinkFailure sendDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& registers,
                       TransferListener& listener)
{
    LinkFailure failure;
    // Starts as the opening, so a stop during the opening pause names it and sendStoppedAfter
    // gives -1.
    std::string lastCommand = openingCommand;
    try {
        line.write(openingCommand);
        // Every later deadline counts from here, so the pacing does not drift.
        Clock::time_point deadline = clock.now() + afterOpening;
        bool going = listenUntil(line, clock, deadline, openingCommand, listener);
        listener.progressRange(static_cast<int>(registers.size()));
        if (going)
            going = programRegisters(line, clock, deadline, registers, listener, lastCommand);
        // Written after a stop too, so that the console leaves its transfer mode.
        line.write(closingCommand);
        if (!going)
            failure = aboutCommand(LinkFailure::Kind::Stopped, lastCommand);
    } catch (const LinkError& e) {
        failure = e.failure();
    }
    line.close();
    // A stopped or broken send skips the 3000 ms wait.
    if (!failure)
        waitAfterTransfer(clock, listener);
    listener.progressPosition(0);
    return failure;
}

int sendStoppedAfter(const LinkFailure& failure)
{
    const std::string& command = failure.command;
    // "P05A 1F\r" gives substring "05A", so the result is 90; any other command gives -1.
    if (command.size() >= 4 && command[0] == 'P' && model::isHexText(command.substr(1, 3)))
        return model::hexToInt(command.substr(1, 3));
    return -1;
}

int sendBrokenAt(const LinkFailure& failure, const std::vector<RegisterValue>& registers)
{
    const std::string& command = failure.command;
    if (int written = sendStoppedAfter(failure); written >= 0)
        return written;
    // A failure on the closing command means every register was written.
    if (command + "\r" == closingCommand)
        return -1;
    // Otherwise the opening failed: the first register, or -1 for an empty list.
    return registers.empty() ? -1 : registers.front().number;
}

LinkFailure factoryResetSequence(SerialLine& line, Clock& clock, bool boardFlag, ResetQuestions& questions)
{
    LinkFailure failure;
    try {
        line.write(openingCommand);
        // The board question is asked only when the flag is set.
        if (boardFlag && questions.resetBoardRegisters()) {
            line.write(boardResetCommand);
            questions.confirmPowerCycle();
        }
        // Stop is asked once, after the board questions, and before the factory-reset command goes
        // out.
        if (questions.stopRequested()) {
            line.write(closingCommand);
            failure = aboutCommand(LinkFailure::Kind::Stopped, openingCommand);
        } else {
            // The opening is written again right before the factory-reset command.
            line.write(openingCommand);
            line.write(factoryResetCommand);
        }
    } catch (const LinkError& e) {
        failure = e.failure();
    }
    line.close();
    if (!failure)
        waitAfterTransfer(clock, questions);
    return failure;
}

} // namespace consolelink
