/*
 * Supplies the main window's device services for a scripted case, as lambdas that read the bench's
 * members each time they are called. Until attach creates a console model, the port list is empty
 * and each line made is a NoLine that never opens. After attach, the list holds the console port,
 * and each line is a ConsoleLine over that model and the shared virtual clock. A transfer handed
 * over after holdNextTransfer is stored instead of run, and releaseTransfer later runs it on the
 * caller's thread.
 */
#include "device_bench.h"

#include "platform.h"
#include "temp_folder.h"

#include "link/ports.h"
#include "simulator/fake_line.h"

#include <utility>

namespace scenario {

namespace {

// A port with nothing behind it: it never opens.
class NoLine : public consolelink::SerialLine {
public:
    consolelink::OpenFailure open(const std::string&) override { return {consolelink::OpenFailure::NotFound, {}}; }
    bool isOpen() const override { return false; }
    void write(const std::string&) override {}
    std::optional<std::uint8_t> readByte(std::chrono::milliseconds) override { return std::nullopt; }
    void close() override {}
};

// The console answers only at its own port.
class ConsoleLine : public simulator::FakeLine {
public:
    using FakeLine::FakeLine;
    consolelink::OpenFailure open(const std::string& devicePath) override
    {
        if (devicePath != DeviceBench::consolePort())
            return {consolelink::OpenFailure::NotFound, {}};
        return FakeLine::open(devicePath);
    }
};

} // namespace

DeviceBench::DeviceBench()
    : ownHistory_(makeTempFolder("zarvo-verlauf-")), historyFolder_((ownHistory_ / "verlauf").string())
{}

// Removes the bench's own temporary folder; errors are ignored so destruction never throws, even
// if the script pointed the history elsewhere.
DeviceBench::~DeviceBench()
{
    std::error_code ignored;
    std::filesystem::remove_all(ownHistory_, ignored);
}

std::string DeviceBench::consolePort()
{
    return consolelink::typedPortPath(consolePortName());
}

app::DeviceServices DeviceBench::services()
{
    app::DeviceServices s;
    // Every lambda captures this, so the services must not be used after the bench is gone.
    s.listPorts = [this] { return ports_; };
    s.makeLine = [this](const std::string&) -> std::unique_ptr<consolelink::SerialLine> {
        if (!console_)
            return std::make_unique<NoLine>();
        return std::make_unique<ConsoleLine>(*console_, *clock_);
    };
    s.clock = clock_;
    s.runTransfer = [this](std::function<void()> task) {
        // std::exchange clears the flag as it reads it, so each holdNextTransfer holds exactly one
        // transfer and later ones run at once.
        if (std::exchange(holdNext_, false))
            held_ = std::move(task);
        else
            task();
    };
    s.historyFolder = historyFolder_;
    // Once a history time is set, every call returns that fixed time instead of the wall clock.
    s.now = [this] { return historyTime_.value_or(std::chrono::system_clock::now()); };
    return s;
}

void DeviceBench::releaseTransfer()
{
    // The slot is emptied before the task runs, so holdsTransfer reads false during and after the
    // run.
    std::function<void()> task = std::exchange(held_, nullptr);
    if (task)
        task();
}

void DeviceBench::attach(const simulator::ConsoleModel::Options& options)
{
    console_ = std::make_unique<simulator::ConsoleModel>(options);
    ports_ = {consolePort()};
}

} // namespace scenario
