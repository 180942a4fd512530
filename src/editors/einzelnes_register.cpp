/*
 * A dialog that reads and writes a single register of a model::Register image by its hexadecimal
 * number. The constructor lays out the number and content edits and the Read, Write and Help
 * buttons, and starts on register 0x018. onCommand passes clicks on to read() and write(). Both
 * take the number from its edit and reject text that isn't hex. When the number lies outside both
 * blocks, or needs the switching-matrix board and the image has none, both show register 0x018
 * instead. Only write() changes the image, and it marks the image as changed.
 */
#include "editors/einzelnes_register.h"

#include "model/codecs.h"
#include "model/register.h"
#include "ui/host.h"

namespace editors {

namespace {
constexpr int idNumber = 1034;
constexpr int idContent = 1035;
constexpr int idRead = 1037;
constexpr int idWrite = 1038;
constexpr int idHelp = 1042;
// The register shown at start and whenever a number is refused. The texts "18" and "018" written
// elsewhere in this file are this number in hex.
constexpr int defaultRegister = 0x018;

const char* const hexMessage = "Hexwert eingeben!";
const char* const boardMessage =
    "Register 100 bis 19F befinden sich auf der optionalen Koppelfeldplatine und sind ohne diese nicht erreichbar.";

// Neither in the base block nor in the switching-matrix block.
bool outsideBlocks(int number)
{
    return !model::baseBlock.contains(number) && !model::boardBlock.contains(number);
}
} // namespace

EinzelnesRegister::EinzelnesRegister(model::Register& image)
    : ui::Window("Einzelnes Register lesen/schreiben", 186, 95), image_(image)
{
    addLabel(-1, "Registernummer:", {7, 10, 60, 8});
    addEdit(idNumber, {70, 8, 30, 12}, 3);
    addLabel(-1, "Inhalt:", {7, 30, 60, 8});
    addEdit(idContent, {70, 28, 30, 12}, 2);
    addButton(idRead, "Lesen", {122, 7, 57, 14});
    addButton(idWrite, "Schreiben", {122, 27, 57, 14});
    addButton(idHelp, "Hilfe...", {7, 74, 50, 14});
    addButton(2, "Zurück", {129, 74, 50, 14});
    setText(idNumber, "18");
    setText(idContent, image_.reg(defaultRegister));
}

void EinzelnesRegister::onCommand(int id, ui::Event event)
{
    // Only clicks act; every other event is ignored.
    if (event != ui::Event::Clicked)
        return;
    if (id == idRead)
        read();
    else if (id == idWrite)
        write();
    else if (id == idHelp)
        showHelp("Einzelnes Register", "Einzelnes Register Lesen/Schreiben:\n\n"
                                       "Hier kann gezielt ein EEPROM-Register im Zarvo BOS 4a/8a verändert\n"
                                       "werden. Diese Funktion ist hauptsächlich für Sondersoftware gedacht\n"
                                       "oder wenn eine aktuelle Softwareversion neue Funktionen enthält, die\n"
                                       "durch die Programmiersoftware noch nicht unterstützt werden.\n\n"
                                       "ACHTUNG: Ändern Sie nur Registerstellen, deren Funktion Sie genau\n"
                                       "kennen. Sonst können Fehlfunktionen des Zarvo die Folge sein.\n");
}

void EinzelnesRegister::showDefaultRegister(std::string& number, std::string& content) const
{
    number = "018";
    content = image_.reg(defaultRegister);
}

bool EinzelnesRegister::boardRegisterMissing(int number) const
{
    // Only numbers from 0x100 upward can need the board, and they pass when image_.board is set. A
    // true result means the error message has already been shown, so callers only have to
    // redirect.
    if (number < 0x100 || image_.board)
        return false;
    host().message({boardMessage, "Fehler", ui::Icon::None, ui::Buttons::Ok}, this);
    return true;
}

void EinzelnesRegister::read()
{
    // The number is padded to three digits before the check, so "1a" becomes "01A". The edit then
    // shows this normalized form.
    std::string number = model::padLeftZeros(model::toUpper(text(idNumber)), 3);
    std::string content = text(idContent);
    if (!model::isHexText(number)) {
        host().message({hexMessage, "", ui::Icon::None, ui::Buttons::Ok}, this);
        return;
    }
    const int n = model::hexToInt(number);
    // The order matters. Because of short-circuiting, boardRegisterMissing and its message run
    // only for numbers inside a block. For example, 0x150 without a board shows the message and
    // then register 0x018, while a number in neither block falls back with no message.
    if (outsideBlocks(n) || boardRegisterMissing(n))
        showDefaultRegister(number, content);
    else
        content = image_.reg(n);
    setText(idNumber, number);
    setText(idContent, content);
}

void EinzelnesRegister::write()
{
    // Unlike in read(), the number isn't zero-padded here, so the edit keeps it as typed unless it
    // is refused.
    std::string number = model::toUpper(text(idNumber));
    std::string content = model::toUpper(text(idContent));
    if (!model::isHexText(number) || !model::isHexText(content)) {
        host().message({hexMessage, "", ui::Icon::None, ui::Buttons::Ok}, this);
        return;
    }
    // A single digit is the high one: "F" is written as "F0".
    content = model::padRightZeros(content, 2);
    const int n = model::hexToInt(number);
    if (outsideBlocks(n) || boardRegisterMissing(n)) {
        showDefaultRegister(number, content);
    } else {
        image_.setReg(n, content);
        // The changed flag is the only mark that the image was edited; read() never sets it.
        image_.changed = true;
    }
    setText(idNumber, number);
    setText(idContent, content);
}

} // namespace editors
