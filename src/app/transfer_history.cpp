#include "app/transfer_history.h"

namespace app {

ui::Message historyWarning(const std::string& folder, const KeptTransfer& transfer)
{
    const bool read = transfer.record.transfer == model::Transfer::Read;
    return {std::string(read ? "Die gelesenen" : "Die gesendeten")
                + " Einstellungen konnten nicht im Verlauf gespeichert werden.\n\nOrdner: " + model::nativePath(folder)
                + "\nGrund: " + transfer.outcome.text() + "\n\nDie Übertragung selbst ist davon nicht betroffen."
                + (read ? "\nBitte sichern Sie die Einstellungen mit „Speichern unter...“." : ""),
            "Fehler", ui::Icon::Warning, ui::Buttons::Ok};
}

} // namespace app
