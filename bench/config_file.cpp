// bench-config-file: opening and saving a full configuration file (switching-matrix
// board and FMS option: 577 lines) through the program's own file routines.
// Usage: bench-config-file [RUNS]

#include "model/config_file.h"
#include "model/register.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Takes the values by copy, so sorting leaves the caller's vector in its order. With an odd count
// it returns the middle value, {3, 1, 2} gives 2; with an even count it returns the mean of the
// two middle values, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times one call of fn on the steady clock, which wall-clock adjustments do not move, and returns
// it in milliseconds.
template <class Fn>
double millis(Fn fn)
{
    Clock::time_point start = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int countLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The file is opened in binary, so each stored line feed is counted once, whatever the line
    // endings are.
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

} // namespace

int main(int argc, char** argv)
{
    // A non-numeric argument makes atoi give 0, which is raised to 1; without an argument there
    // are 21 runs.
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    bool failed = false;

    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent runs from sharing one file.
    fs::path folder = fs::temp_directory_path() / ("zarvo-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string path = (folder / "bench.rkx4a8a").string();

    model::Register image;
    image.board = true;
    image.fms = true;
    // Each register gets two hexadecimal digits taken from its number, e.g. register 1: (1*7)%16 =
    // 7 and (1*13+5)%16 = 2 give "72".
    for (int n = 0; n < model::registerCount; ++n) {
        static const char digits[] = "0123456789ABCDEF";
        image.setReg(n, std::string{digits[(n * 7) % 16], digits[(n * 13 + 5) % 16]});
    }

    std::vector<double> saves, opens;
    // Each run saves and then opens the same file; the loop stops after the first run that fails.
    for (int i = 0; i < runs && !failed; ++i) {
        saves.push_back(millis([&] { failed |= !model::writeConfigFile(image, path).value; }));
        model::Register loaded;
        opens.push_back(millis([&] { failed |= !model::readConfigFile(loaded, path).value; }));
        // Register 0x2FF is compared as a sample of the data coming back unchanged.
        failed |= loaded.reg(0x2FF) != image.reg(0x2FF);
    }
    // Counted before the folder is removed, from the file the last save wrote.
    int lines = countLines(path);
    fs::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "bench-config-file: the file routines failed\n");
        return 1;
    }
    std::printf("configuration file (%d lines), median of %d runs:\n", lines, runs);
    std::printf("  open  %8.3f ms\n", median(opens));
    std::printf("  save  %8.3f ms\n", median(saves));
    return 0;
}
