#pragma once
// What the scenario driver does differently on each platform
// (posix_platform.cpp, windows_platform.cpp).

#include <string>

namespace scenario {

// Whether the platform has named pipes in folders (Windows keeps its pipes in
// \\.\pipe\, so no file chooser can hand one to the program).
bool hasNamedPipesInFolders();

// A named pipe in a folder, for the cases that open one as a file; false when
// it could not be made.
bool makeNamedPipe(const std::string& path);

// The port where a case's console is attached, as the port list shows it
// ("ttyS0", "COM1"): the word $PORT in a scenario file.
const char* consolePortName();

// A port that is never there, as a user would type it: the word $NOPORT.
const char* missingPortName();

} // namespace scenario
