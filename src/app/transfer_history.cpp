/*
 * Builds the error box shown when a transfer's history entry could not be written. Its wording
 * depends on whether the transfer read or sent, and it names the folder and the outcome's reason.
 * Only a read adds the request to save the settings with "Speichern unter...".
 */
#include "app/transfer_history.h"

#include "editors/notice_messages.h"

namespace app {

ui::Message historyWarning(const std::string& folder, const KeptTransfer& transfer)
{
    const bool read = transfer.record.transfer == model::Transfer::Read;
    return editors::errorMessage(std::string(read ? "Die gelesenen" : "Die gesendeten")
                                 + " Einstellungen konnten nicht im Verlauf gespeichert werden.\n\nOrdner: "
                                 + model::nativePath(folder) + "\nGrund: " + transfer.outcome.text()
                                 + "\n\nDie Übertragung selbst ist davon nicht betroffen."
                                 + (read ? "\nBitte sichern Sie die Einstellungen mit „Speichern unter...“." : ""));
}

} // namespace app
