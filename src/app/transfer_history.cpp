#include "app/transfer_history.h"

#include "link/transfer_records.h"

namespace app {

// The image a read leaves, as the history keeps it.
model::Register readImage(const consolelink::ReadResult& result)
{
    model::Register image;
    consolelink::applyRead(result, image);
    return image;
}

model::HistoryRecord sendRecord(const model::Register& image, const consolelink::LinkFailure& failure,
                                const std::vector<consolelink::RegisterValue>& registers, const std::string& port)
{
    // Only a read in this run tells the console's version.
    const bool versionKnown = image.versionText != model::defaultVersionText;
    return consolelink::sendRecord(failure, registers, image.board, image.fms, image.model8a,
                                   versionKnown ? image.versionText : std::string(), port);
}

ui::Message historyWarning(const std::string& folder, const KeptTransfer& transfer)
{
    const bool read = transfer.record.transfer == model::Transfer::Read;
    return {std::string(read ? "Die gelesenen" : "Die gesendeten")
                + " Einstellungen konnten nicht im Verlauf gespeichert werden.\n\nOrdner: " + model::nativePath(folder)
                + "\nGrund: " + transfer.outcome.error + "\n\nDie Übertragung selbst ist davon nicht betroffen."
                + (read ? "\nBitte sichern Sie die Einstellungen mit „Speichern unter...“." : ""),
            "Fehler", ui::Icon::Warning, ui::Buttons::Ok};
}

} // namespace app
