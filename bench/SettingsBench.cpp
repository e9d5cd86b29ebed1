// Costs of keeping the settings: a flush with nothing changed, a save on the main thread against
// one queued for the save worker, and a runner's dump as the number of settings grows.
#include "engine/data/Settings.h"
#include "host/headless/HeadlessRunner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

using engine::Settings;

namespace {

std::string benchFile(const char* name)
{
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-bench-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void removeBenchFiles() { std::filesystem::remove_all(std::filesystem::path(benchFile("x")).parent_path()); }

/// A store like the app's: a dozen keys.
void fillLikeTheApp(Settings& s)
{
    for (int i = 0; i < 12; ++i)
        s.setFloat("key" + std::to_string(i), static_cast<float>(i) * 0.25f);
}

} // namespace

// What every screen built used to cost: the same values again, then a flush.
static void BM_SettingsFlushNothingChanged(benchmark::State& state)
{
    Settings s;
    s.open(benchFile("unchanged.json"));
    fillLikeTheApp(s);
    s.flush();
    for (auto _ : state) {
        s.setBool("rectads", false);
        benchmark::DoNotOptimize(s.flush());
    }
    removeBenchFiles();
}
BENCHMARK(BM_SettingsFlushNothingChanged)->Unit(benchmark::kMicrosecond);

// One changed value saved at once: write, fsync, rename, fsync of the folder, all on this thread.
static void BM_SettingsFlushOneChange(benchmark::State& state)
{
    Settings s;
    s.open(benchFile("at-once.json"));
    fillLikeTheApp(s);
    bool on = false;
    for (auto _ : state) {
        s.setBool("rectads", on = !on);
        benchmark::DoNotOptimize(s.flush());
    }
    removeBenchFiles();
}
BENCHMARK(BM_SettingsFlushOneChange)->Unit(benchmark::kMicrosecond);

// The same save queued for the worker, as a frame does: only the queueing is this thread's time
// (the worker's write is waited for outside the timing).
static void BM_SettingsFlushInBackgroundOneChange(benchmark::State& state)
{
    Settings s;
    s.open(benchFile("background.json"));
    fillLikeTheApp(s);
    bool on = false;
    for (auto _ : state) {
        s.setBool("rectads", on = !on);
        s.flushInBackground();
        state.PauseTiming();
        s.waitForSaves();
        state.ResumeTiming();
    }
    removeBenchFiles();
}
BENCHMARK(BM_SettingsFlushInBackgroundOneChange)->Unit(benchmark::kMicrosecond);

// A dump with N settings: linear in N (it was quadratic: 100,000 keys took 10 s).
static void BM_DumpSettings(benchmark::State& state)
{
    Settings& s = Settings::instance();
    s.open(benchFile("many.json"));
    for (int i = 0; i < state.range(0); ++i)
        s.setFloat("k" + std::to_string(i), static_cast<float>(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(host::dumpText(host::dumpSceneState()));
    state.SetComplexityN(state.range(0));
    s.clear();
    s.open("");
    removeBenchFiles();
}
BENCHMARK(BM_DumpSettings)->Arg(25000)->Arg(50000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);
