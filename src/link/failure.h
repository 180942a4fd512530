#pragma once
// What went wrong in a transfer, as the link reports it: the kind of fault and
// the command or register concerned. The link shows nothing itself; the main
// window turns a failure into a message box, zarvo-cli into a line on stderr,
// both with the texts of link/texts.h.

#include <string>

namespace consolelink {

struct LinkFailure {
    enum class Kind {
        None,
        NoConsole,       // nothing answered like a Zarvo (a read goes on for the option flags)
        LineWrite,       // a command could not be written: adapter unplugged, device gone
        LineRead,        // the reply to a command could not be read
        ConsoleSilent,   // the console stopped answering in the middle of a block
        UnexpectedReply, // bytes kept coming, but not the replies the protocol expects
        LostReply,       // a register's reply line did not come, not even when asked again
        Stopped,         // the user stopped the transfer (command: the last one written)
    };

    LinkFailure() = default;
    explicit LinkFailure(Kind kind, std::string command = {}, int registerNumber = -1)
        : kind(kind), command(std::move(command)), registerNumber(registerNumber)
    {}

    Kind kind = Kind::None;
    std::string command;     // the command concerned, without its "\r" (line faults, silence, noise)
    int registerNumber = -1; // the register whose reply was lost

    explicit operator bool() const { return kind != Kind::None; }
    bool operator==(const LinkFailure&) const = default;
};

// A failure about a command as it was written: the line end is not part of it.
inline LinkFailure aboutCommand(LinkFailure::Kind kind, std::string command)
{
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n'))
        command.pop_back();
    return LinkFailure(kind, std::move(command));
}

} // namespace consolelink
