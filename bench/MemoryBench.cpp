// Memory of a long session, in the headless runner: resident memory (now and at its peak) and the
// picture cache after one visit of one area of the app, and after ten rounds of every area; with
// the longest frame step on the way (a screen change decoding its pictures), in the first round
// and in the rounds after it, when pictures freed past the cache's budget are decoded again. Run
// each case in a process of its own, or the cases before it count in its resident memory:
//   velmora_bench --benchmark_filter='BM_MemoryAfterVisits/area:3/'
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Tour.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace {

/// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB; 0 where there is none.
double statusMiB(const std::string& key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

const host::TourGroup kAreas[] = {host::navkarStops, host::emblemStops, host::worshipStops, host::lessonStops,
                                  host::colouringStops};
constexpr int kAreaCount = static_cast<int>(std::size(kAreas));

void visit(host::HeadlessRunner& runner, host::TourGroup area)
{
    for (const host::TourStop& stop : area())
        stop.reach(runner);
}

} // namespace

// area 0..4: the menus, then one visit of that area (Navkar, emblems, worship, lessons, colouring);
// area 5: the menus, then every area ten times over.
static void BM_MemoryAfterVisits(benchmark::State& state)
{
    const int area = static_cast<int>(state.range(0));
    for (auto _ : state) {
        host::RunnerOptions options;
        options.assetDir = host::defaultAssetDir("velmora_bench");
        options.seed = 1;
        host::HeadlessRunner runner(options);
        // The time between two frames' ends: the frame step, and the little the road does between.
        double worst = 0;
        auto last = std::chrono::steady_clock::now();
        engine::Director::instance().setFrameObserver([&] {
            const auto now = std::chrono::steady_clock::now();
            worst = std::max(worst, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
        visit(runner, host::shellAndMenuStops);
        double worstLater = 0;
        if (area < kAreaCount) {
            visit(runner, kAreas[area]);
        } else {
            for (int round = 0; round < 10; ++round) {
                if (round == 1) {
                    state.counters["worst_first_round_ms"] = worst;
                    worst = 0;
                }
                for (host::TourGroup a : kAreas)
                    visit(runner, a);
            }
            worstLater = worst;
        }
        runner.frames(2);
        engine::Director::instance().setFrameObserver(nullptr);
        if (area < kAreaCount)
            state.counters["worst_ms"] = worst;
        else
            state.counters["worst_later_rounds_ms"] = worstLater;
        const engine::TextureCache& cache = engine::TextureCache::instance();
        state.counters["rss_MiB"] = statusMiB("VmRSS");
        state.counters["peak_MiB"] = statusMiB("VmHWM");
        state.counters["cache_MiB"] = static_cast<double>(cache.bytes()) / (1024.0 * 1024.0);
        state.counters["pictures"] = static_cast<double>(cache.size());
    }
}
BENCHMARK(BM_MemoryAfterVisits)->DenseRange(0, kAreaCount)->ArgName("area")->Iterations(1)->Unit(benchmark::kSecond);
