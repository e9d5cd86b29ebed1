// Memory of a long session, in the headless runner: resident memory (now and at its peak) and the
// picture cache after one visit of one area of the app, and after ten rounds of every area; with
// the longest frames on the way (of a screen change, and of any), in the first round and in the
// rounds after it, when pictures freed past the cache's budget are decoded again. Run each case in
// a process of its own, or the cases before it count in its resident memory:
//   velmora_bench --benchmark_filter='BM_MemoryAfterVisits/area:3/'
#include "app/PaintedPages.h"
#include "engine/data/Settings.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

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

/// CPU time of the calling thread: what the main thread itself did, whatever else the machine ran.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The longest frames seen: from the end of the frame before (so with what the road did between, a
/// tap that builds the next screen) to the end of its drawing, with what it spent decoding or
/// waiting for pictures on the main thread, and drawing; and apart from it, the most CPU time the
/// main thread took for a frame (on a crowded machine the wall time counts other programs too).
struct WorstFrames {
    struct Worst {
        double ms = 0, decodeMs = 0, drawMs = 0, cpuMs = 0;
        std::string screen;
        void take(double frameMs, double decode, double draw, double cpu)
        {
            if (frameMs > ms) {
                ms = frameMs;
                decodeMs = decode;
                drawMs = draw;
                screen = host::scenario::liveName();
            }
            cpuMs = std::max(cpuMs, cpu);
        }
        void report(benchmark::State& state, const std::string& prefix) const
        {
            state.counters[prefix + "_ms"] = ms;
            state.counters[prefix + "_decode_ms"] = decodeMs;
            state.counters[prefix + "_draw_ms"] = drawMs;
            state.counters[prefix + "_cpu_ms"] = cpuMs;
        }
    };
    /// Frames of a screen change: from the one whose step or input built the next screen (it came
    /// in, is pending or fades in at the end) to the first after it came in. And every frame.
    Worst change, any;
    void report(benchmark::State& state, const std::string& prefix) const
    {
        change.report(state, prefix + "_change");
        any.report(state, prefix + "_frame");
    }
};

// area 0..4: the menus, then one visit of that area (Navkar, emblems, worship, lessons, colouring);
// area 5: the menus, then every area ten times over. As in the desktop app, frames do not wait for
// pictures being decoded, every frame that can differ is drawn, and while any decode runs the
// frames keep the app's pace (1/60 s) rather than racing through the screen before.
static void BM_MemoryAfterVisits(benchmark::State& state)
{
    const int area = static_cast<int>(state.range(0));
    for (auto _ : state) {
        host::RunnerOptions options;
        options.assetDir = host::defaultAssetDir("velmora_bench");
        options.seed = 1;
        host::HeadlessRunner runner(options);
        engine::Director& director = engine::Director::instance();
        engine::TextureCache& cache = engine::TextureCache::instance();
        cache.setSettleEveryFrame(false);
        using Clock = std::chrono::steady_clock;
        auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        WorstFrames worst;
        engine::Image frame;
        auto last = Clock::now();
        double lastCpu = threadCpuMs();
        double decodedBefore = cache.mainThreadDecodeSeconds();
        double decoding = 0, latest = 0;
        int changing = 0; // frames of a change still to count
        const engine::Scene* shown = director.runningScene();
        director.setFrameObserver([&] {
            const auto stepped = Clock::now();
            if (director.frameNeeded()) {
                engine::renderFrame(frame);
                director.frameDrawn();
            }
            const auto drawn = Clock::now();
            const double decoded = cache.mainThreadDecodeSeconds();
            const double frameMs = ms(drawn - last), decodeMs = (decoded - decodedBefore) * 1000.0,
                         drawMs = ms(drawn - stepped), cpuMs = threadCpuMs() - lastCpu;
            decodedBefore = decoded;
            const bool swapped = director.runningScene() != shown;
            shown = director.runningScene();
            changing = swapped || director.hasPendingScene() || director.isInTransition() ? 2 : std::max(0, changing - 1);
            if (changing > 0)
                worst.change.take(frameMs, decodeMs, drawMs, cpuMs);
            worst.any.take(frameMs, decodeMs, drawMs, cpuMs);
            // The runner waits for the frame's background saves before the next: a window's host
            // does not, so that wait is left out of the next frame.
            app::PaintedPages::instance().waitForSaves();
            engine::Settings::instance().waitForSaves();
            // How long the longest run of frames with decodes under way lasted: how late a screen came.
            if (!cache.decodedThrough(cache.decodesAsked())) {
                std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
                decoding += ms(Clock::now() - last);
                latest = std::max(latest, decoding);
            } else {
                decoding = 0;
            }
            last = Clock::now();
            lastCpu = threadCpuMs();
        });
        visit(runner, host::shellAndMenuStops);
        std::string label;
        if (area < kAreaCount) {
            visit(runner, kAreas[area]);
            worst.report(state, "worst");
            label = "worst change at " + worst.change.screen + ", frame at " + worst.any.screen;
        } else {
            for (int round = 0; round < 10; ++round) {
                if (round == 1) {
                    worst.report(state, "first_round");
                    label = "first round: worst change at " + worst.change.screen;
                    worst = {};
                }
                for (host::TourGroup a : kAreas)
                    visit(runner, a);
            }
            worst.report(state, "later_rounds");
            label += "; later rounds: at " + worst.change.screen;
        }
        runner.frames(2);
        director.setFrameObserver(nullptr);
        cache.settle();
        engine::PictureDecoder::instance().finishAll(); // the memory handed back, too
        cache.setSettleEveryFrame(true);
        state.counters["longest_decoding_ms"] = latest;
        state.SetLabel(label);
        state.counters["rss_MiB"] = statusMiB("VmRSS");
        state.counters["peak_MiB"] = statusMiB("VmHWM");
        state.counters["cache_MiB"] = static_cast<double>(cache.bytes()) / (1024.0 * 1024.0);
        state.counters["pictures"] = static_cast<double>(cache.size());
    }
}
BENCHMARK(BM_MemoryAfterVisits)->DenseRange(0, kAreaCount)->ArgName("area")->Iterations(1)->Unit(benchmark::kSecond);
