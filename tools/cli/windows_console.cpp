// A Windows console speaks its own code page and hands the program its
// arguments in the system's; both are taken as UTF-8 here.

#include "console.h"
#include "link/windows_text.h"

#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <io.h>

namespace cli {

namespace {

std::atomic<int> interruptedWith{0};
bool escapesUnderstood = false;

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI onControlEvent(DWORD event)
{
    const bool hangUp = event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    const int code = hangUp ? 129 : 130; // Ctrl+C and Ctrl+Break alike
    int none = 0;
    if (!interruptedWith.compare_exchange_strong(none, code))
        ExitProcess(static_cast<UINT>(code));
    // Windows ends the program once this returns from a closed window: the
    // transfer gets the few seconds it allows to send its closing command.
    if (hangUp)
        Sleep(5000);
    return TRUE;
}

} // namespace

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
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    escapesUnderstood = GetConsoleMode(err, &mode) && SetConsoleMode(err, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

bool stderrIsTerminal()
{
    return _isatty(_fileno(stderr)) != 0 && escapesUnderstood;
}

void catchInterruptions()
{
    SetConsoleCtrlHandler(onControlEvent, TRUE);
}

int interruption()
{
    return interruptedWith.load();
}

} // namespace cli
