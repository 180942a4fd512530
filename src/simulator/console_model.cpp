/*
 * Simulates the console's EEPROM of 0x300 cells and its line protocol. receive() gathers bytes
 * into commands, and answer() acts on each one once "$K7" has opened a transfer. Reads and writes
 * reach only the registers that exists() finds in the blocks for the current board and FMS
 * options. Factory values are zero except for a short table, and the board's range is restored
 * only on request. storeTo() and loadFrom() move the cells to and from a model::Register as
 * hexadecimal text.
 */
#include "simulator/console_model.h"

#include "model/codecs.h"
#include "model/register.h"

namespace simulator {

namespace {

// The few registers whose factory value is not zero.
struct FactoryValue {
    int number;
    std::uint8_t value;
};
constexpr FactoryValue factoryValues[] = {
    {0x018, 0x0F}, {0x019, 0x0F}, {0x024, 0x01}, {0x025, 0x08}, {0x026, 0x01}, {0x02B, 0xFF},
    {0x02C, 0xFF}, {0x047, 0x01}, {0x04C, 0x03}, {0x053, 0x0A}, {0x090, 0xFF}, {0x100, 0x10},
    {0x101, 0x05}, {0x17F, 0x00}, {0x200, 0x55}, {0x201, 0xAA},
};

// "P17F FF" asks for the switching-matrix registers to go back with the next
// factory reset; the console takes it with or without the board.
constexpr int boardResetRequest = 0x17F;

// Builds the value digit by digit; empty text is refused, and so is any character other than '0'
// for which hexDigitValue() gives 0. No length limit is applied.
bool parseHex(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    value = 0;
    for (char c : text) {
        int digit = model::hexDigitValue(c);
        if (digit == 0 && c != '0')
            return false;
        value = value * 16 + digit;
    }
    return true;
}

} // namespace

ConsoleModel::ConsoleModel(Options options) : options_(std::move(options))
{
    // This must happen before the cells are filled, because exists() depends on options_.board.
    if (!variant().canHaveBoard)
        options_.board = false;
    for (int n = 0; n < 0x300; ++n)
        if (exists(n))
            eeprom_[n] = factoryValue(n);
}

bool ConsoleModel::exists(int number) const
{
    for (model::Block block : model::blocksFor(options_.board, options_.fms))
        if (block.contains(number))
            return true;
    return false;
}

std::uint8_t ConsoleModel::factoryValue(int number)
{
    for (const FactoryValue& f : factoryValues)
        if (f.number == number)
            return f.value;
    return 0;
}

void ConsoleModel::factoryReset()
{
    // The board's registers go back only when "P17F FF" asked for it (completed
    // by a power cycle in the real console).
    bool withBoard = eeprom_[boardResetRequest] == 0xFF;
    // Cells 0x100 to 0x1FF are restored only when the request was made; stuck cells are skipped,
    // so they keep what they hold.
    for (int n = 0; n < 0x300; ++n)
        if ((n < 0x100 || n >= 0x200 || withBoard) && exists(n) && !isStuck(n))
            eeprom_[n] = factoryValue(n);
    // The request cell is cleared even when no block holds it, since answer() lets "P17F FF" write
    // it without the board. withBoard was read before the loop, which may already have reset the
    // cell.
    if (withBoard && !isStuck(boardResetRequest))
        eeprom_[boardResetRequest] = factoryValue(boardResetRequest);
    // Set even when no cell changed.
    dirty = true;
}

std::string ConsoleModel::banner() const
{
    return "\r\nZarvo BOS KRTX" + std::string(variant().name) + " " + options_.firmware + ", (C) Zarvo Funktechnik\r\n";
}

std::string ConsoleModel::receive(std::string_view bytes)
{
    std::string out;
    // A command ends at '\r' and '\n' is dropped. Once 200 characters are pending, further ones
    // are lost. The answers to all commands completed in this call are joined.
    for (char c : bytes) {
        if (c == '\r') {
            std::string command;
            // The swap leaves pending_ empty for the next command.
            command.swap(pending_);
            if (onCommand)
                onCommand(command);
            out += answer(command);
        } else if (c != '\n' && pending_.size() < 200) {
            pending_ += c;
        }
    }
    return out;
}

std::string ConsoleModel::answer(const std::string& command)
{
    // Counted before anything else, so a command is counted outside a transfer too, and when it is
    // refused.
    if (!command.empty() && command[0] == 'P')
        ++programmingCommands_;
    if (command == "$K7") {
        inTransfer_ = true;
        return banner();
    }
    // Before "$K7", every command is ignored without an answer.
    if (!inTransfer_)
        return {};
    if (command == "X") {
        inTransfer_ = false;
        return {};
    }
    if (command == "F")
        return options_.fms ? "!\r\n#" : "?\r\n";
    if (command == "H08778387698") {
        factoryReset();
        return {};
    }
    int number = 0, value = 0;
    // For example, "R018" reads cell 0x018 and answers ">018: ", then regText() of the value and
    // "\r\n"; the address is echoed as it was typed.
    if (command.size() == 4 && command[0] == 'R' && parseHex(command.substr(1), number)) {
        if (!exists(number))
            return "?\r\n";
        // ">", address, two filler characters, the value, line end.
        return ">" + command.substr(1) + ": " + model::regText(eeprom_[number]) + "\r\n";
    }
    // "Pnnn vv", for example "P024 05"; the console acknowledges nothing, whether the value was
    // taken or not.
    if (command.size() == 7 && command[0] == 'P' && command[4] == ' ' && parseHex(command.substr(1, 3), number)
        && parseHex(command.substr(5), value)) {
        // A write to a missing register other than the request cell, or to a stuck one, is dropped
        // silently and leaves dirty unchanged.
        if ((exists(number) || number == boardResetRequest) && !isStuck(number)) {
            eeprom_[number] = static_cast<std::uint8_t>(value);
            dirty = true;
        }
        return {};
    }
    return "?\r\n";
}

void ConsoleModel::storeTo(model::Register& image) const
{
    // Only existing cells are written, so the others stay as reset() leaves them.
    image.reset();
    image.model8a = options_.model8a;
    image.board = options_.board;
    image.fms = options_.fms;
    for (int n = 0; n < 0x300; ++n)
        if (exists(n))
            image.setReg(n, model::regText(eeprom_[n]));
}

void ConsoleModel::loadFrom(const model::Register& image)
{
    for (int n = 0; n < 0x300; ++n) {
        int value = 0;
        // A cell whose text does not read as hexadecimal keeps its value; loading never sets
        // dirty.
        if (exists(n) && parseHex(model::toUpper(image.reg(n)), value))
            eeprom_[n] = static_cast<std::uint8_t>(value);
    }
}

} // namespace simulator
