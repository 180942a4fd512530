/*
 * Makes a FIFO with mkfifo that only its owner can read and write.
 */
#include "pipe.h"

#include <sys/stat.h>

bool makeNamedPipe(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}
