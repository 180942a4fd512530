// bench-fms-store [RUNS]: the FMS option editor stores a key (telegram, times,
// signal pattern) whenever another key is chosen. Drives the real editor
// without a display and prints the median, minimum and maximum time of one
// key change (store of the key shown, then load of the next) in microseconds.

#include "editors/fms/fms_option.h"
#include "model/register.h"
#include "script_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2001;
    model::Register image;
    image.model8a = true;
    image.fms = true;
    editors::FMSOption editor(image);
    std::vector<double> micros;
    scenario::ScriptHost host;
    host.setModalLoop([&](ui::Window& window) {
        const char* telegrams[] = {"6823471131", "FFFFFFFFFF", "0123456789", "0000000000"};
        for (int run = 0; run < runs; ++run) {
            window.userText(1113, telegrams[run % 4]);
            const auto start = std::chrono::steady_clock::now();
            window.userSelect(1112, (run + 1) % 4); // stores the key shown, loads the next
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        window.userClick(2);
    });
    host.runModal(editor);
    std::sort(micros.begin(), micros.end());
    std::printf("FMS key change (store with signal pattern, then load), %d runs: median %.1f us, min %.1f us, "
                "max %.1f us\n",
                runs, micros[micros.size() / 2], micros.front(), micros.back());
    return 0;
}
