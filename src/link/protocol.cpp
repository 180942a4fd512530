#include "link/protocol.h"

#include "model/codecs.h"
#include "model/register.h"

namespace consolelink {

LinkError::LinkError(Kind kind, std::string command)
    : std::runtime_error(kind == Write ? "write failed" : "read failed"), kind_(kind), command_(std::move(command))
{
}

LinkFailure LinkError::failure() const
{
    return aboutCommand(kind_ == Write ? LinkFailure::Kind::LineWrite : LinkFailure::Kind::LineRead, command_);
}

int transferTotal(bool board, bool fms)
{
    return static_cast<int>(model::registerNumbers(board, fms).size());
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

// The console's answers during a send are not used. Listening until the deadline
// instead of sleeping lets a line that breaks meanwhile (a pulled adapter) end
// the send at once; the bytes written and their times stay the same.
void listenUntil(SerialLine& line, Clock& clock, Clock::time_point deadline, const std::string& lastCommand)
{
    try {
        for (;;) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock.now());
            if (left <= std::chrono::milliseconds::zero())
                return;
            if (!line.readByte(left)) { // quiet until the deadline
                clock.sleepUntil(deadline);
                return;
            }
        }
    } catch (const LinkError&) {
        throw LinkError(LinkError::Read, lastCommand);
    }
}

} // namespace

std::vector<RegisterValue> registersToSend(const model::Register& image)
{
    std::vector<RegisterValue> out;
    for (int n : model::registerNumbers(image.board, image.fms))
        out.push_back({n, image.reg(n)});
    return out;
}

LinkFailure sendDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& registers, bool board,
                       bool fms, TransferListener& listener)
{
    LinkFailure failure;
    try {
        line.write(openingCommand);
        // Every later deadline counts from here, so the pacing does not drift.
        Clock::time_point deadline = clock.now() + afterOpening;
        listenUntil(line, clock, deadline, openingCommand);
        listener.progressRange(transferTotal(board, fms));
        for (const RegisterValue& value : registers) {
            line.write(programCommand(value.number, value.text));
            listener.progressStep();
            deadline += value.number >= model::fmsBlock.first ? sendPacingFms : sendPacing;
            clock.sleepUntil(deadline);
        }
        line.write(closingCommand);
    } catch (const LinkError& e) {
        failure = e.failure();
    }
    line.close();
    if (!failure)
        clock.sleepUntil(clock.now() + afterTransfer);
    listener.progressPosition(0);
    return failure;
}

int sendBrokenAt(const LinkFailure& failure, const std::vector<RegisterValue>& registers)
{
    const std::string& command = failure.command;
    if (command.size() >= 4 && command[0] == 'P' && model::isHexText(command.substr(1, 3)))
        return model::hexToInt(command.substr(1, 3));
    if (command + "\r" == closingCommand)
        return -1;
    return registers.empty() ? -1 : registers.front().number;
}

LinkFailure factoryResetSequence(SerialLine& line, Clock& clock, bool boardFlag, ResetQuestions& questions)
{
    LinkFailure failure;
    try {
        line.write(openingCommand);
        if (boardFlag && questions.resetBoardRegisters()) {
            line.write(boardResetCommand);
            questions.confirmPowerCycle();
        }
        line.write(openingCommand);
        line.write(factoryResetCommand);
    } catch (const LinkError& e) {
        failure = e.failure();
    }
    line.close();
    if (!failure)
        clock.sleepUntil(clock.now() + afterTransfer);
    return failure;
}

} // namespace consolelink
