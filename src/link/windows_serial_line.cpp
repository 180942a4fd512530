// The line on the Win32 serial calls: "\\.\COMn" opened exclusively, 19200
// baud 8N1 without flow control, one write per command, one-byte reads with
// the time-out the protocol asks for.

#include "link/serial_line.h"
#include "link/windows_text.h"

#include <windows.h>

namespace consolelink {

namespace {

class WindowsSerialLine : public SerialLine {
public:
    OpenFailure open(const std::string& devicePath) override
    {
        if (isOpen())
            return {};
        if (devicePath.empty()) // no port chosen
            return {OpenFailure::Unknown, {}};
        handle_ = CreateFileW(toWide(devicePath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE)
            return {reason(devicePath, GetLastError()), {}};
        DCB mode{};
        mode.DCBlength = sizeof mode;
        char modeText[] = "19200,n,8,1";
        bool configured = BuildCommDCBA(modeText, &mode);
        mode.fInX = FALSE;
        mode.fOutX = FALSE;
        configured = configured && setTimeouts(std::chrono::milliseconds(100)) && SetCommState(handle_, &mode);
        if (!configured) {
            // A file or another device opens, but takes no line settings.
            close();
            return {OpenFailure::NotSerial, {}};
        }
        PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR); // nothing from before this transfer
        return {};
    }

    bool isOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }

    void write(const std::string& command) override
    {
        if (!isOpen() || command.size() > maxCommandLength)
            return;
        DWORD written = 0;
        if (!WriteFile(handle_, command.data(), static_cast<DWORD>(command.size()), &written, nullptr)
            || written != command.size())
            throw LinkError(LinkError::Write, command);
    }

    std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout) override
    {
        if (!isOpen() || (timeout != timeout_ && !setTimeouts(timeout)))
            throw LinkError(LinkError::Read, {});
        std::uint8_t byte = 0;
        DWORD got = 0;
        if (!ReadFile(handle_, &byte, 1, &got, nullptr))
            throw LinkError(LinkError::Read, {});
        if (got == 0)
            return std::nullopt;
        return byte;
    }

    void close() override
    {
        if (isOpen())
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        timeout_ = std::chrono::milliseconds(-1);
    }

    ~WindowsSerialLine() override { close(); }

private:
    // A one-byte read returns after `timeout` at the latest; a command of up
    // to 100 bytes takes some 52 ms at 19200 baud, so a second is plenty.
    bool setTimeouts(std::chrono::milliseconds timeout)
    {
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = 1000;
        timeouts.ReadTotalTimeoutMultiplier = 0;
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeout.count() > 0 ? timeout.count() : 1);
        timeouts.WriteTotalTimeoutMultiplier = 0;
        timeouts.WriteTotalTimeoutConstant = 1000;
        if (!SetCommTimeouts(handle_, &timeouts))
            return false;
        timeout_ = timeout;
        return true;
    }

    static OpenFailure::Reason reason(const std::string& path, DWORD error)
    {
        // A folder refuses to open with "access denied", as a port in use does.
        if (GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES && path.rfind("\\\\.\\", 0) != 0)
            return OpenFailure::NotSerial;
        switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_NAME:
            return OpenFailure::NotFound;
        case ERROR_SHARING_VIOLATION:
            return OpenFailure::InUse;
        case ERROR_ACCESS_DENIED:
            return OpenFailure::AccessDenied;
        default:
            return OpenFailure::Unknown;
        }
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    std::chrono::milliseconds timeout_{-1};
};

} // namespace

std::unique_ptr<SerialLine> makeSerialPortLine()
{
    return std::make_unique<WindowsSerialLine>();
}

} // namespace consolelink
