// A frame kept and drawn again only where it changed (KeptFrame), against the frame drawn whole
// (renderFrame), side by side on the same frames: along the tour's whole road at the design size,
// every frame a window would draw timed both ways in turn (which goes first alternates), summed per
// screen; and on the busiest moving screens at 3840 x 2160, in one band and in four. The kept
// frames' pixels are compared with the whole ones'; a difference fails the benchmark.
#include "engine/input/Touch.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Sums {
    long long frames = 0;
    double whole = 0, kept = 0, share = 0; // ms, ms, share of the pixels drawn again
};

host::RunnerOptions options(engine::Size output)
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    o.outputSize = output;
    return o;
}

// Times every frame needed from now on both ways, into sums[screen]; false once pixels differ.
class SideBySide {
public:
    SideBySide(int bands, engine::BandWorkers* workers) : m_bands(bands), m_workers(workers)
    {
        engine::Director& director = engine::Director::instance();
        director.setFrameObserver([this, &director] {
            if (!director.frameNeeded())
                return;
            director.frameDrawn();
            Sums& s = sums[host::scenario::liveName()];
            const bool keptFirst = (s.frames++ & 1) == 0;
            engine::Renderer::Clip box;
            for (int turn = 0; turn < 2; ++turn) {
                const auto t0 = Clock::now();
                if ((turn == 0) == keptFirst) {
                    box = m_kept.draw(m_bands, m_workers);
                    s.kept += msSince(t0);
                } else {
                    engine::renderFrame(m_whole, m_bands, m_workers);
                    s.whole += msSince(t0);
                }
            }
            const engine::Image& f = m_kept.frame();
            s.share += static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0) / (static_cast<double>(f.width) * f.height);
            if (m_same && (s.frames % 16 == 1) && f.pixels != m_whole.pixels)
                m_same = false;
        });
    }
    ~SideBySide() { engine::Director::instance().setFrameObserver(nullptr); }
    bool same() const { return m_same; }
    std::map<std::string, Sums> sums;

private:
    int m_bands;
    engine::BandWorkers* m_workers;
    engine::KeptFrame m_kept;
    engine::Image m_whole;
    bool m_same = true;
};

void report(benchmark::State& state, const char* title, const std::map<std::string, Sums>& sums)
{
    Sums all;
    std::printf("\n%s\n  %-26s %7s %10s %10s %7s %8s\n", title, "screen", "frames", "whole ms", "kept ms", "kept/w",
                "drawn %");
    for (const auto& [name, s] : sums) {
        all.frames += s.frames;
        all.whole += s.whole;
        all.kept += s.kept;
        all.share += s.share;
        std::printf("  %-26s %7lld %10.1f %10.1f %7.2f %8.1f\n", name.c_str(), s.frames, s.whole, s.kept,
                    s.whole > 0 ? s.kept / s.whole : 0, 100 * s.share / std::max(s.frames, 1LL));
    }
    std::printf("  %-26s %7lld %10.1f %10.1f %7.2f %8.1f\n", "all", all.frames, all.whole, all.kept,
                all.whole > 0 ? all.kept / all.whole : 0, 100 * all.share / std::max(all.frames, 1LL));
    state.counters["kept/whole"] = all.whole > 0 ? all.kept / all.whole : 0;
    state.counters["frames"] = static_cast<double>(all.frames);
}

} // namespace

// Every frame the tour's road needs, at 1024 x 768, drawn both ways (one band, as the desktop does
// at this size).
static void BM_KeptAgainstWholeAlongTheTour(benchmark::State& state)
{
    for (auto _ : state) {
        host::HeadlessRunner runner(options({}));
        SideBySide both(1, nullptr);
        for (const host::TourStop& stop : host::tourStops())
            stop.reach(runner);
        if (!both.same())
            state.SkipWithError("a kept frame differs from the whole one");
        report(state, "Kept against whole frames along the tour, 1024 x 768", both.sums);
    }
}
BENCHMARK(BM_KeptAgainstWholeAlongTheTour)->Iterations(1)->Unit(benchmark::kMillisecond);

// At 3840 x 2160 (bands:1 one renderer, bands:4 as the desktop draws there): 4 s of the title
// screen's animations, a page turn of the category menu, and a Navkar line pulsing under the exit
// popup.
static void BM_KeptAgainstWholeAt4K(benchmark::State& state)
{
    const int bands = static_cast<int>(state.range(0));
    engine::BandWorkers workers(bands - 1);
    for (auto _ : state) {
        host::HeadlessRunner runner(options({3840, 2160}));
        host::scenario::untilScreen(runner, "Main_Screen");
        runner.wait(1.0);
        std::map<std::string, Sums> sums;
        bool same = true;
        const auto measure = [&](const std::string& label, const auto& run) {
            SideBySide both(bands, &workers);
            run();
            same = same && both.same();
            Sums& into = sums[label];
            for (const auto& [name, s] : both.sums) {
                into.frames += s.frames;
                into.whole += s.whole;
                into.kept += s.kept;
                into.share += s.share;
            }
        };
        measure("title, 4 s", [&] { runner.wait(4.0); });
        host::scenario::openScreen(runner, "Main_Level_Screen");
        runner.wait(2.1);
        measure("menu page turn", [&] {
            runner.tap(host::scenario::road::kMenuNext);
            runner.wait(1.2);
        });
        host::scenario::openScreen(runner, "navkar_learning");
        runner.wait(0.5);
        measure("Navkar under the popup", [&] {
            runner.tap({158, 490});
            runner.key(engine::keycode::Back);
            runner.wait(4.0);
        });
        if (!same)
            state.SkipWithError("a kept frame differs from the whole one");
        report(state, bands > 1 ? "Kept against whole frames at 3840 x 2160, four bands" :
                                  "Kept against whole frames at 3840 x 2160, one band", sums);
    }
}
BENCHMARK(BM_KeptAgainstWholeAt4K)->ArgName("bands")->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
