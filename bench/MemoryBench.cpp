// Memory of a long session, in the headless runner: resident memory (now and at its peak) and the
// picture cache after one visit of one area of the app, and after ten rounds of every area. Run
// each case in a process of its own, or the cases before it count in its resident memory:
//   velmora_bench --benchmark_filter='BM_MemoryAfterVisits/area:3/'
#include "engine/render/TextureCache.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Tour.h"

#include <benchmark/benchmark.h>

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
        visit(runner, host::shellAndMenuStops);
        if (area < kAreaCount) {
            visit(runner, kAreas[area]);
        } else {
            for (int round = 0; round < 10; ++round)
                for (host::TourGroup a : kAreas)
                    visit(runner, a);
        }
        runner.frames(2);
        const engine::TextureCache& cache = engine::TextureCache::instance();
        state.counters["rss_MiB"] = statusMiB("VmRSS");
        state.counters["peak_MiB"] = statusMiB("VmHWM");
        state.counters["cache_MiB"] = static_cast<double>(cache.bytes()) / (1024.0 * 1024.0);
        state.counters["pictures"] = static_cast<double>(cache.size());
    }
}
BENCHMARK(BM_MemoryAfterVisits)->DenseRange(0, kAreaCount)->ArgName("area")->Iterations(1)->Unit(benchmark::kSecond);
