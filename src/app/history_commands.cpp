/*
 * Implements the history and change commands using the main window's image, the history folder of
 * its device controller, and its kept transfers. Each command reads what it needs from the
 * CKRTX4a8aDlg it is given, builds a text or a report, and shows it modally through the host.
 * Load, compare and report act on one entry chosen in the history window, and that window owns
 * their message boxes. Only loading writes into the main image; compare and report read the entry
 * into a local image.
 */
#include "app/history_commands.h"

#include "app/application.h"
#include "app/device_controller.h"
#include "app/history_window.h"
#include "app/main_window.h"
#include "app/text_window.h"
#include "editors/notice_messages.h"
#include "model/codecs.h"
#include "model/config_file.h"
#include "report/compare.h"
#include "report/decoded.h"
#include "report/document.h"
#include "ui/host.h"

namespace app {

namespace {

// The flags and every register of the blocks they declare.
bool sameSettings(const model::Register& a, const model::Register& b)
{
    // Variants are compared by address, so the images match only when both refer to the same
    // variant object. Board and FMS must agree first, so both register lists below are the same.
    if (&a.variant() != &b.variant() || a.board != b.board || a.fms != b.fms)
        return false;
    for (int n : model::registerNumbers(a.board, a.fms))
        if (a.reg(n) != b.reg(n))
            return false;
    return true;
}

// Changes that nothing keeps: what was read or sent is in the history already.
bool unsaved(CKRTX4a8aDlg& main)
{
    const KeptTransfer* last = main.transfers().last();
    // Unsaved means the changed flag is set and the last transfer of this run did not leave a
    // history file holding exactly these settings. With no transfer, or an outcome with an empty
    // path, the flag alone decides.
    return main.image().changed && !(last && !last->outcome.path.empty() && sameSettings(main.image(), last->image));
}

// "13.12.2026 14:03:27" as "am 13.12.2026 um 14:03:27".
std::string atTime(const std::string& time)
{
    // Splits at the first space only; a time without a space gets just the "am " prefix.
    const size_t space = time.find(' ');
    if (space == std::string::npos)
        return "am " + time;
    return "am " + time.substr(0, space) + " um " + time.substr(space + 1);
}

std::string brokenNote(const model::HistoryRecord& record)
{
    if (record.transfer != model::Transfer::SendBroken)
        return {};
    // A negative brokenAt means every register went through and the send broke at its closing
    // step. Otherwise it is the register where sending stopped, shown in hex. Both texts begin
    // with a line break so they follow the heading on a line of their own.
    if (record.brokenAt < 0)
        return "\nDas Senden wurde beim Abschluss abgebrochen.";
    return "\nDas Senden wurde bei Register " + model::hexText(record.brokenAt, 3)
           + " abgebrochen: ab diesem Register kann der Zarvo noch die vorherigen Werte halten.";
}

bool readOrSay(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, model::Register& image, const ui::Window& owner)
{
    // On failure the error box is owned by the given window, so it appears over the history
    // window.
    if (model::readEntry(entry, image))
        return true;
    main.host().message(editors::errorMessage("Der Eintrag konnte nicht gelesen werden:\n" + entry.path), &owner);
    return false;
}

} // namespace

void showHistory(CKRTX4a8aDlg& main)
{
    const std::string& folder = main.device().historyFolder();
    HistoryWindow window(main, model::listHistory(folder), folder);
    main.host().runModal(window);
}

void showChanges(CKRTX4a8aDlg& main)
{
    const KeptTransfer* last = main.transfers().last();
    // Without a read or send in this run there is no console state to compare against, so only an
    // information box appears.
    if (!last) {
        main.host().message({"In diesem Programmlauf wurde noch nichts vom Zarvo gelesen oder an ihn gesendet. "
                             "Es gibt keinen Stand des Zarvos, mit dem die Einstellungen verglichen werden können.",
                             "Änderungen anzeigen", ui::Icon::Information, ui::Buttons::Ok},
                            &main);
        return;
    }
    const bool read = last->record.transfer == model::Transfer::Read;
    const std::string heading = "Was „Senden“ am Zarvo ändert: die Einstellungen im Speicher gegenüber dem Stand, "
                                "der "
                                + atTime(last->time) + (read ? " vom Zarvo gelesen" : " an den Zarvo gesendet")
                                + " wurde (Port " + last->record.port + ")." + brokenNote(last->record);
    // The kept image is the old side and the image in memory the new side, so the list reads as
    // what a send would change.
    const std::string text = heading + "\n\n" + report::differenceText(last->image, main.image());
    TextWindow window("Änderungen anzeigen", text);
    main.host().runModal(window);
}

void showComparisonWithDevice(CKRTX4a8aDlg& main, const KeptTransfer& read)
{
    TextWindow window("Mit Gerät vergleichen", "Der Zarvo an Port " + read.record.port + " ("
                                                   + model::modelText(read.record) + ", gelesen " + atTime(read.time)
                                                   + ") gegenüber den Einstellungen im Speicher:\n\n"
                                                   + report::differenceText(read.image, main.image()));
    main.host().runModal(window);
}

bool loadEntry(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, const ui::Window& owner)
{
    const ui::Message discard{"Die Einstellungen im Speicher wurden geändert und nicht gespeichert.\n\n"
                              "Verwerfen und den Eintrag vom "
                                  + entry.time + " laden?",
                              "Verlauf", ui::Icon::Question, ui::Buttons::YesNo};
    // The question appears only when unsaved finds changes; any answer but Yes leaves the image
    // untouched.
    if (unsaved(main) && main.host().message(discard, &owner) != ui::Answer::Yes)
        return false;
    // As "Öffnen..." reads a file, with its messages.
    const model::Noticed<bool> read = model::readConfigFile(main.image(), entry.path);
    // Notices are shown before the result is checked, so a failed read still explains itself.
    editors::showNotices(main.host(), read.notices);
    if (!read.value)
        return false;
    // "Speichern" then asks for a file name: an entry is never written over.
    main.image().filePath.clear();
    // The entry's own variant is passed, so settingsLoaded does not ask for the model as it does
    // for a plain file.
    main.settingsLoaded(entry.record.variant());
    return true;
}

void compareEntry(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, const ui::Window& owner)
{
    model::Register image;
    // The entry goes into a local image, so comparing never touches the settings in memory.
    if (!readOrSay(main, entry, image, owner))
        return;
    TextWindow window("Vergleichen", "Eintrag vom " + entry.time + " (" + model::transferText(entry.record) + ", "
                                         + model::modelText(entry.record)
                                         + ") gegenüber den Einstellungen im Speicher:\n\n"
                                         + report::differenceText(image, main.image()));
    main.host().runModal(window);
}

void reportEntry(CKRTX4a8aDlg& main, const model::HistoryEntry& entry, const ui::Window& owner)
{
    model::Register image;
    // The report header uses the entry's path and time rather than today's date.
    if (!readOrSay(main, entry, image, owner))
        return;
    main.host().printPreview(report::html(report::headerFor(image, entry.path, entry.time), report::decode(image)),
                             &owner);
}

void openHistoryFolder(CKRTX4a8aDlg& main, const ui::Window& owner)
{
    const std::string& folder = main.device().historyFolder();
    // The folder is created first, so it can be opened before any entry was written; each step has
    // its own error text.
    if (!model::makeHistoryFolder(folder)) {
        main.host().message(editors::errorMessage("Der Ordner für den Verlauf kann nicht angelegt werden:\n" + folder),
                            &owner);
        return;
    }
    if (!main.host().openFolder(folder))
        main.host().message(editors::errorMessage("Der Ordner konnte nicht geöffnet werden:\n" + folder), &owner);
}

} // namespace app
