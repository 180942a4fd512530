/*
 * ProgressBoard keeps one text per line and redraws all of them in place on stderr with ANSI
 * escapes. Its mutex serializes set, say and the destructor. say erases the lines, prints its text
 * and draws the lines again below it, so messages scroll above the progress. PortListener turns a
 * transfer's range and step callbacks into a line with the percentage, the register in flight and
 * the time left, written through set on its own line of the board.
 */
#include "progress.h"

#include "console.h"
#include "link/texts.h"
#include "model/codecs.h"

#include <cstdio>

namespace cli {

namespace {

constexpr std::chrono::milliseconds redrawInterval{100};
// A line longer than the terminal would wrap and spoil the redrawing.
constexpr size_t maxColumns = 79;

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx), so the cut falls before the
// first byte of the 80th character and never splits a multi-byte sequence.
std::string clipped(const std::string& text)
{
    size_t columns = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++columns > maxColumns)
            return text.substr(0, i);
    }
    return text;
}

std::string cursorUp(size_t lines)
{
    // Empty for zero, when the cursor already sits on the first line.
    return lines == 0 ? std::string() : "\033[" + std::to_string(lines) + "A";
}

} // namespace

// lines_ starts as `lines` empty texts, and set ignores any line number past them.
ProgressBoard::ProgressBoard(bool shown, size_t lines) : shown_(shown), lines_(lines)
{}

ProgressBoard::~ProgressBoard()
{
    std::lock_guard<std::mutex> lock(mutex_);
    erase();
}

void ProgressBoard::set(size_t line, std::string text, bool now)
{
    // Checked before locking, since shown_ and the number of lines never change after
    // construction.
    if (!shown_ || line >= lines_.size())
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    lines_[line] = std::move(text);
    const auto time = std::chrono::steady_clock::now();
    // A set within 100 ms of the last drawing only stores its text, and a later drawing shows it.
    // Steps 30 ms apart, from 0 ms on, are drawn at 0 and 120 ms.
    if (now || time - lastDrawn_ >= redrawInterval) {
        draw();
        lastDrawn_ = time;
    }
}

void ProgressBoard::say(const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    erase();
    std::fprintf(stderr, "%s\n", text.c_str());
    if (shown_)
        draw();
}

// From the first line's start: each line erased and written anew.
void ProgressBoard::draw()
{
    // The last line is written without a line end, so the cursor stays on it; \r and drawn_-1
    // lines up return to the first line's start. \033[2K then clears each line before its new
    // text.
    std::string out = drawn_ > 0 ? "\r" + cursorUp(drawn_ - 1) : std::string();
    for (size_t i = 0; i < lines_.size(); ++i)
        out += "\033[2K" + clipped(lines_[i]) + (i + 1 < lines_.size() ? "\n" : "");
    std::fputs(out.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = lines_.size();
}

// Leaves the cursor at the start of the first line, with nothing below.
void ProgressBoard::erase()
{
    if (drawn_ == 0)
        return;
    // \033[J clears from the cursor to the end of the screen.
    std::fputs(("\r" + cursorUp(drawn_ - 1) + "\033[J").c_str(), stderr);
    std::fflush(stderr);
    drawn_ = 0;
}

PortListener::PortListener(ProgressBoard& board, size_t line, std::string prefix, Direction direction,
                           std::vector<int> registers)
    : board_(board), line_(line), prefix_(std::move(prefix)), direction_(direction), registers_(std::move(registers))
{
    board_.set(line_, prefix_ + ": Verbindung wird hergestellt ...", true);
}

void PortListener::progressRange(int maximum)
{
    maximum_ = maximum;
    // A range smaller than the steps already counted restarts the count at 0.
    if (position_ > maximum_)
        position_ = 0;
}

void PortListener::progressStep(int registerNumber)
{
    ++position_;
    inFlight_ = registerNumber;
    show(position_ == maximum_); // the last one stays while the console takes its pause
}

void PortListener::progressPosition(int position)
{
    position_ = position;
}

void PortListener::report(const consolelink::LinkFailure& failure)
{
    if (keepReports_)
        reports_.push_back(consolelink::failureText(failure));
    else
        board_.say(consolelink::failureText(failure));
}

bool PortListener::stopRequested()
{
    return interruption() != 0;
}

// What the protocol's pacing leaves: the registers still to come and the
// console's pause after the closing command.
std::chrono::milliseconds PortListener::timeLeft() const
{
    std::chrono::milliseconds left = consolelink::afterTransfer;
    // For a read, every register still to come is paced like the one in flight: with maximum 100
    // and position 40 that is 60 times its pacing, plus afterTransfer. For a send, the sum runs
    // from index position_ on, so registers_ must be in send order.
    if (direction_ == Direction::Read)
        return left + (maximum_ - position_) * consolelink::readPacingOf(inFlight_);
    for (size_t i = static_cast<size_t>(position_); i < registers_.size(); ++i)
        left += consolelink::sendPacingOf(registers_[i]);
    return left;
}

void PortListener::show(bool now)
{
    // Before any range there is no line, and no division by zero.
    if (maximum_ <= 0)
        return;
    // An integer percentage: 37 of 576 gives "6 %".
    std::string text = prefix_ + ": " + std::to_string(position_ * 100 / maximum_) + " %";
    if (inFlight_ >= 0)
        text += "  Register " + model::hexText(inFlight_, 3);
    board_.set(line_, text + "  " + timeLeftText(timeLeft()), now);
}

std::string timeLeftText(std::chrono::milliseconds left)
{
    // Rounds up: 1 ms gives 1 s, and 59001 ms gives 60 s, shown as "noch 1:00 min".
    const long long seconds = (left.count() + 999) / 1000;
    if (seconds < 60)
        return "noch " + std::to_string(seconds) + " s";
    return "noch " + minutesText(seconds) + " min";
}

std::string minutesText(long long seconds)
{
    // The seconds are padded to two digits: 65 gives "1:05".
    const std::string s = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + ":" + (s.size() < 2 ? "0" : "") + s;
}

} // namespace cli
