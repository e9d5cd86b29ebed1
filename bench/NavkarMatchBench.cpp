// The Navkar match at its busiest: the level with the most pieces, every piece placed, the balloon
// game at its fullest with particles alive (one frame: step and draw); and one touch in the balloon
// game after 10,000 balloons of earlier games beside one after none, in interleaved rounds.
#include "activities/navkar/Navakar_match.h"
#include "app/Globals.h"
#include "app/NavkarLevelData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using app::Navakar_match;

host::RunnerOptions benchOptions(engine::Size outputSize = {})
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    o.outputSize = outputSize;
    return o;
}

/// The level of the pack with the most pieces.
int busiestLevel()
{
    int best = 1, most = 0;
    const std::string path = engine::FileUtils::instance().fullPathForFilename(asset::NavkarLevelData());
    for (int level = 1; level <= Navakar_match::kLevels; ++level) {
        app::NavkarLevel data;
        std::string fault;
        if (app::loadNavkarLevel(path, level, data, fault) && data.pieces > most) {
            most = data.pieces;
            best = level;
        }
    }
    return best;
}

/// A runner on the busiest level with every piece placed; returns the screen and when the game began.
Navakar_match* solvedLevel(host::HeadlessRunner& runner, double& gameStart)
{
    level_count = busiestLevel();
    auto* screen = dynamic_cast<Navakar_match*>(host::scenario::openScreen(runner, "Navakar_match"));
    if (!screen)
        return nullptr;
    for (int i = 1; i <= screen->pieceCount; ++i) {
        runner.drag(screen->choiceTexts[i]->position(), screen->targetPositions[i], 6);
        runner.wait(0.75);
    }
    gameStart = engine::Director::instance().totalTime();
    return screen;
}

int liveBalloons(const Navakar_match& screen)
{
    int n = 0;
    for (const engine::Node* child : screen.children())
        n += child->tag() > Navakar_match::kBalloonTagBase ? 1 : 0;
    return n;
}

} // namespace

// One frame from 10 s to 14.5 s after the last drop (the game is fullest then); the panel's
// sparkle and the last piece's burst are restarted every half second so that particles stay alive.
static void BM_AppFrameNavkarBalloonGame(benchmark::State& state)
{
    std::unique_ptr<host::HeadlessRunner> runner;
    Navakar_match* screen = nullptr;
    double start = 0;
    engine::Image frame;
    int frames = 0, balloons = 0, samples = 0;
    for (auto _ : state) {
        const double t = engine::Director::instance().totalTime();
        if (!screen || t - start > 14.5) {
            state.PauseTiming();
            runner.reset();
            // uhd:1 draws the frames at 3840 x 2160, as a 4K screen's window does.
            runner = std::make_unique<host::HeadlessRunner>(
                benchOptions(state.range(0) != 0 ? engine::Size{3840, 2160} : engine::Size{}));
            screen = solvedLevel(*runner, start);
            if (screen)
                runner->wait(10);
            state.ResumeTiming();
            if (!screen) {
                state.SkipWithError("no Navkar match screen");
                break;
            }
        }
        if (++frames % 30 == 0) {
            state.PauseTiming();
            for (engine::ParticleSystem* p : {screen->fruitParticles, screen->matchParticles})
                if (p)
                    p->resetSystem();
            balloons += liveBalloons(*screen);
            ++samples;
            state.ResumeTiming();
        }
        runner->frames(1);
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    if (samples)
        state.counters["balloons"] = static_cast<double>(balloons) / samples;
    if (screen)
        state.counters["pieces"] = screen->pieceCount;
}
BENCHMARK(BM_AppFrameNavkarBalloonGame)->ArgName("uhd")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A tap on an empty spot during the game (the whole touch handler, every balloon looked at) with the
// game's balloons numbered after 10,000 earlier ones, beside the same balloons numbered from 1.
static void BM_NavkarBalloonTouchSideBySide(benchmark::State& state)
{
    constexpr int kRounds = 31, kTaps = 2000, kEarlier = 10000;
    host::HeadlessRunner runner(benchOptions());
    double start = 0;
    Navakar_match* screen = solvedLevel(runner, start);
    if (!screen) {
        state.SkipWithError("no Navkar match screen");
        return;
    }
    runner.wait(8);
    engine::Director::instance().stopAnimation(); // the balloons stay where they are
    std::vector<engine::Node*> live;
    for (engine::Node* child : screen->children())
        if (child->tag() > Navakar_match::kBalloonTagBase)
            live.push_back(child);
    std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->tag() < b->tag(); });
    // Numbers the same balloons after `earlier` balloons of past games.
    auto numberAfter = [&](int earlier) {
        for (std::size_t k = 0; k < live.size(); ++k)
            live[k]->setTag(Navakar_match::kBalloonTagBase + earlier + static_cast<int>(k) + 1);
        balloonCounter = earlier + static_cast<int>(live.size());
    };
    const engine::Vec2 empty{1000, 740}; // no balloon, arrow or choice there
    auto taps = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kTaps; ++i)
            runner.tap(empty);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kTaps;
    };
    std::vector<double> none, after, ratio;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            numberAfter(0);
            const double a = taps();
            numberAfter(kEarlier);
            const double b = taps();
            none.push_back(a);
            after.push_back(b);
            ratio.push_back(b / a);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double r = median(ratio);
    std::printf("\nNavkar balloon touch, %d interleaved rounds of %d taps, %zu live balloons, medians\n", kRounds,
                kTaps, live.size());
    std::printf("  after none:   %8.3f us\n  after 10,000: %8.3f us\n  ratio %.3f (goal <= 1.20)  %s\n", median(none),
                median(after), r, r <= 1.2 ? "met" : "MISSED");
    std::fflush(stdout);
    state.counters["after none us"] = median(none);
    state.counters["after 10000 us"] = median(after);
    state.counters["ratio"] = r;
    state.counters["live balloons"] = static_cast<double>(live.size());
}
BENCHMARK(BM_NavkarBalloonTouchSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);
