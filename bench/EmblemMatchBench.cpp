// The emblem match at its busiest: a level change, with the shown level's 18 pictures shrinking away
// and the next one's growing in place by place, while a right drop's fruit burst flies over the board
// (one frame: step and draw).
#include "activities/emblems/Lanchhan_match.h"
#include "app/Globals.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

#include <benchmark/benchmark.h>

namespace {

using app::Lanchhan_match;

host::RunnerOptions benchOptions()
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    return o;
}

constexpr engine::Vec2 kNext{979, 100};
constexpr engine::Vec2 kPrev{50, 100};

} // namespace

static void BM_AppFrameEmblemMatchLevelChange(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions());
    host::scenario::untilScreen(runner, "Main_Screen");
    Lanchhan_count = 1;
    host::scenario::openScreen(runner, "Lanchhan_match");
    runner.wait(3.0);
    engine::Image frame;
    int frames = 0;
    bool forward = true;
    for (auto _ : state) {
        // A level change every 2.4 s, back and forth between levels 1 and 2, and a right drop on
        // the new level once its first emblem stands, so that the burst flies into the next change.
        const int phase = frames++ % 144;
        if (phase == 0) {
            runner.tap(forward ? kNext : kPrev);
            forward = !forward;
        } else if (phase == 96) {
            state.PauseTiming();
            if (const auto* match = dynamic_cast<const Lanchhan_match*>(host::runningScreen())) {
                const int i = Lanchhan_match::indexOf(Lanchhan_count, 1);
                runner.drag(match->emblems[i]->position(), match->boxSlots[1], 4);
            }
            state.ResumeTiming();
        }
        runner.frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_AppFrameEmblemMatchLevelChange)->Unit(benchmark::kMillisecond);
