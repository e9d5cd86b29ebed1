// The whole app's frame on its busiest screens so far: one frame step (actions, updates, timers) and
// drawing the frame, as the desktop host does 60 times a second. The slow-frame line is 16 ms.
#include "engine/input/Touch.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"
#include "menus/Main_Level_Screen.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Frames at the design size, or (uhd:1) at 3840 x 2160, as a 4K screen's window draws them.
host::RunnerOptions benchOptions(const benchmark::State& state)
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    if (state.range(0) != 0)
        o.outputSize = {3840, 2160};
    return o;
}

// Runs the app until `screen` is live, then `settle` seconds more.
void reach(host::HeadlessRunner& runner, const std::string& screen, double settle)
{
    host::scenario::untilScreen(runner, screen);
    runner.wait(settle);
}

} // namespace

// The title screen while its play button spins and the girl blinks: every animation runs at once.
static void BM_AppFrameTitleScreen(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions(state));
    reach(runner, "Main_Screen", 3.2);
    engine::Image frame;
    for (auto _ : state) {
        runner.frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameTitleScreen)->ArgName("uhd")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 3840 x 2160 frame drawn in horizontal bands as the desktop host draws it: the scene recorded
// once on this thread, then the bands drawn from the list by a kept pool of bands - 1 workers and
// this thread (renderFrame with a band count). The pixels are checked after the run against
// renderFrame's in one band.
static void framesInBands(benchmark::State& state, host::HeadlessRunner& runner)
{
    const int bands = static_cast<int>(state.range(0));
    engine::BandWorkers workers(bands - 1);
    engine::Image frame;
    for (auto _ : state) {
        runner.frames(1);
        engine::renderFrame(frame, bands, &workers);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    const std::vector<std::uint8_t> banded = frame.pixels;
    engine::renderFrame(frame);
    if (banded != frame.pixels)
        state.SkipWithError("the bands drew other pixels than one renderer");
}

static host::RunnerOptions uhdOptions()
{
    host::RunnerOptions options;
    options.assetDir = host::defaultAssetDir("velmora_bench");
    options.seed = 1;
    options.outputSize = {3840, 2160};
    return options;
}

static void BM_AppFrameTitleScreenInBands(benchmark::State& state)
{
    host::HeadlessRunner runner(uhdOptions());
    reach(runner, "Main_Screen", 3.2);
    framesInBands(state, runner);
}
BENCHMARK(BM_AppFrameTitleScreenInBands)->ArgName("bands")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The busiest screen at 4K: Navkar learning with a line pulsing under the exit popup (as
// BM_AppFrameNavkarUnderExitPopup), for at most 240 frames, within the pulse's 6 s.
static void BM_AppFrameNavkarUnderExitPopupInBands(benchmark::State& state)
{
    host::HeadlessRunner runner(uhdOptions());
    reach(runner, "Main_Screen", 0);
    host::scenario::openScreen(runner, "navkar_learning");
    runner.wait(0.5);
    runner.tap({158, 490});
    runner.key(engine::keycode::Back);
    runner.wait(0.1);
    framesInBands(state, runner);
}
BENCHMARK(BM_AppFrameNavkarUnderExitPopupInBands)->ArgName("bands")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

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
            runner.emplace(benchOptions(state));
            runner->wait(3.2);
            state.ResumeTiming();
        }
        runner->frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameLoadingScreen)->ArgName("uhd")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Navkar learning with a line pulsing (two scaled sprites) under the exit popup: the screen, its
// overlay and the popup's own full-screen picture drawn every frame.
static void BM_AppFrameNavkarUnderExitPopup(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions(state));
    reach(runner, "Main_Screen", 0);
    host::scenario::openScreen(runner, "navkar_learning");
    runner.wait(0.5);
    runner.tap({158, 490});
    runner.key(engine::keycode::Back);
    runner.wait(0.1);
    engine::Image frame;
    int frames = 0;
    for (auto _ : state) {
        // The pulse lasts 6 s: start a new one before it ends (after the popup closes).
        if (++frames % 300 == 0) {
            state.PauseTiming();
            runner.tap(host::scenario::road::kPopupNo);
            runner.wait(5.0);
            runner.tap({158, 490});
            runner.key(engine::keycode::Back);
            runner.wait(0.1);
            state.ResumeTiming();
        }
        runner.frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameNavkarUnderExitPopup)->ArgName("uhd")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The category menu while a page turns: cards, captions and arrows sliding in.
static void BM_AppFrameCategoryMenuPageTurn(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions(state));
    reach(runner, "Main_Screen", 0);
    host::scenario::openScreen(runner, "Main_Level_Screen");
    runner.wait(2.1);
    engine::Image frame;
    int frames = 0;
    for (auto _ : state) {
        // Turn a page every 1.2 s, back and forth between pages 1 and 2.
        if (frames++ % 72 == 0) {
            const auto* menu = dynamic_cast<const app::Main_Level_Screen*>(host::runningScreen());
            runner.tap(menu && menu->page == 1 ? host::scenario::road::kMenuNext : host::scenario::road::kMenuPrev);
        }
        runner.frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameCategoryMenuPageTurn)->ArgName("uhd")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
