#include "link/protocol.h"

#include "model/codecs.h"
#include "model/register.h"

namespace consolelink {

namespace {

// Commands are shown to the user without their carriage return.
std::string shown(std::string command)
{
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n'))
        command.pop_back();
    return "„" + command + "“";
}

} // namespace

LinkError::LinkError(Kind kind, std::string command)
    : std::runtime_error(kind == Write ? "write failed" : "read failed"), kind_(kind), command_(std::move(command))
{
}

std::string lineErrorText(const LinkError& error)
{
    std::string what = error.kind() == LinkError::Write
                           ? "der Befehl " + shown(error.command()) + " konnte nicht gesendet werden."
                           : "die Antwort auf " + shown(error.command()) + " konnte nicht gelesen werden.";
    return "Die Verbindung zum Zarvo ist unterbrochen: " + what +
           "\nDie Übertragung wurde abgebrochen. Bitte Kabel und Port prüfen.";
}

ui::Message errorMessage(const std::string& text)
{
    return {text, "Fehler", ui::Icon::Warning, ui::Buttons::Ok};
}

std::string portOpenMessage(const OpenFailure& failure)
{
    std::string text = "Port konnte nicht initialisiert werden!";
    switch (failure.reason) {
    case OpenFailure::NoPermission:
        text += "\n\nKeine Berechtigung für den Port. Der Benutzer muss Mitglied der Gruppe „" +
                (failure.group.empty() ? std::string("dialout") : failure.group) +
                "“ sein, der das Gerät gehört, und sich danach neu anmelden.";
        break;
    case OpenFailure::InUse:
        text += "\n\nDer Port wird bereits von einem anderen Programm benutzt.";
        break;
    case OpenFailure::NotFound:
        text += "\n\nDer Port ist nicht vorhanden.";
        break;
    default:
        break;
    }
    return text;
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

std::vector<RegisterValue> registersToSend(const model::Register& image)
{
    std::vector<RegisterValue> out;
    for (int n : model::registerNumbers(image.board, image.fms))
        out.push_back({n, image.reg(n)});
    return out;
}

std::string sendDevice(SerialLine& line, Clock& clock, const std::vector<RegisterValue>& registers, bool board,
                       bool fms, TransferListener& listener)
{
    std::string error;
    try {
        line.write(openingCommand);
        // Every later deadline counts from here, so the pacing does not drift.
        Clock::time_point deadline = clock.now() + afterOpening;
        clock.sleepUntil(deadline);
        listener.progressRange(transferTotal(board, fms));
        for (const RegisterValue& value : registers) {
            line.write(programCommand(value.number, value.text));
            listener.progressStep();
            deadline += value.number >= model::fmsBlock.first ? sendPacingFms : sendPacing;
            clock.sleepUntil(deadline);
        }
        line.write(closingCommand);
    } catch (const LinkError& e) {
        error = lineErrorText(e);
    }
    line.close();
    if (error.empty())
        clock.sleepUntil(clock.now() + afterTransfer);
    listener.progressPosition(0);
    return error;
}

std::string factoryResetSequence(SerialLine& line, Clock& clock, bool boardFlag, ResetQuestions& questions)
{
    std::string error;
    try {
        line.write(openingCommand);
        if (boardFlag && questions.resetBoardRegisters()) {
            line.write(boardResetCommand);
            questions.confirmPowerCycle();
        }
        line.write(openingCommand);
        line.write(factoryResetCommand);
    } catch (const LinkError& e) {
        error = lineErrorText(e);
    }
    line.close();
    if (error.empty())
        clock.sleepUntil(clock.now() + afterTransfer);
    return error;
}

} // namespace consolelink
