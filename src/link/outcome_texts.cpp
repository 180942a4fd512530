/*
 * Builds the German messages for a send's outcome. sendOutcomeText picks one message by testing
 * the outcome's fields in a fixed order. It hands the longer messages to differencesText,
 * leftAloneText and checkBroken.
 */
#include "link/outcome_texts.h"

#include "link/texts.h"
#include "model/codecs.h"

namespace consolelink {

namespace {

constexpr std::size_t differencesShown = 10;

// Reached only when a verification exists. A failure to reopen the line for the check is reported
// in place of the check's own failure.
std::string checkBroken(const SendOutcome& outcome)
{
    const std::string why = outcome.checkOpenFailure ? openFailureText(outcome.checkOpenFailure)
                                                     : failureText(outcome.verification->failure);
    return std::to_string(outcome.planned.size()) + " Register gesendet; die Prüfung danach ist fehlgeschlagen:\n"
           + why;
}

} // namespace

std::string differencesText(const std::vector<RegisterCheck>& differences)
{
    std::string text = "Die Prüfung nach dem Senden ergab Abweichungen:";
    // Lists at most differencesShown entries. With 13 differences, 10 lines follow and then "… und
    // 3 weitere".
    for (std::size_t i = 0; i < differences.size() && i < differencesShown; ++i) {
        const RegisterCheck& d = differences[i];
        text += "\nRegister " + model::hexText(d.number, 3) + ": gesendet " + d.sent + ", "
                + (d.read ? "gelesen " + *d.read : std::string("keine Antwort"));
    }
    if (differences.size() > differencesShown)
        text += "\n… und " + std::to_string(differences.size() - differencesShown) + " weitere";
    return text;
}

std::string leftAloneText(const std::vector<model::Block>& blocks)
{
    if (blocks.empty())
        return {};
    std::string text = "Am Gerät unverändert gelassen:";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const model::Block& block = blocks[i];
        // The first block is preceded by a space and later ones by ", ". A block starting where
        // boardBlock starts is labelled as the board, and any other as the FMS option.
        text += std::string(i ? ", " : " ") + "Register " + model::hexText(block.first, 3) + "–"
                + model::hexText(block.last, 3)
                + (block.first == model::boardBlock.first ? " (Koppelfeldplatine)" : " (Option FMS)");
    }
    return text + ".";
}

std::string sendOutcomeText(const SendOutcome& outcome)
{
    // Order matters. An open failure or a refusal outranks everything, and an empty plan is
    // reported before any send failure. Only a send without failures reaches the check's results.
    if (outcome.openFailure)
        return openFailureText(outcome.openFailure);
    if (!outcome.send.refusal.empty())
        return outcome.send.refusal;
    if (outcome.planned.empty())
        return nothingToSendText;
    if (outcome.send.failure)
        return failureText(outcome.send.failure);
    if (outcome.verification && (outcome.verification->failure || outcome.checkOpenFailure))
        return checkBroken(outcome);
    if (outcome.verification && !outcome.verification->differences.empty())
        return differencesText(outcome.verification->differences);
    std::string text = std::to_string(outcome.planned.size())
                       + (outcome.verification ? " Register gesendet und geprüft." : " Register gesendet.");
    if (const std::string left = leftAloneText(outcome.leftAlone); !left.empty())
        text += "\n" + left;
    return text;
}

} // namespace consolelink
