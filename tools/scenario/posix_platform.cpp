/*
 * POSIX answers for the scenario driver: named pipes in folders exist and are made with mkfifo.
 */
#include "platform.h"

#include <sys/stat.h>

namespace scenario {

bool hasNamedPipesInFolders()
{
    return true;
}

bool makeNamedPipe(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

const char* consolePortName()
{
    return "ttyS0";
}

const char* missingPortName()
{
    return "/dev/ttyUSB7";
}

} // namespace scenario
