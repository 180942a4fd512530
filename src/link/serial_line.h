#pragma once
// The serial line to the console as the protocol sees it: open, write one
// command, read one byte with a time-out, close. QSerialPort implements it for
// real and pseudo-terminal ports on Linux (posix_serial_line.cpp), the Win32
// serial calls on Windows (windows_serial_line.cpp), a TCP connection to a
// serial device server on both (network_line.cpp), FakeLine for the tests.

#include "link/failure.h"
#include "link/line_timing.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The link to the console. (Not plain "link": POSIX declares a function of that
// name in the global namespace.)
namespace consolelink {

// Why a port could not be opened, as far as the platform tells.
struct OpenFailure {
    enum Reason {
        None,
        Unknown,
        NoPermission,
        InUse,
        NotFound,
        NotSerial,
        AccessDenied,
        // A port behind a serial device server:
        BadAddress,      // no well-formed network port name
        HostUnknown,     // the name does not resolve
        Refused,         // nothing takes connections on that port
        NoAnswer,        // no connection within the time allowed
        Unreachable,     // no route to the server
        ServerClosed,    // the server ended the connection while it was being set up
        SettingsRefused, // the server answered a serial setting with another value
    };
    Reason reason = None;
    // NoPermission: the owner group of the device; a network port: the
    // server ("host:4001"), or the setting the server refused.
    std::string detail;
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
    // The protocol's time-outs on this line, once it is open.
    virtual LineTiming timing() const { return {}; }
    // What the opening has to tell that does not keep the line from working
    // (a device server that did not confirm a setting); German, one text each.
    virtual std::vector<std::string> warnings() const { return {}; }
};

inline constexpr std::size_t maxCommandLength = 100;

// The platform's serial line. Create it in the thread that talks through it.
std::unique_ptr<SerialLine> makeSerialPortLine();

// The line for a port name: a network line for "rfc2217://" and "tcp://"
// names (network_port.h), the platform's serial line for any other.
std::unique_ptr<SerialLine> makeLine(const std::string& port);

} // namespace consolelink
