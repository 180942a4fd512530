// Windows keeps its named pipes in \\.\pipe\, never in a folder, so a file
// chooser can never hand one to the program.

#include "pipe.h"

bool makeNamedPipe(const std::string&)
{
    return false;
}
