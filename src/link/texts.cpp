#include "link/texts.h"

#include "model/codecs.h"

namespace consolelink {

namespace {

std::string quoted(const std::string& command)
{
    return "„" + command + "“";
}

std::string lineBroken(const std::string& what)
{
    return "Die Verbindung zum Zarvo ist unterbrochen: " + what
           + "\nDie Übertragung wurde abgebrochen. Bitte Kabel und Port prüfen.";
}

const char* const readAborted = "\nDas Lesen wurde abgebrochen.";

std::string noPermissionText(const OpenFailure& failure)
{
    return "Keine Berechtigung für den Port. Der Benutzer muss Mitglied der Gruppe „"
           + (failure.group.empty() ? std::string("dialout") : failure.group)
           + "“ sein, der das Gerät gehört, und sich danach neu anmelden.";
}

} // namespace

std::string failureText(const LinkFailure& failure)
{
    using Kind = LinkFailure::Kind;
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::NoConsole:
        return noConsoleText;
    case Kind::LineWrite:
        return lineBroken("der Befehl " + quoted(failure.command) + " konnte nicht gesendet werden.");
    case Kind::LineRead:
        return lineBroken("die Antwort auf " + quoted(failure.command) + " konnte nicht gelesen werden.");
    case Kind::ConsoleSilent:
        return "Der Zarvo antwortet nicht mehr (keine Antwort auf " + quoted(failure.command) + ")." + readAborted;
    case Kind::UnexpectedReply:
        return "Der Zarvo antwortet nicht wie erwartet (auf " + quoted(failure.command) + ")." + readAborted;
    case Kind::LostReply:
        return "Der Wert von Register " + model::hexText(failure.registerNumber, 3)
               + " kam auch nach erneuter Abfrage nicht an." + readAborted;
    case Kind::Stopped:
        return "Die Übertragung wurde abgebrochen.";
    }
    return {};
}

std::string consoleName(std::optional<bool> model8a, bool board, bool fms)
{
    std::string name = std::string("Zarvo BOS ") + (model8a ? (*model8a ? "8a" : "4a") : "4a/8a");
    if (board && fms)
        return name + " mit Koppelfeldplatine und Option FMS";
    if (board)
        return name + " mit Koppelfeldplatine";
    if (fms)
        return name + " mit Option FMS";
    return name;
}

std::string firstVersionLine(const std::string& versionText)
{
    std::string line = versionText.substr(0, versionText.find('\n'));
    line.erase(0, line.find_first_not_of(" \r"));
    line.erase(line.find_last_not_of(" \r") + 1);
    return line;
}

std::string openFailureText(const OpenFailure& failure)
{
    std::string text = "Port konnte nicht initialisiert werden!";
    switch (failure.reason) {
    case OpenFailure::NoPermission:
        text += "\n\n" + noPermissionText(failure);
        break;
    case OpenFailure::InUse:
        text += "\n\nDer Port wird bereits von einem anderen Programm benutzt.";
        break;
    case OpenFailure::AccessDenied:
        // What Windows says of a COM port that another program holds open, too.
        text += "\n\nDer Zugriff auf den Port wurde verweigert; meist benutzt ihn bereits ein anderes Programm.";
        break;
    case OpenFailure::NotFound:
        text += "\n\nDer Port ist nicht vorhanden.";
        break;
    case OpenFailure::NotSerial:
        text += "\n\nUnter diesem Pfad liegt keine serielle Schnittstelle, sondern eine Datei, ein Ordner oder "
                "ein anderes Gerät.";
        break;
    default:
        break;
    }
    return text;
}

std::string resetPortFailureText(const OpenFailure& failure)
{
    std::string text = resetPortText;
    // The text names a missing cable and a port in use; missing rights need their own word.
    if (failure.reason == OpenFailure::NoPermission)
        text += "\n\n" + noPermissionText(failure);
    return text;
}

} // namespace consolelink
