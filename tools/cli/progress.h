#pragma once
// Progress of transfers on a terminal: one line per port with the percentage,
// the register in flight and the time left, redrawn on stderr at most ten
// times a second and cleared at the end. Nothing of it when stderr is no
// terminal or with --quiet; stdout never sees it.

#include "link/protocol.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace cli {

class ProgressBoard {
public:
    // shown: stderr is a terminal and --quiet was not given.
    ProgressBoard(bool shown, size_t lines);
    ~ProgressBoard(); // clears the lines
    ProgressBoard(const ProgressBoard&) = delete;
    ProgressBoard& operator=(const ProgressBoard&) = delete;

    // A line's new text; drawn now when `now` or the last drawing is a tenth of a second old.
    void set(size_t line, std::string text, bool now = false);
    // Text for the user on stderr, above the progress lines.
    void say(const std::string& text);

private:
    void draw();
    void erase();

    std::mutex mutex_;
    const bool shown_;
    std::vector<std::string> lines_;
    size_t drawn_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

// One transfer's listener: keeps its progress line up to date, and asks the
// transfer to stop once the program is interrupted (Ctrl-C).
class PortListener : public consolelink::TransferListener {
public:
    enum class Direction { Read, Send };
    // prefix: what the line starts with ("Lesen", "/dev/ttyUSB0  Senden");
    // registers: a send's registers in order, for the time left (a read's
    // registers all take the same time).
    PortListener(ProgressBoard& board, size_t line, std::string prefix, Direction direction,
                 std::vector<int> registers = {});

    // What the link reported while the transfer went on (no console answered),
    // kept instead of said at once: for the table of several ports.
    void keepReports() { keepReports_ = true; }
    const std::vector<std::string>& reports() const { return reports_; }

    void progressRange(int maximum) override;
    void progressStep(int registerNumber) override;
    void progressPosition(int position) override;
    void report(const consolelink::LinkFailure& failure) override;
    bool stopRequested() override;

private:
    std::chrono::milliseconds timeLeft() const;
    void show(bool now);

    ProgressBoard& board_;
    const size_t line_;
    const std::string prefix_;
    const Direction direction_;
    const std::vector<int> registers_;
    int maximum_ = 0;
    int position_ = 0;
    int inFlight_ = -1;
    bool keepReports_ = false;
    std::vector<std::string> reports_;
};

// "noch 14 s", "noch 1:05 min".
std::string timeLeftText(std::chrono::milliseconds left);

// "1:05": whole minutes and seconds, as the time left and the fleet's table give them.
std::string minutesText(long long seconds);

} // namespace cli
