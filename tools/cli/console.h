#pragma once
// The terminal zarvo-cli runs in, as far as it differs between platforms:
// posix_console.cpp, windows_console.cpp.

#include <string>
#include <vector>

namespace cli {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Lets German umlauts reach the terminal as they are.
void prepareConsole();

// Whether stderr is a terminal that shows progress (and understands the
// escape sequences that redraw it), rather than a file or a pipe.
bool stderrIsTerminal();

// Catches Ctrl-C (SIGINT), SIGTERM and SIGHUP; on Windows Ctrl+C, Ctrl+Break
// and the console window being closed. The first asks the transfer to stop
// (interruption() tells); a second ends the program at once.
void catchInterruptions();

// 0 while nothing interrupted the program, else the exit code it asks for:
// 130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP (a closed console window).
int interruption();

} // namespace cli
