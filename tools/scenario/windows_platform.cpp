#include "platform.h"

namespace scenario {

// Windows keeps its named pipes in \\.\pipe\, never in a folder, so a file
// chooser can never hand one to the program.
bool makeNamedPipe(const std::string&)
{
    return false;
}

const char* consolePortName()
{
    return "COM1";
}

const char* missingPortName()
{
    return "COM47";
}

} // namespace scenario
