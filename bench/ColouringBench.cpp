// The colouring book under a finger: one whole frame (step and draw) during a fast stroke on the
// magnified page with the largest brush, and what a very long drag leaves behind (heap in use and
// node count, before and after).
#include "activities/colouring/Color_book.h"
#include "app/AssetCatalog.h"
#include "app/PaintedPages.h"
#include "bench/BenchScenes.h"
#include "engine/render/FloodFill.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using engine::Vec2;

host::RunnerOptions benchOptions()
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    return o;
}

int countNodes(const engine::Node& n)
{
    int count = 1;
    for (const engine::Node* c : n.childrenInArrivalOrder())
        count += countNodes(*c);
    return count;
}

/// A finger sweeping to and fro over the shown part of the page, `step` points a frame.
class Sweep {
public:
    explicit Sweep(float step) : m_step(step) {}
    Vec2 next()
    {
        m_x += m_dir * m_step;
        if (m_x > 640 || m_x < 80) {
            m_dir = -m_dir;
            m_x += 2 * m_dir * m_step;
            m_y = m_y > 500 ? 150 : m_y + 37;
        }
        return {m_x, m_y};
    }
    Vec2 start() const { return {m_x, m_y}; }

private:
    float m_step;
    float m_x = 100, m_y = 150, m_dir = 1;
};

} // namespace

// One frame of the colouring book while a finger strokes 60 points a frame across the magnified page
// with the largest brush: 60 dots of 60 points stamped, then the whole screen drawn.
static void BM_AppFrameColouringZoomedStroke(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions());
    app::Color_book* book = bench::zoomedAtLargestBrush(runner);
    if (!book || book->pageSprite->scaleX() < 1.5f) {
        state.SkipWithError("the colouring book did not open magnified");
        return;
    }
    Sweep sweep(60);
    runner.down(sweep.start());
    engine::Image frame;
    for (auto _ : state) {
        runner.move(sweep.next()); // the touch, then one frame step
        engine::renderFrame(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    runner.up(sweep.start());
    state.counters["dots a frame"] = static_cast<double>(book->strokeDots.size());
}
BENCHMARK(BM_AppFrameColouringZoomedStroke)->Unit(benchmark::kMillisecond);

// A drag of 10,000 movements: the heap in use and the number of nodes stay where they were.
static void BM_ColouringLongDrag(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions());
    host::scenario::untilScreen(runner, "Main_Screen");
    auto* book = dynamic_cast<app::Color_book*>(host::scenario::openScreen(runner, "Color_book"));
    if (!book) {
        state.SkipWithError("the colouring book did not open");
        return;
    }
    runner.wait(0.2);
    constexpr int kMovements = 10000;
    Sweep sweep(23);
    runner.down(sweep.start());
    for (int i = 0; i < 2000; ++i) // warm: the texture cache, the stamp cache, the dot list's capacity
        runner.move(sweep.next());
    const double heapBefore = static_cast<double>(mallinfo2().uordblks);
    const int nodesBefore = countNodes(*book);
    for (auto _ : state) {
        for (int i = 0; i < kMovements; ++i)
            runner.move(sweep.next());
    }
    const double heapAfter = static_cast<double>(mallinfo2().uordblks);
    const int nodesAfter = countNodes(*book);
    runner.up(sweep.start());
    state.counters["heap KiB before"] = heapBefore / 1024;
    state.counters["heap KiB after"] = heapAfter / 1024;
    state.counters["nodes before"] = nodesBefore;
    state.counters["nodes after"] = nodesAfter;
    std::printf("\nColouring book, %d movements of 23 points: heap in use %.0f KiB -> %.0f KiB, nodes %d -> %d\n",
                kMovements, heapBefore / 1024, heapAfter / 1024, nodesBefore, nodesAfter);
    std::fflush(stdout);
}
BENCHMARK(BM_ColouringLongDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

// One fill of the largest area of any page (found by trying a grid of starting points on all 24
// pages), straight into a paint layer of the page's size: the work of one tap with the fill tool.
static void BM_ColouringFillLargestArea(benchmark::State& state)
{
    const std::string dir = host::defaultAssetDir("velmora_bench");
    engine::FloodFill flood;
    engine::Image best, canvas;
    int bestX = 0, bestRow = 0, bestCount = 0, bestPage = 0;
    for (int page = 1; page <= app::Color_book::kPages; ++page) {
        engine::Image lines;
        std::string error;
        if (!engine::Image::loadPng(dir + "/" + asset::ColouringPage(page), lines, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        canvas = lines;
        for (int row = 5; row < lines.height; row += 40)
            for (int x = 5; x < lines.width; x += 40) {
                const int n = flood.fill(canvas, lines, x, row, {1, 2, 3, 255}, {app::Color_book::kLineAlpha, 2});
                if (n > bestCount) {
                    bestCount = n;
                    bestX = x;
                    bestRow = row;
                    bestPage = page;
                    best = lines;
                }
            }
    }
    canvas = best;
    for (auto _ : state) {
        const int n = flood.fill(canvas, best, bestX, bestRow, {1, 2, 3, 255}, {app::Color_book::kLineAlpha, 2});
        benchmark::DoNotOptimize(n);
    }
    state.counters["page"] = bestPage;
    state.counters["pixels filled"] = bestCount;
}
BENCHMARK(BM_ColouringFillLargestArea)->Unit(benchmark::kMillisecond);

// A page turn in the book to a page coloured earlier and no longer in memory (as after a restart),
// at the design size and (scale:2) at 2048 x 1536, where pages are kept at twice the size: the
// longest frame (step and draw) of the second after the tap, per turn, as the window runs (pictures
// decoding on workers meanwhile).
static void BM_ColouringPageTurnToAStoredPage(benchmark::State& state)
{
    host::RunnerOptions options = benchOptions();
    if (state.range(0) == 2)
        options.outputSize = {2048, 1536};
    host::HeadlessRunner runner(options);
    host::scenario::untilScreen(runner, "Main_Screen");
    if (!host::scenario::openScreen(runner, "Color_book")) {
        state.SkipWithError("the colouring book did not open");
        return;
    }
    constexpr Vec2 kNext{870, 70}, kPrev{760, 70};
    runner.wait(0.5);
    runner.tap(kNext); // page 2, coloured with broad strokes and stored
    runner.wait(1.0);
    for (int i = 0; i < 6; ++i)
        runner.drag({120.0f + 20 * i, 150}, {600.0f - 20 * i, 560}, 20);
    runner.tap(kPrev);
    runner.wait(1.0);
    app::PaintedPages::instance().waitForSaves();
    double worst = 0, sum = 0, stepSum = 0;
    engine::Image frame;
    // As the window runs: frames go on while pictures decode, not waiting for them.
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.setSettleEveryFrame(false);
    for (auto _ : state) {
        state.PauseTiming();
        app::PaintedPages::instance().reset(); // page 2 only in the store
        state.ResumeTiming();
        runner.tap(kNext);
        double longest = 0, longestStep = 0;
        for (int f = 0; f < 60; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            runner.frames(1);
            const auto t1 = std::chrono::steady_clock::now();
            engine::renderFrame(frame);
            const auto t2 = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(t2 - t0).count());
            longestStep = std::max(longestStep, std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        worst = std::max(worst, longest);
        sum += longest;
        stepSum += longestStep;
        state.PauseTiming();
        runner.tap(kPrev);
        runner.wait(1.0);
        app::PaintedPages::instance().waitForSaves();
        state.ResumeTiming();
    }
    cache.settle();
    cache.setSettleEveryFrame(true);
    state.counters["longest frame ms"] = sum / static_cast<double>(state.iterations());
    state.counters["worst ms"] = worst;
    state.counters["longest step ms"] = stepSum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColouringPageTurnToAStoredPage)->ArgName("scale")->Arg(1)->Arg(2)->Iterations(20)->Unit(benchmark::kMillisecond);
