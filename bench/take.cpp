// bench-take [RUNS]: taking features from one configuration into another,
// medians in microseconds:
//  - every feature between two full images (8a, board, FMS), the model
//    function alone (goal: under 1 ms);
//  - "Einstellungen übernehmen": the window built (a row per feature, each
//    compared), and one check box clicked (the preview decoded anew).

#include "app/take_window.h"
#include "editors/features.h"
#include "model/register.h"
#include "model/take_features.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

model::Register randomImage(std::mt19937& random)
{
    model::Register image;
    image.model8a = image.board = image.fms = true;
    const char* digits = "0123456789ABCDEF";
    for (int n : model::registerNumbers(true, true))
        image.setReg(n, {digits[random() % 16], digits[random() % 16]});
    return image;
}

template <class Fn>
double median(int runs, Fn fn)
{
    std::vector<double> micros;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return micros[micros.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1001;
    std::mt19937 random(1);
    const model::Register source = randomImage(random), target = randomImage(random);
    std::vector<model::Feature> every;
    for (const editors::FeatureEntry& f : editors::features())
        every.push_back(f.feature);
    size_t changed = 0;
    const double take =
        median(runs, [&] { changed += model::takeFeatures(source, target, every).image.reg(0x024).size(); });
    std::printf("take every feature (%zu) between two images, %d runs: median %.1f us (goal: under 1000 us)\n",
                every.size(), runs, take);

    const int windowRuns = std::max(1, runs / 50);
    const double built = median(windowRuns, [&] { app::TakeWindow window(source, "quelle.rkx4a8a", target); });
    app::TakeWindow window(source, "quelle.rkx4a8a", target);
    const double clicked = median(windowRuns, [&] { window.userClick(app::idTakeFirstCheck + 3); });
    std::printf("Einstellungen übernehmen, %d runs: window built %.1f ms, a check box clicked %.1f ms\n", windowRuns,
                built / 1000, clicked / 1000);
    return changed > 0 ? 0 : 1;
}
