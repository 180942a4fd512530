// A Windows console speaks its own code page and hands the program its
// arguments in the system's; both are taken as UTF-8 here.

#include "console.h"
#include "link/windows_text.h"

#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <cstdio>
#include <io.h>

namespace cli {

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return {argv + 1, argv + argc};
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(consolelink::fromWide(wide[i]));
    LocalFree(wide);
    return args;
}

void prepareConsole()
{
    SetConsoleOutputCP(CP_UTF8);
}

bool stderrIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0;
}

} // namespace cli
