// zarvo-scenario FILE...: runs scenario files and reports the failing cases.

#include "interpreter.h"

#include <iostream>

int main(int argc, char** argv)
{
    // With no file named, the usage text goes to standard error and the exit code is 2, which
    // keeps it apart from 1 for failed cases.
    if (argc < 2) {
        std::cerr << "usage: zarvo-scenario FILE...\n";
        return 2;
    }
    scenario::Interpreter interpreter(std::cout);
    for (int i = 1; i < argc; ++i)
        interpreter.runFile(argv[i]);
    if (interpreter.skipped() > 0)
        std::cout << interpreter.skipped() << " skipped on this platform" << std::endl;
    std::cout << interpreter.passed() << " passed, " << interpreter.failed() << " failed" << std::endl;
    // Skipped cases do not count against the run: only a failed case makes the exit code 1.
    return interpreter.failed() == 0 ? 0 : 1;
}
