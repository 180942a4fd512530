#pragma once
// The serial line to the console as the protocol sees it: open, write one
// command, read one byte with a time-out, close. QSerialPort implements it for
// real and pseudo-terminal ports on Linux (posix_serial_line.cpp), the Win32
// serial calls on Windows (windows_serial_line.cpp), FakeLine for the tests.

#include "link/failure.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// The link to the console. (Not plain "link": POSIX declares a function of that
// name in the global namespace.)
namespace consolelink {

// Why a port could not be opened, as far as the platform tells.
struct OpenFailure {
    enum Reason { None, Unknown, NoPermission, InUse, NotFound, NotSerial, AccessDenied };
    Reason reason = None;
    std::string group; // owner group of the device (NoPermission)
    explicit operator bool() const { return reason != None; }
};

// A write or read of the line failed (adapter unplugged, device gone).
// command: the command that was being written, or the last one written before the read.
class LinkError : public std::runtime_error {
public:
    enum Kind { Write, Read };
    LinkError(Kind kind, std::string command);
    Kind kind() const { return kind_; }
    const std::string& command() const { return command_; }
    LinkFailure failure() const;

private:
    Kind kind_;
    std::string command_;
};

class SerialLine {
public:
    virtual ~SerialLine() = default;
    // 19200 baud, 8N1, no flow control, exclusive. Opening an open line does nothing.
    virtual OpenFailure open(const std::string& devicePath) = 0;
    virtual bool isOpen() const = 0;
    // One write of the whole command; a command over 100 characters is not written at all.
    virtual void write(const std::string& command) = 0;
    // One byte, or nothing when none arrived within the time-out.
    virtual std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout) = 0;
    virtual void close() = 0;
};

inline constexpr std::size_t maxCommandLength = 100;

// The platform's serial line. Create it in the thread that talks through it.
std::unique_ptr<SerialLine> makeSerialPortLine();

} // namespace consolelink
