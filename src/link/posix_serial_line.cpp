// The line on a QSerialPort. The port object is created by the first open, so
// it belongs to the thread that opens and then talks through it.

#include "link/serial_line.h"

#include <QFileInfo>
#include <QSerialPort>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace consolelink {

namespace {

class SerialPortLine : public SerialLine {
public:
    OpenFailure open(const std::string& devicePath) override
    {
        if (port_ && port_->isOpen())
            return {};
        if (devicePath.empty()) // no port chosen
            return {OpenFailure::Unknown, {}};
        port_ = std::make_unique<QSerialPort>();
        QString path = QString::fromStdString(devicePath);
        port_->setPortName(path);
        if (!port_->open(QIODevice::ReadWrite))
            return failure(path, port_->error());
        bool configured = port_->setBaudRate(QSerialPort::Baud19200) && port_->setDataBits(QSerialPort::Data8)
                          && port_->setParity(QSerialPort::NoParity) && port_->setStopBits(QSerialPort::OneStop)
                          && port_->setFlowControl(QSerialPort::NoFlowControl);
        if (!configured) {
            port_->close();
            return {notSerial(devicePath) ? OpenFailure::NotSerial : OpenFailure::Unknown, {}};
        }
        port_->clear(); // nothing from before this transfer
        return {};
    }

    bool isOpen() const override { return port_ && port_->isOpen(); }

    void write(const std::string& command) override
    {
        if (!isOpen() || command.size() > maxCommandLength)
            return;
        qint64 written = port_->write(command.data(), static_cast<qint64>(command.size()));
        // Commands are short; a second is plenty even at 19200 baud.
        if (written != static_cast<qint64>(command.size()) || !flushed())
            throw LinkError(LinkError::Write, command);
    }

    std::optional<std::uint8_t> readByte(std::chrono::milliseconds timeout) override
    {
        if (!isOpen())
            throw LinkError(LinkError::Read, {});
        if (port_->bytesAvailable() == 0) {
            if (!port_->waitForReadyRead(static_cast<int>(timeout.count()))) {
                if (port_->error() == QSerialPort::TimeoutError || port_->error() == QSerialPort::NoError) {
                    port_->clearError();
                    return std::nullopt;
                }
                throw LinkError(LinkError::Read, {});
            }
        }
        char c = 0;
        if (port_->read(&c, 1) != 1)
            throw LinkError(LinkError::Read, {});
        return static_cast<std::uint8_t>(c);
    }

    void close() override
    {
        if (port_ && port_->isOpen())
            port_->close();
        port_.reset();
    }

    ~SerialPortLine() override { close(); }

private:
    bool flushed()
    {
        while (port_->bytesToWrite() > 0)
            if (!port_->waitForBytesWritten(1000))
                return false;
        return port_->error() == QSerialPort::NoError;
    }

    // A path that exists but is a file, a folder, a pipe or a device that is no
    // terminal (/dev/null): no serial line at all, whatever Qt reports.
    static bool notSerial(const std::string& path)
    {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return false;
        if (!S_ISCHR(st.st_mode))
            return true;
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            return false; // no rights or busy: that has its own reason
        const bool terminal = ::isatty(fd) != 0;
        ::close(fd);
        return !terminal;
    }

    static OpenFailure failure(const QString& path, QSerialPort::SerialPortError error)
    {
        QFileInfo info(path);
        if (notSerial(path.toStdString()))
            return {OpenFailure::NotSerial, {}};
        switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return {OpenFailure::NotFound, {}};
        case QSerialPort::PermissionError:
            // Qt says "permission" both for a port held by another program and for
            // a missing group membership; the file's access bits tell them apart.
            if (info.exists() && !(info.isReadable() && info.isWritable()))
                return {OpenFailure::NoPermission, info.group().toStdString()};
            return {OpenFailure::InUse, {}};
        default:
            if (!info.exists())
                return {OpenFailure::NotFound, {}};
            return {OpenFailure::Unknown, {}};
        }
    }

    std::unique_ptr<QSerialPort> port_;
};

} // namespace

std::unique_ptr<SerialLine> makeSerialPortLine()
{
    return std::make_unique<SerialPortLine>();
}

} // namespace consolelink
