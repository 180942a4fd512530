/*
 * Turns link results into the German texts the user sees. failureText maps each LinkFailure kind
 * to a sentence naming the command or register involved. openFailureText and resetPortFailureText
 * start from a fixed headline and add a reason as a second paragraph; both share noPermissionText
 * and networkReason, so a rights or network cause reads the same in either text. consoleName and
 * firstVersionLine format what a read tells about the console. Nothing here keeps state: each call
 * builds a new string.
 */
#include "link/texts.h"

#include "model/codecs.h"

namespace consolelink {

namespace {

// German low and high quotation marks around the command, so that it stands out inside the
// sentence.
std::string quoted(const std::string& command)
{
    return "„" + command + "“";
}

// Shared by LineWrite and LineRead: the part that differs comes first, then the same advice to
// check cable and port.
std::string lineBroken(const std::string& what)
{
    return "Die Verbindung zum Zarvo ist unterbrochen: " + what
           + "\nDie Übertragung wurde abgebrochen. Bitte Kabel und Port prüfen.";
}

// Starts with a newline, so the note lands on a line of its own after the sentence it is appended
// to.
const char* const readAborted = "\nDas Lesen wurde abgebrochen.";

std::string noPermissionText(const OpenFailure& failure)
{
    // A failure without a group name in detail names "dialout" instead.
    return "Keine Berechtigung für den Port. Der Benutzer muss Mitglied der Gruppe „"
           + (failure.detail.empty() ? std::string("dialout") : failure.detail)
           + "“ sein, der das Gerät gehört, und sich danach neu anmelden.";
}

} // namespace

std::string failureText(const LinkFailure& failure)
{
    using Kind = LinkFailure::Kind;
    switch (failure.kind) {
    case Kind::None:
        // An empty text is how callers tell that there is nothing to report.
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
        // The register number goes through model::hexText rather than plain decimal.
        return "Der Wert von Register " + model::hexText(failure.registerNumber, 3)
               + " kam auch nach erneuter Abfrage nicht an." + readAborted;
    case Kind::Stopped:
        return "Die Übertragung wurde abgebrochen.";
    }
    // A kind outside the listed ones also gives an empty text, as None does.
    return {};
}

std::string consoleName(const model::Variant* variant, bool board, bool fms)
{
    // A null variant means the model is unknown, so the name covers both models; board and fms
    // then add suffixes, both together in one phrase, e.g. board true and fms false gives the name
    // plus " mit Koppelfeldplatine".
    std::string name = variant ? variant->displayName : "Zarvo BOS 4a/8a";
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
    // With no newline, find returns npos and substr keeps the whole text.
    std::string line = versionText.substr(0, versionText.find('\n'));
    line.erase(0, line.find_first_not_of(" \r"));
    // For a line of only spaces, the erase above already emptied it; find_last_not_of then returns
    // npos, npos + 1 wraps to 0, and erase(0) leaves it empty.
    line.erase(line.find_last_not_of(" \r") + 1);
    return line;
}

namespace {

// A port behind a device server: why it did not open; empty for a serial port's reasons.
std::string networkReason(const OpenFailure& failure)
{
    // Reasons a serial port gives fall to the default and come back empty; callers test for that
    // before adding a paragraph.
    switch (failure.reason) {
    case OpenFailure::BadAddress:
        return "„" + failure.detail
               + "“ ist keine gültige Netzwerkadresse. Möglich sind rfc2217://RECHNER:PORT und tcp://RECHNER:PORT "
                 "(eine IPv6-Adresse in eckigen Klammern, z. B. rfc2217://[fd00::5]:4001).";
    case OpenFailure::HostUnknown:
        return "Der Rechner „" + failure.detail
               + "“ ist nicht bekannt. Bitte den Namen des Geräteservers und die Netzwerkverbindung prüfen.";
    case OpenFailure::Refused:
        return "Der Geräteserver " + failure.detail
               + " hat die Verbindung abgelehnt: Unter diesem Port nimmt er keine Verbindung an. Bitte Adresse und "
                 "Port prüfen.";
    case OpenFailure::NoAnswer:
        return "Der Geräteserver " + failure.detail
               + " hat nicht innerhalb von 5 Sekunden geantwortet. Bitte Adresse, Netzwerkverbindung und Firewall "
                 "prüfen.";
    case OpenFailure::Unreachable:
        return "Der Geräteserver " + failure.detail + " ist nicht erreichbar: Es gibt keinen Weg dorthin im Netzwerk.";
    case OpenFailure::ServerClosed:
        return "Der Geräteserver " + failure.detail
               + " hat die Verbindung gleich wieder beendet; vielleicht ist sein serieller Port bereits mit einem "
                 "anderen Programm verbunden.";
    case OpenFailure::SettingsRefused:
        return "Der Geräteserver hat die seriellen Einstellungen abgelehnt (" + failure.detail + ").";
    default:
        return {};
    }
}

} // namespace

std::string openFailureText(const OpenFailure& failure)
{
    std::string text = "Port konnte nicht initialisiert werden!";
    // Serial reasons are worded here; anything else goes to networkReason, and when that is empty
    // too, as for Unknown, only the headline remains.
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
        if (const std::string reason = networkReason(failure); !reason.empty())
            text += "\n\n" + reason;
        break;
    }
    return text;
}

std::string resetPortFailureText(const OpenFailure& failure)
{
    // Starts from resetPortText, not from openFailureText's headline.
    std::string text = resetPortText;
    // The text names a missing cable and a port in use; missing rights and
    // the network need their own words.
    if (failure.reason == OpenFailure::NoPermission)
        text += "\n\n" + noPermissionText(failure);
    else if (const std::string reason = networkReason(failure); !reason.empty())
        text += "\n\n" + reason;
    return text;
}

} // namespace consolelink
