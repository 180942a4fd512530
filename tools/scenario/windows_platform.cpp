/*
 * Gives the Windows answers to the platform questions: there are no named pipes in folders, so
 * making one always fails, and the console port and the port that is never present have fixed
 * names.
 */
#include "platform.h"

namespace scenario {

bool hasNamedPipesInFolders()
{
    return false;
}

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
