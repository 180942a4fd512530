#pragma once
// A Zarvo BOS 4a/8a console as seen through its serial protocol: an EEPROM
// image and the answers to every command the tool sends. zarvo-sim puts it on a
// pseudo-terminal; FakeLine puts it in-process for the tests.

#include "model/variant.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace model {
class Register;
}

namespace simulator {

class ConsoleModel {
public:
    struct Options {
        bool model8a = true;
        bool board = false; // switching-matrix board (model 8a only)
        bool fms = false;
        std::string firmware = "V3.07 12.03.2004";
    };

    explicit ConsoleModel(Options options);

    const Options& options() const { return options_; }
    const model::Variant& variant() const { return model::variantOf(options_.model8a); }
    bool exists(int number) const;
    std::uint8_t reg(int number) const { return eeprom_.at(number); }
    // Sets a cell as the test or the configuration file wants it, stuck or not.
    void setReg(int number, std::uint8_t value) { eeprom_.at(number) = value; }

    // A worn EEPROM cell: the console takes and answers "Pnnn vv" as usual, but
    // the cell keeps the value it holds, through a factory reset too.
    void setStuck(int number) { stuck_.set(static_cast<size_t>(number)); }
    bool isStuck(int number) const
    {
        return number >= 0 && number < static_cast<int>(stuck_.size()) && stuck_.test(static_cast<size_t>(number));
    }

    // The programming commands (every command starting with "P", taken or not)
    // received since the start or the last reset, so tests can tell what a send wrote.
    long programmingCommands() const { return programmingCommands_; }
    void resetProgrammingCommands() { programmingCommands_ = 0; }

    // Takes received bytes (commands may arrive in pieces) and returns the answer bytes.
    std::string receive(std::string_view bytes);
    // One complete command without its "\r".
    std::string answer(const std::string& command);

    // The text the console answers "$K7" with; the version text is cut from it.
    std::string banner() const;
    void factoryReset();
    static std::uint8_t factoryValue(int number);

    // Configuration file form: the image with the console's options as its flags.
    void storeTo(model::Register& image) const;
    void loadFrom(const model::Register& image);

    // Called with every complete command (for tracing).
    std::function<void(const std::string&)> onCommand;
    // Set by every change of the EEPROM; the owner clears it after saving.
    bool dirty = false;

private:
    Options options_;
    std::array<std::uint8_t, 0x300> eeprom_{};
    std::bitset<0x300> stuck_;
    long programmingCommands_ = 0;
    std::string pending_;
    bool inTransfer_ = false;
};

} // namespace simulator
