#pragma once
// A named pipe in a folder, for the cases that open one as a file.

#include <string>

// False when the platform has no such thing or it could not be made.
bool makeNamedPipe(const std::string& path);
