// The whole app's frame on its busiest screen so far: one frame step (actions, updates, timers) and
// drawing the frame, as the desktop host does 60 times a second. The slow-frame line is 16 ms.
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

host::RunnerOptions benchOptions()
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    return o;
}

// Runs the app until `screen` is live, then `settle` seconds more.
void reach(host::HeadlessRunner& runner, const std::string& screen, double settle)
{
    auto live = [&] {
        const engine::Node* s = host::runningScreen();
        return s && s->className() == screen;
    };
    for (int i = 0; i < 60 * 30 && !live(); ++i)
        runner.frames(1);
    runner.wait(settle);
}

} // namespace

// The title screen while its play button spins and the girl blinks: every animation runs at once.
static void BM_AppFrameTitleScreen(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions());
    reach(runner, "Main_Screen", 3.2);
    engine::Image frame;
    for (auto _ : state) {
        runner.frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameTitleScreen)->Unit(benchmark::kMillisecond);

// The loading screen: full-screen splash, turning timer, dots and the growing bar.
static void BM_AppFrameLoadingScreen(benchmark::State& state)
{
    std::optional<host::HeadlessRunner> runner;
    engine::Image frame;
    for (auto _ : state) {
        // Stay on the loading screen: start over before it hands over to the title.
        if (!runner || engine::Director::instance().totalTime() > 5.5) {
            state.PauseTiming();
            runner.reset();
            runner.emplace(benchOptions());
            runner->wait(3.2);
            state.ResumeTiming();
        }
        runner->frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameLoadingScreen)->Unit(benchmark::kMillisecond);
