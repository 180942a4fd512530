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

// Whether stderr is a terminal that shows progress, rather than a file or a pipe.
bool stderrIsTerminal();

} // namespace cli
