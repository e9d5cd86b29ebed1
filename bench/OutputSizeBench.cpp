// Frames drawn at the output's own size. Sections, in order: every tour stop drawn at 1024 x 768 and
// at 2048 x 1536 (the worst of each size); the busiest moving frames at both sizes; the colouring
// book's strokes against plain stamps on a canvas of one and of two pixels a point; a frame drawn at
// 1920 x 1080 directly against one drawn at 1024 x 768 and stretched to 1920 x 1080 as the desktop
// used to (SDL2's software renderer, when SDL2 is installed, and our own bilinear stretch).
// Comparisons are measured side by side: the cases take turns, round after round, and each keeps
// the fastest of its rounds.
#include "app/AssetCatalog.h"
#include "bench/BenchScenes.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SceneDrawing.h"
#include "engine/scene/Sprite.h"
#include "host/common/Paths.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

#include <benchmark/benchmark.h>

#if defined(VELMORA_BENCH_SDL)
#define SDL_MAIN_HANDLED
#include <SDL.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Image;
using engine::Size;
using engine::Vec2;
using Clock = std::chrono::steady_clock;

host::RunnerOptions benchOptions(Size output)
{
    host::RunnerOptions o;
    o.assetDir = host::defaultAssetDir("velmora_bench");
    o.seed = 1;
    o.outputSize = output;
    return o;
}

double millisecondsOf(const std::function<void()>& f, int times)
{
    const auto t0 = Clock::now();
    for (int i = 0; i < times; ++i)
        f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / times;
}

struct Contender {
    std::string name;
    std::function<void()> run;
    std::function<void()> before;  ///< untimed, before each of its turns
    double best = 1e300;
};

/// Each contender in turn, `reps` runs a turn, for `rounds` rounds; each keeps its fastest turn.
void sideBySide(std::vector<Contender>& cs, int rounds, int reps)
{
    for (int r = 0; r < rounds; ++r)
        for (Contender& c : cs) {
            if (c.before)
                c.before();
            c.best = std::min(c.best, millisecondsOf(c.run, reps));
        }
}

const Contender& named(const std::vector<Contender>& cs, const std::string& name)
{
    return *std::find_if(cs.begin(), cs.end(), [&](const Contender& c) { return c.name == name; });
}

} // namespace

// --- every tour stop --------------------------------------------------------------------------------

// The tour walked at an output size; at every stop, one frame step and one frame drawn, the fastest
// of five (the frame the stop shows, without the machine's noise). Reports the worst stop. The
// third argument is the number of bands the frame is drawn in (the desktop's way for large frames).
static void BM_TourStopsAtOutputSize(benchmark::State& state)
{
    const Size output{static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
    const int bands = static_cast<int>(state.range(2));
    engine::BandWorkers workers(bands - 1);
    double worst = 0;
    std::string worstStop;
    std::vector<std::pair<double, std::string>> all;
    for (auto _ : state) {
        host::HeadlessRunner runner(benchOptions(output));
        Image frame;
        for (const host::TourStop& stop : host::tourStops()) {
            stop.reach(runner);
            double best = 1e300;
            for (int i = 0; i < 5; ++i)
                best = std::min(best, millisecondsOf([&] {
                                          runner.frames(1);
                                          engine::renderFrame(frame, bands, &workers);
                                          benchmark::DoNotOptimize(frame.pixels.data());
                                      },
                                                     1));
            all.emplace_back(best, stop.name);
            if (best > worst) {
                worst = best;
                worstStop = stop.name;
            }
        }
    }
    std::sort(all.rbegin(), all.rend());
    std::printf("\nTour at %dx%d in %d band(s), the five busiest stops (step + draw, ms):", static_cast<int>(output.width),
                static_cast<int>(output.height), bands);
    for (std::size_t i = 0; i < std::min<std::size_t>(5, all.size()); ++i)
        std::printf(" %s %.2f;", all[i].second.c_str(), all[i].first);
    std::printf("\n");
    std::fflush(stdout);
    state.counters["worst stop ms"] = worst;
    state.SetLabel(worstStop);
}
BENCHMARK(BM_TourStopsAtOutputSize)
    ->Args({1024, 768, 1})
    ->Args({2048, 1536, 1})
    ->Args({2048, 1536, 4})
    ->ArgNames({"w", "h", "bands"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// --- the busiest moving frames ----------------------------------------------------------------------

// One whole frame (step and draw) at each size: the title screen with every animation running, the
// category menu while a page turns, and the colouring book while a finger strokes 60 points a frame
// across the magnified page with the largest brush. The last argument is the number of bands.
static void BM_BusiestFramesAtOutputSize(benchmark::State& state)
{
    const Size output{static_cast<float>(state.range(1)), static_cast<float>(state.range(2))};
    const int bands = static_cast<int>(state.range(3));
    engine::BandWorkers workers(bands - 1);
    host::HeadlessRunner runner(benchOptions(output));
    Image frame;
    std::function<void()> step;
    float x = 100, dir = 1;
    int frames = 0;
    switch (state.range(0)) {
    case 0:
        host::scenario::untilScreen(runner, "Main_Screen");
        runner.wait(3.2);
        step = [&] { runner.frames(1); };
        state.SetLabel("title screen");
        break;
    case 1:
        host::scenario::untilScreen(runner, "Main_Screen");
        host::scenario::openScreen(runner, "Main_Level_Screen");
        runner.wait(2.1);
        step = [&] {
            if (frames++ % 72 == 0)
                runner.tap(frames % 144 == 1 ? host::scenario::road::kMenuNext : host::scenario::road::kMenuPrev);
            runner.frames(1);
        };
        state.SetLabel("menu page turn");
        break;
    default:
        if (!bench::zoomedAtLargestBrush(runner)) {
            state.SkipWithError("the colouring book did not open");
            return;
        }
        runner.down({x, 300});
        step = [&] {
            x += dir * 60;
            if (x > 640 || x < 80)
                dir = -dir;
            runner.move({x, 300}); // the touch, then one frame step
        };
        state.SetLabel("colouring stroke, magnified, largest brush");
        break;
    }
    for (auto _ : state) {
        step();
        engine::renderFrame(frame, bands, &workers);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_BusiestFramesAtOutputSize)
    ->ArgsProduct({{0, 1, 2}, {1024}, {768}, {1}})
    ->ArgsProduct({{0, 1, 2}, {2048}, {1536}, {1, 4}})
    ->ArgNames({"frame", "w", "h", "bands"})
    ->Unit(benchmark::kMillisecond);

// --- strokes against plain stamps ------------------------------------------------------------------

namespace {

constexpr int kCanvasW = 700, kCanvasH = 650, kDot = 16, kStamps = 400;

/// A soft round dot kDot points across at `scale` pixels a point.
Image dotPicture(int scale)
{
    const int n = kDot * scale;
    Image img;
    img.width = img.height = n;
    img.pixels.assign(static_cast<std::size_t>(n) * n * 4, 0);
    const float r = n / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            auto* p = &img.pixels[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    return img;
}

/// A canvas of kCanvasW x kCanvasH points at `scale` pixels a point, with 400 dots along a wavy
/// stroke: plain (unscaled, unturned) and as the colouring book stamps them (half size, turned).
class Stamping {
public:
    explicit Stamping(int scale)
    {
        engine::FileUtils& files = engine::FileUtils::instance();
        m_dir = std::filesystem::temp_directory_path() / ("velmora-output-bench-" + std::to_string(scale));
        std::filesystem::create_directories(m_dir / engine::FileUtils::kDoubleSizeFolder);
        std::string error;
        dotPicture(1).savePng((m_dir / "output-dot.png").string(), error);
        dotPicture(2).savePng((m_dir / engine::FileUtils::kDoubleSizeFolder / "output-dot.png").string(), error);
        const std::string root = files.assetRoot();
        const int pictureScale = files.pictureScale();
        files.setAssetRoot(m_dir.string());
        files.setPictureScale(scale);
        engine::TextureCache::instance().clear();
        m_canvas = engine::RenderTexture::create(kCanvasW * scale, kCanvasH * scale,
                                                 {static_cast<float>(scale), static_cast<float>(scale)});
        std::mt19937 rng(77);
        std::uniform_int_distribution<int> degrees(0, 359);
        for (int i = 0; i < kStamps; ++i) {
            const float t = static_cast<float>(i) / kStamps;
            const Vec2 at{std::floor(20 + t * (kCanvasW - 40)), std::floor(kCanvasH / 2.0f + 200 * std::sin(t * 12.0f))};
            engine::Sprite* plain = engine::Sprite::create("output-dot.png");
            plain->setPosition(at.x, at.y);
            m_plain.emplace_back(plain);
            engine::Sprite* turned = engine::Sprite::create("output-dot.png");
            turned->setPosition(at.x + 0.37f, at.y + 0.21f);
            turned->setScale(0.5f);
            turned->setColor({220, 40, 60});
            turned->setRotation(static_cast<float>(degrees(rng)));
            m_strokes.emplace_back(turned);
        }
        engine::TextureCache::instance().clear();
        files.setPictureScale(pictureScale);
        files.setAssetRoot(root);
    }
    ~Stamping()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    void stamp(bool strokes)
    {
        m_canvas->begin();
        for (auto& d : strokes ? m_strokes : m_plain)
            m_canvas->drawNode(*d);
        m_canvas->end();
    }
    float pixelsPerPoint() const { return m_plain.front()->texture()->pixelsPerPoint().x; }

private:
    std::filesystem::path m_dir;
    engine::RefPtr<engine::RenderTexture> m_canvas;
    std::vector<engine::RefPtr<engine::Sprite>> m_plain, m_strokes;
};

} // namespace

// 400 stroke dots against 400 plain stamps on a canvas of one and of two pixels a point (the
// colouring book's paint layer at 1024 x 768 and at 2048 x 1536), side by side.
static void BM_StrokesAgainstStampsAtEachResolution(benchmark::State& state)
{
    Stamping once(1), twice(2);
    std::vector<Contender> cs{
        {"1x stamps", [&] { once.stamp(false); }, {}},
        {"1x strokes", [&] { once.stamp(true); }, {}},
        {"2x stamps", [&] { twice.stamp(false); }, {}},
        {"2x strokes", [&] { twice.stamp(true); }, {}},
    };
    for (auto _ : state)
        sideBySide(cs, 30, 20);
    for (const Contender& c : cs)
        state.counters[c.name + " us"] = c.best * 1000;
    const double r1 = named(cs, "1x strokes").best / named(cs, "1x stamps").best;
    const double r2 = named(cs, "2x strokes").best / named(cs, "2x stamps").best;
    state.counters["strokes/stamps 1x"] = r1;
    state.counters["strokes/stamps 2x"] = r2;
    std::printf("\nStrokes against stamps (400 each, us): 1x %.1f / %.1f = %.2f; 2x (dot %.0f px a point) %.1f / %.1f = "
                "%.2f (goal < 3)\n",
                named(cs, "1x strokes").best * 1000, named(cs, "1x stamps").best * 1000, r1, twice.pixelsPerPoint(),
                named(cs, "2x strokes").best * 1000, named(cs, "2x stamps").best * 1000, r2);
    std::fflush(stdout);
}
BENCHMARK(BM_StrokesAgainstStampsAtEachResolution)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- 1920 x 1080 directly against 1024 x 768 and a stretch ------------------------------------------

namespace {

#if defined(VELMORA_BENCH_SDL)
/// The desktop's old presentation in software: the 1024 x 768 frame uploaded into a streaming
/// texture and copied, smoothly scaled, over a 1920 x 1080 window surface.
class SdlStretch {
public:
    SdlStretch(int w, int h)
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        m_texture = m_renderer ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, 1024, 768)
                               : nullptr;
        if (m_texture)
            SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    }
    ~SdlStretch()
    {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_surface)
            SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_texture != nullptr; }
    void present(const Image& frame)
    {
        SDL_UpdateTexture(m_texture, nullptr, frame.pixels.data(), frame.width * 4);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
};
#endif

} // namespace

// The title screen with every animation running, in one run: drawn at 1920 x 1080 directly, and
// drawn at 1024 x 768 then stretched to 1920 x 1080 (SDL2's software renderer, as the desktop did,
// and our renderer's bilinear stretch). The screen is built at 1024 x 768, so the direct frame
// scales the same 1x pictures the stretched one shows: no sharper pictures help it.
static void BM_Direct1920AgainstStretched1024(benchmark::State& state)
{
    host::HeadlessRunner runner(benchOptions({}));
    host::scenario::untilScreen(runner, "Main_Screen");
    runner.wait(3.2);
    engine::GLView* view = engine::Director::instance().openGLView();
    Image direct, small, stretched;
    stretched.width = 1920;
    stretched.height = 1080;
    stretched.pixels.assign(1920u * 1080u * 4u, 0);
    auto ours = [&] {
        engine::renderFrame(small);
        engine::RefPtr<engine::Texture> t = engine::Texture::create(small, "frame");
        engine::Renderer r(stretched, Size{1024, 768});
        r.drawQuad(*t, engine::Rect{0, 0, 1024, 768}, r.targetFromDesign(), {255, 255, 255, 255}, engine::BlendFunc{});
        benchmark::DoNotOptimize(stretched.pixels.data());
    };
    // The clock stands still while the sizes take turns: each contender draws the same moment.
    std::vector<Contender> cs{
        {"direct 1920x1080",
         [&] {
             engine::renderFrame(direct);
             benchmark::DoNotOptimize(direct.pixels.data());
         },
         [&] { view->setOutputSize({1920, 1080}); }},
        {"1024x768 + our stretch", ours, [&] { view->setOutputSize({1024, 768}); }},
    };
#if defined(VELMORA_BENCH_SDL)
    SdlStretch sdl(1920, 1080);
    if (sdl.ok())
        cs.push_back({"1024x768 + SDL2 stretch",
                      [&] {
                          engine::renderFrame(small);
                          sdl.present(small);
                      },
                      [&] { view->setOutputSize({1024, 768}); }});
#endif
    for (auto _ : state)
        sideBySide(cs, 30, 10);
    view->setOutputSize({});
    std::printf("\nTitle screen, ms a frame:");
    for (const Contender& c : cs) {
        state.counters[c.name + " ms"] = c.best;
        std::printf(" %s %.3f;", c.name.c_str(), c.best);
    }
    const double d = named(cs, "direct 1920x1080").best;
    for (const Contender& c : cs)
        if (c.name != "direct 1920x1080")
            std::printf(" direct / (%s) = %.2f;", c.name.c_str(), d / c.best);
    std::printf(" (goal < 1)\n");
    std::fflush(stdout);
}
BENCHMARK(BM_Direct1920AgainstStretched1024)->Iterations(1)->Unit(benchmark::kMillisecond);
