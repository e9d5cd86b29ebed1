// Costs of drawing: a busy frame (opaque background + 50 soft sprites, some scaled, some turned), the
// same frame tinted at half opacity, and 400 brush stamps into a render texture: plain, tinted with a
// palette colour (as the colouring book paints), and as the book's real strokes (half size, turned).
//
// BM_RenderSideBySide runs every contender in interleaved rounds (so drift in machine speed hits all
// of them alike) and reports the median of the per-round ratios. Contenders: our renderer; SDL2's
// software renderer on a surface (when SDL2 is installed); and "the limit", a plain SSE2
// premultiplied source-over loop over the same number of pixels, with no transform at all.
//
// Sections, in order: synthetic pictures; our renderer; the limit (a plain source-over loop); SDL2's
// software renderer; the side-by-side harness; the single-contender benchmarks.

#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Blend.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SceneDrawing.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#if defined(VELMORA_BENCH_SDL)
#define SDL_MAIN_HANDLED
#include <SDL.h>
#endif

#if defined(VELMORA_BENCH_PIXMAN)
#include <pixman.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// Builds fixed scenes, draws them with several renderers and turns the timings into ratios that
// are checked against goals. The pictures and position lists come from formulas and fixed seeds,
// so the contender classes work on matching input; each does its setup in the constructor and then
// has a drawing method that can be repeated. BM_RenderSideBySide wraps those methods in Contender
// lambdas, runs each once, times them round by round, and only then computes medians and prints.
// Tint is state kept in the sprites or the SDL texture, so it must be set before the draw that
// relies on it. A contender whose library fails to set up is left out, and ratios that name it are
// skipped.
constexpr int kW = 1024, kH = 768;
constexpr int kSprite = 128, kSprites = 50;
constexpr int kCanvasW = 700, kCanvasH = 650, kDot = 16, kStamps = 400;
constexpr float kTurn = 30.0f, kSmall = 0.9f;
constexpr Color3B kTint{255, 200, 150};
// Out of 255, so about 0.502 of full opacity.
constexpr std::uint8_t kHalf = 128;
constexpr Color3B kPaint{220, 40, 60}; // a palette colour for the tinted stamps

// --- synthetic pictures ---------------------------------------------------------------------------

Image background()
{
    Image img;
    img.width = kW;
    img.height = kH;
    img.pixels.resize(static_cast<std::size_t>(kW) * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * kW + x) * 4];
            // The divisors keep each gradient within a byte across the whole frame: 1023 / 4, 767
            // / 3 and (1023 + 767) / 7 all come to 255. A larger kW or kH would make the values
            // wrap.
            p[0] = static_cast<std::uint8_t>(x / 4);
            p[1] = static_cast<std::uint8_t>(y / 3);
            p[2] = static_cast<std::uint8_t>((x + y) / 7);
            p[3] = 255;
        }
    return img;
}

// A disc, opaque inside, fading to transparent at the rim; premultiplied.
Image softDisc(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    // The rim is a linear ramp between two radii. For size 128 it runs from 46.08 to 62.72, which
    // leaves the corners of the square fully transparent.
    const float c = size / 2.0f, inner = size * 0.36f, outer = size * 0.49f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance is taken from the pixel's centre, hence the 0.5, which keeps the disc
            // symmetric in a picture of even size.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // At d = 54.4 in a 128 picture this gives (62.72 - 54.4) / 16.64 = 0.5. A red of 250
            // is then stored as 125 beside an alpha of 128, so colour never exceeds alpha.
            const float a = std::clamp((outer - d) / (outer - inner), 0.0f, 1.0f);
            std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(r * a));
            p[1] = static_cast<std::uint8_t>(std::lround(g * a));
            p[2] = static_cast<std::uint8_t>(std::lround(b * a));
            p[3] = static_cast<std::uint8_t>(std::lround(255 * a));
        }
    return img;
}

// Where each sprite goes; the same list feeds every contender.
struct Placement {
    float x, y;      // centre, design points (y up)
    float scale;
    float rotation;  // degrees clockwise
};

// Returns the same list on each call because the generator is seeded anew, which is what lets
// OurScene, SdlFrame and the pixel count agree without sharing an object.
std::vector<Placement> framePlacements()
{
    // 25 at scale 0.9, 10 turned, 15 plain; centres on whole points like a laid-out screen.
    std::mt19937 rng(1234);
    // The margin of 80 exceeds half a sprite (64), so unturned sprites lie wholly inside the frame
    // and no contender gains from clipping them.
    std::uniform_real_distribution<float> px(80, kW - 80), py(80, kH - 80);
    std::vector<Placement> out;
    int turned = 0;
    for (int i = 0; i < kSprites; ++i) {
        // Braced initialisation evaluates left to right, so x takes its random number before y.
        // Swapping the draws would change every later placement.
        Placement p{std::floor(px(rng)), std::floor(py(rng)), 1.0f, 0.0f};
        // Even indices give the 25 scaled sprites. Of the 25 odd ones, the first ten are turned
        // and the counter then leaves the remaining 15 plain, so no sprite is both scaled and
        // turned.
        if (i % 2 == 0)
            p.scale = kSmall;
        else if (turned++ < 10)
            p.rotation = kTurn;
        out.push_back(p);
    }
    return out;
}

// The points are in canvas coordinates with y up, and fall on fractions of a pixel. For i = 100, t
// is 0.25, so x = 20 + 0.25 * 660 = 185 and y = 325 + 200 * sin(3) + 37, about 390.2.
std::vector<Vec2> strokePoints()
{
    // A wavy finger stroke across the canvas.
    std::vector<Vec2> pts;
    for (int i = 0; i < kStamps; ++i) {
        const float t = static_cast<float>(i) / kStamps;
        pts.push_back({20 + t * (kCanvasW - 40), kCanvasH / 2.0f + 200 * std::sin(t * 12.0f) + 0.37f * i});
    }
    return pts;
}

// Adds up the area of each sprite's square, transparent corners included; turning does not change
// it. 25 squares of 16384 and 25 of 16384 * 0.81 make about 741,376 pixels, which sizes the
// limit's buffers.
double frameSpritePixels(const std::vector<Placement>& ps)
{
    double sum = 0;
    for (const Placement& p : ps)
        sum += kSprite * kSprite * p.scale * p.scale;
    return sum;
}

// --- our renderer --------------------------------------------------------------------------------

class OurScene {
public:
    // The order matters: the pictures must be on disk, the asset root set and the cache emptied
    // before the first Sprite::create, since sprites name their pictures by file name only.
    OurScene()
    {
        // The process id keeps two benchmark processes running at once from writing to, or
        // deleting, each other's pictures.
        m_dir = std::filesystem::temp_directory_path() / ("velmora-renderbench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_dir);
        save("bg.png", background());
        save("disc.png", softDisc(kSprite, 250, 180, 60));
        save("dot.png", softDisc(kDot, 40, 90, 240));
        FileUtils::instance().setAssetRoot(m_dir.string());
        TextureCache::instance().clear(); // these names, not the app's pictures of the same names

        m_root = Node::create();
        Sprite* bg = Sprite::create("bg.png");
        // With the anchor at the corner the picture extends from the origin, so a background of
        // the frame's own size covers all of it.
        bg->setAnchorPoint({0, 0});
        m_root->addChild(bg);
        for (const Placement& p : framePlacements()) {
            Sprite* s = Sprite::create("disc.png");
            s->setPosition(p.x, p.y);
            s->setScale(p.scale);
            s->setRotation(p.rotation);
            m_root->addChild(s);
            // A second reference beside the one in the tree, so that setTinted can reach the
            // sprites without walking m_root and without touching the background.
            m_sprites.emplace_back(s);
        }
        // A light frame: the background and five plain sprites, as a screen at rest mostly is.
        m_light = Node::create();
        Sprite* lightBg = Sprite::create("bg.png");
        lightBg->setAnchorPoint({0, 0});
        m_light->addChild(lightBg);
        for (int i = 0; i < 5; ++i) {
            Sprite* s = Sprite::create("disc.png");
            s->setPosition(150.0f + 170.0f * i, 300.0f + 40.0f * i);
            m_light->addChild(s);
        }
        m_canvas = RenderTexture::create(kCanvasW, kCanvasH);
        std::mt19937 rng(77);
        std::uniform_int_distribution<int> degrees(0, 359);
        for (Vec2 pt : strokePoints()) {
            Sprite* s = Sprite::create("dot.png");
            s->setPosition(pt);
            // The dots are never added to a parent node. These references keep them alive between
            // calls to stamp.
            m_dots.emplace_back(s);
            Sprite* t = Sprite::create("dot.png");
            t->setPosition(pt);
            t->setColor(kPaint);
            m_tintedDots.emplace_back(t);
            // The colouring book's own dots: half size, tinted, each turned by whole degrees.
            Sprite* k = Sprite::create("dot.png");
            k->setPosition(pt);
            k->setScale(0.5f);
            k->setColor(kPaint);
            // The angles come from a separate seeded generator, so each run turns the strokes the
            // same way and the frame's placements are unaffected.
            k->setRotation(static_cast<float>(degrees(rng)));
            m_strokeDots.emplace_back(k);
        }
        m_frame.width = kW;
        m_frame.height = kH;
        m_frame.pixels.assign(static_cast<std::size_t>(kW) * kH * 4, 0);
    }
    ~OurScene()
    {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing
        // out of the destructor.
        std::filesystem::remove_all(m_dir, ec);
    }

    // Changes the busy frame's 50 sprites only and stays in force until the next call. Callers
    // that share one scene therefore set it before each drawFrame.
    void setTinted(bool on)
    {
        for (auto& s : m_sprites) {
            s->setColor(on ? kTint : Color3B::white());
            s->setOpacity(on ? kHalf : 255);
        }
    }
    // Nothing is cleared first: the background is opaque and covers the frame, so what an earlier
    // draw left there does not show.
    void drawFrame()
    {
        Renderer r(m_frame);
        engine::visit(r, *m_root);
        // Only this method records statistics. Light frames drawn later leave the figures of the
        // last busy frame in place.
        m_stats = r.stats();
    }
    /// The light frame as a frame of the app is drawn: black first, unless (skipClear) the opaque
    /// background that covers the frame makes it needless.
    void drawLightFrame(bool skipClear)
    {
        Renderer r(m_frame);
        if (skipClear)
            r.clearBeforeDrawing({0, 0, 0, 255});
        else
            r.clear({0, 0, 0, 255});
        engine::visit(r, *m_light);
        r.finish();
    }
    // The order is relied on: BM_Render400Stamps casts its arguments 0, 1 and 2 straight to these
    // values.
    enum class Stamps { Plain, Tinted, Strokes };
    void stamp(Stamps which = Stamps::Plain)
    {
        const auto& dots = which == Stamps::Plain ? m_dots : which == Stamps::Tinted ? m_tintedDots : m_strokeDots;
        // All 400 dots go between one begin and one end, so the cost of opening and closing the
        // texture is paid once per stroke rather than once per dot.
        m_canvas->begin();
        for (auto& d : dots)
            m_canvas->drawNode(*d);
        m_canvas->end();
    }
    const Image& frame() const { return m_frame; }
    const Renderer::Stats& stats() const { return m_stats; }

private:
    void save(const std::string& name, const Image& img)
    {
        std::string error;
        img.savePng((m_dir / name).string(), error);
    }

    std::filesystem::path m_dir;
    RefPtr<Node> m_root;
    RefPtr<Node> m_light;
    std::vector<RefPtr<Sprite>> m_sprites, m_dots, m_tintedDots, m_strokeDots;
    RefPtr<RenderTexture> m_canvas;
    Image m_frame;
    Renderer::Stats m_stats;
};

// --- the limit: a plain premultiplied source-over loop, no transform ------------------------------

class Limit {
public:
    // The source repeats the disc, 65,536 bytes per copy, so the loop meets the same mix of
    // opaque, partly transparent and empty pixels as the sprites have. The target starts at 90 in
    // every channel, and each run blends over the result of the one before.
    explicit Limit(std::size_t pixels) : m_src(pixels * 4), m_dst(pixels * 4, 90)
    {
        const Image disc = softDisc(kSprite, 250, 180, 60);
        for (std::size_t i = 0; i < m_src.size(); ++i)
            m_src[i] = disc.pixels[i % disc.pixels.size()];
    }
    void run()
    {
        std::uint8_t* d = m_dst.data();
        const std::uint8_t* s = m_src.data();
        const int n = static_cast<int>(m_src.size() / 4);
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        int i = 0;
        // Each pass handles four pixels, or 16 bytes; the stamp buffer of 102,400 pixels takes
        // 25,600 passes. The loads and stores are the unaligned kind, so the vectors need no
        // special alignment.
        for (; i + 4 <= n; i += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
            // Interleaving with zero widens each byte to 16 bits, enough for a channel times an
            // alpha, at most 255 * 255 = 65,025. The low half holds the first two pixels and the
            // high half the other two.
            const __m128i lo = blend::over16(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
            const __m128i hi = blend::over16(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
            // Packing narrows the channels back to bytes, clamped to 0..255, and restores the
            // order of the four pixels.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
        }
#else
        // Without SSE2 the limit is the library's own single-pixel blend, with the default blend
        // function and an opacity of 255, so its ratios are not comparable with those of an SSE2
        // build.
        for (int i = 0; i < n; ++i)
            blend::blendPixel(d + i * 4, s + i * 4, BlendFunc{}, 255);
#endif
        benchmark::DoNotOptimize(m_dst.data());
    }

private:
    std::vector<std::uint8_t> m_src, m_dst;
};

// --- scaled pictures: ours and pixman's bilinear filter ------------------------------------------

// 25 soft discs at scale 0.9 over the background (the scaled half of the busy frame), each with its
// top-left corner on a whole pixel so that both renderers sample at the same points.
constexpr int kScaledCount = 25;
constexpr double kScaledScale = 0.9;

std::vector<std::pair<int, int>> scaledCorners()
{
    std::mt19937 rng(4321);
    // A scaled disc is 128 * 0.9 = 115.2 pixels wide, and pixman is given 117. The furthest corner
    // is 894 across and 638 down, so both fit inside the frame and nothing is clipped.
    std::uniform_int_distribution<int> px(0, kW - 130), py(0, kH - 130);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < kScaledCount; ++i)
        out.emplace_back(px(rng), py(rng));
    return out;
}

class OurScaled {
public:
    OurScaled() : m_bg(background()), m_disc(Texture::create(softDisc(kSprite, 250, 180, 60), "disc")), m_corners(scaledCorners())
    {
        m_frame = m_bg;
    }
    void draw()
    {
        // Each draw starts again from the untouched background in m_bg, so discs do not build up.
        // PixmanScaled makes the same copy, so this cost falls on both sides of the ratio.
        std::memcpy(m_frame.pixels.data(), m_bg.pixels.data(), m_bg.pixels.size());
        Renderer r(m_frame);
        const float side = static_cast<float>(kSprite * kScaledScale);
        // The corners count y down from the top, while the transform wants the lower edge with y
        // up. A top of 100 gives 768 - 100 - 115.2 = 552.8, and adding the height of 115.2 puts
        // the upper edge at 668, which is 100 below the top.
        for (auto [x, top] : m_corners)
            r.drawQuad(*m_disc, Rect{0, 0, kSprite, kSprite},
                       Affine{static_cast<float>(kScaledScale), 0, 0, static_cast<float>(kScaledScale),
                              static_cast<float>(x), static_cast<float>(kH) - static_cast<float>(top) - side},
                       {255, 255, 255, 255}, BlendFunc{});
    }
    const Image& frame() const { return m_frame; }

private:
    Image m_bg, m_frame;
    RefPtr<Texture> m_disc;
    std::vector<std::pair<int, int>> m_corners;
};

#if defined(VELMORA_BENCH_PIXMAN)
// Premultiplied R, G, B, A bytes in memory are pixman's a8b8g8r8 on a little-endian machine.
class PixmanScaled {
public:
    PixmanScaled() : m_bg(background()), m_discPixels(softDisc(kSprite, 250, 180, 60)), m_corners(scaledCorners())
    {
        // Must come before the image is created below: pixman draws straight into these bytes and
        // keeps only the pointer, so the buffer must not be reallocated afterwards.
        m_frame = m_bg;
        m_dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kW, kH, reinterpret_cast<uint32_t*>(m_frame.pixels.data()), kW * 4);
        m_src = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSprite, kSprite,
                                         reinterpret_cast<uint32_t*>(m_discPixels.pixels.data()), kSprite * 4);
        pixman_transform_t t;
        // A pixman transform maps target positions back to source positions, so it is the inverse
        // of the drawing scale: 1 / 0.9, about 1.11 source pixels for each target pixel.
        pixman_transform_init_scale(&t, pixman_double_to_fixed(1.0 / kScaledScale), pixman_double_to_fixed(1.0 / kScaledScale));
        pixman_image_set_transform(m_src, &t);
        pixman_image_set_filter(m_src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    ~PixmanScaled()
    {
        if (m_src)
            pixman_image_unref(m_src);
        if (m_dst)
            pixman_image_unref(m_dst);
    }
    // The pixman images point into this object's own pixel buffers and are released by its
    // destructor. A copy would share the pointers and release them twice.
    PixmanScaled(const PixmanScaled&) = delete;
    PixmanScaled& operator=(const PixmanScaled&) = delete;
    bool ok() const { return m_src && m_dst; }
    void draw()
    {
        std::memcpy(m_frame.pixels.data(), m_bg.pixels.data(), m_bg.pixels.size());
        // Rounds 115.2 up to 116 and adds one, to take in the filtered edge. Samples outside the
        // source count as transparent, because no repeat mode is set, so the extra pixels leave
        // the background unchanged.
        const int side = static_cast<int>(std::ceil(kSprite * kScaledScale)) + 1;
        for (auto [x, top] : m_corners)
            pixman_image_composite32(PIXMAN_OP_OVER, m_src, nullptr, m_dst, 0, 0, 0, 0, x, top, side, side);
    }
    const Image& frame() const { return m_frame; }

private:
    Image m_bg, m_discPixels, m_frame;
    pixman_image_t* m_dst = nullptr;
    pixman_image_t* m_src = nullptr;
    std::vector<std::pair<int, int>> m_corners;
};
#endif

// --- SDL2's software renderer --------------------------------------------------------------------

#if defined(VELMORA_BENCH_SDL)
class SdlScene {
public:
    // One format serves both the surface and the textures, so copies between them need no
    // reordering of channels. If either step fails m_renderer stays null, and ok() reports it.
    SdlScene(int w, int h, Uint32 format) : m_format(format)
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    }
    // Goes from dependent to owner: textures belong to the renderer, and the renderer draws into
    // the surface's memory, so the surface has to go last.
    ~SdlScene()
    {
        for (SDL_Texture* t : m_textures)
            SDL_DestroyTexture(t);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_surface)
            SDL_FreeSurface(m_surface);
    }
    bool ok() const { return m_renderer != nullptr; }

    // SDL blends straight (not premultiplied) alpha: hand it the same picture un-premultiplied.
    SDL_Texture* upload(const Image& img, bool blended)
    {
        SDL_Texture* t = SDL_CreateTexture(m_renderer, m_format, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!t)
            return nullptr;
        std::vector<Uint32> px(static_cast<std::size_t>(img.width) * img.height);
        SDL_PixelFormat* f = SDL_AllocFormat(m_format);
        for (std::size_t i = 0; i < px.size(); ++i) {
            const std::uint8_t* p = &img.pixels[i * 4];
            // Undoes the multiplication by alpha: 125 at alpha 128 becomes 125 * 255 / 128 = 249.
            // A zero alpha gives zero and avoids the division, and the clamp keeps a colour larger
            // than its alpha within a byte.
            auto un = [&](int c) { return static_cast<Uint8>(p[3] ? std::min(255, c * 255 / p[3]) : 0); };
            px[i] = SDL_MapRGBA(f, un(p[0]), un(p[1]), un(p[2]), p[3]);
        }
        SDL_FreeFormat(f);
        SDL_UpdateTexture(t, nullptr, px.data(), img.width * 4);
        // The unblended mode overwrites the target, which suits an opaque background and spares
        // SDL the blending work.
        SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        m_textures.push_back(t);
        return t;
    }
    SDL_Renderer* renderer() const { return m_renderer; }
    int height() const { return m_surface->h; }

private:
    Uint32 m_format;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
};

class SdlFrame {
public:
    // If the scene could not be set up the textures stay null and ok() is false. The other methods
    // are to be called only when ok() is true.
    explicit SdlFrame(Uint32 format) : m_sdl(kW, kH, format)
    {
        if (!m_sdl.ok())
            return;
        m_bg = m_sdl.upload(background(), false);
        m_disc = m_sdl.upload(softDisc(kSprite, 250, 180, 60), true);
        m_places = framePlacements();
    }
    bool ok() const { return m_sdl.ok() && m_bg && m_disc; }
    void setTinted(bool on)
    {
        // SDL multiplies each texel by these values over 255, so 255 leaves the picture as it is.
        // They stay with the texture until changed, and the background has its own texture and
        // keeps its colours.
        SDL_SetTextureColorMod(m_disc, on ? kTint.r : 255, on ? kTint.g : 255, on ? kTint.b : 255);
        SDL_SetTextureAlphaMod(m_disc, on ? kHalf : 255);
    }
    void draw()
    {
        SDL_Renderer* r = m_sdl.renderer();
        SDL_RenderCopy(r, m_bg, nullptr, nullptr);
        for (const Placement& p : m_places) {
            // Placement gives the centre with y up, SDL wants the upper left corner. A plain
            // sprite centred at y = 100 starts at 768 - 100 - 64 = 604.
            const float size = kSprite * p.scale;
            // SDL's y runs down from the top.
            const SDL_FRect dst{p.x - size / 2, kH - p.y - size / 2, size, size};
            // SDL also turns clockwise in degrees, so the angle passes unchanged, and the null
            // centre makes it turn about the middle of dst.
            if (p.rotation != 0)
                SDL_RenderCopyExF(r, m_disc, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(r, m_disc, nullptr, &dst);
        }
        // SDL may queue drawing commands. The flush makes it carry them out here, so their cost
        // falls within the timed call.
        SDL_RenderFlush(r);
    }

private:
    SdlScene m_sdl;
    SDL_Texture* m_bg = nullptr;
    SDL_Texture* m_disc = nullptr;
    std::vector<Placement> m_places;
};

class SdlStamps {
public:
    SdlStamps() : m_sdl(kCanvasW, kCanvasH, SDL_PIXELFORMAT_ARGB8888)
    {
        if (!m_sdl.ok())
            return;
        m_dot = m_sdl.upload(softDisc(kDot, 40, 90, 240), true);
        m_points = strokePoints();
    }
    bool ok() const { return m_sdl.ok() && m_dot; }
    void setTinted(bool on)
    {
        SDL_SetTextureColorMod(m_dot, on ? kPaint.r : 255, on ? kPaint.g : 255, on ? kPaint.b : 255);
    }
    void draw()
    {
        SDL_Renderer* r = m_sdl.renderer();
        for (Vec2 p : m_points) {
            // Corners are rounded to whole pixels, whereas our own dots keep the fractional
            // position. For i = 100 the dot lands at x = 185 - 8 = 177 and y = 650 - 390.2 - 8,
            // rounded to 252.
            const SDL_Rect dst{static_cast<int>(std::lround(p.x - kDot / 2.0f)),
                               static_cast<int>(std::lround(kCanvasH - p.y - kDot / 2.0f)), kDot, kDot};
            SDL_RenderCopy(r, m_dot, nullptr, &dst);
        }
        SDL_RenderFlush(r);
    }

private:
    SdlScene m_sdl;
    SDL_Texture* m_dot = nullptr;
    std::vector<Vec2> m_points;
};
#endif

// --- the side-by-side harness --------------------------------------------------------------------

struct Contender {
    std::string name;
    int iterations;               // per round
    // The lambdas stored here capture local objects by reference, so they may be called only while
    // the function that built them is running.
    std::function<void()> run;
    std::vector<double> perRound; // ms per iteration
};

// Sorts its own copy. The caller's list must keep its order, because medianRatio pairs entries by
// round. An even count averages the middle two, so 1, 2, 3, 10 gives 2.5, and an empty list gives
// 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Divides round by round before taking the median. Times of 6, 12, 6 against 3, 6, 3 give 2 in
// each round, although the middle round ran at half speed. A result above 1 means that a is the
// slower.
double medianRatio(const Contender& a, const Contender& b)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < a.perRound.size() && i < b.perRound.size(); ++i)
        r.push_back(a.perRound[i] / b.perRound[i]);
    return median(r);
}

} // namespace

static void BM_RenderSideBySide(benchmark::State& state)
{
    constexpr int kRounds = 31;
    OurScene ours;
    const std::vector<Placement> places = framePlacements();
    // 786,432 background pixels plus the sprites' squares, about 1.53 million in all: the number
    // of pixels blended in the limit's frame run.
    const double framePixels = static_cast<double>(kW) * kH + frameSpritePixels(places);
    Limit frameLimit(static_cast<std::size_t>(framePixels));
    Limit stampLimit(static_cast<std::size_t>(kStamps) * kDot * kDot);

    // The names are also the keys by which the goals table finds its contenders. A name changed
    // here but not there makes the ratio disappear from the report without an error.
    std::vector<Contender> cs;
    // Both busy-frame contenders share one scene, so each sets the tint it needs. The time of that
    // call, a loop over 50 sprites, is part of the measurement.
    cs.push_back({"ours frame", 10, [&] { ours.setTinted(false); ours.drawFrame(); }, {}});
    cs.push_back({"ours frame tinted+half", 10, [&] { ours.setTinted(true); ours.drawFrame(); }, {}});
    cs.push_back({"limit frame", 10, [&] { frameLimit.run(); }, {}});
    OurScaled oursScaled;
    cs.push_back({"ours 25 scaled (0.9)", 20, [&] { oursScaled.draw(); }, {}});
#if defined(VELMORA_BENCH_PIXMAN)
    PixmanScaled pixmanScaled;
    if (pixmanScaled.ok())
        cs.push_back({"pixman 25 scaled (0.9)", 20, [&] { pixmanScaled.draw(); }, {}});
#endif
    cs.push_back({"ours light frame, cleared", 10, [&] { ours.drawLightFrame(false); }, {}});
    cs.push_back({"ours light frame", 10, [&] { ours.drawLightFrame(true); }, {}});
    cs.push_back({"ours 400 stamps", 100, [&] { ours.stamp(); }, {}});
    cs.push_back({"ours 400 stamps tinted", 100, [&] { ours.stamp(OurScene::Stamps::Tinted); }, {}});
    cs.push_back({"ours 400 strokes (0.5, turned)", 100, [&] { ours.stamp(OurScene::Stamps::Strokes); }, {}});
    cs.push_back({"limit 400 stamps", 100, [&] { stampLimit.run(); }, {}});
#if defined(VELMORA_BENCH_SDL)
    SdlFrame sdlArgb(SDL_PIXELFORMAT_ARGB8888), sdlRgba(SDL_PIXELFORMAT_RGBA32);
    SdlStamps sdlStamps;
    // The SDL contenders are added together or not at all, so a partial setup never yields half a
    // comparison.
    const bool sdl = sdlArgb.ok() && sdlRgba.ok() && sdlStamps.ok();
    if (sdl) {
        cs.push_back({"SDL2 frame ARGB8888", 10, [&] { sdlArgb.setTinted(false); sdlArgb.draw(); }, {}});
        cs.push_back({"SDL2 frame RGBA32", 10, [&] { sdlRgba.setTinted(false); sdlRgba.draw(); }, {}});
        cs.push_back({"SDL2 frame tinted+half ARGB8888", 10, [&] { sdlArgb.setTinted(true); sdlArgb.draw(); }, {}});
        cs.push_back({"SDL2 400 stamps ARGB8888", 100, [&] { sdlStamps.setTinted(false); sdlStamps.draw(); }, {}});
        cs.push_back({"SDL2 400 stamps tinted ARGB8888", 100, [&] { sdlStamps.setTinted(true); sdlStamps.draw(); }, {}});
    }
#endif
    for (auto& c : cs)
        c.run(); // warm caches and lazily built state

    for (auto _ : state) {
        // Keeps the results of the latest pass only, should the outer loop run more than once.
        for (auto& c : cs)
            c.perRound.clear();
        for (int round = 0; round < kRounds; ++round)
            for (auto& c : cs) {
                // The clock is read around a whole batch rather than each call, which spreads its
                // own cost over 10 to 100 iterations; the division below brings the time back to
                // one.
                const auto t0 = std::chrono::steady_clock::now();
                for (int i = 0; i < c.iterations; ++i)
                    c.run();
                const auto t1 = std::chrono::steady_clock::now();
                c.perRound.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / c.iterations);
            }
    }

    auto find = [&](const std::string& n) -> const Contender* {
        for (const auto& c : cs)
            if (c.name == n)
                return &c;
        return nullptr;
    };
    std::printf("\nRender side by side: %d interleaved rounds, medians\n", kRounds);
    std::printf("  frame pixels (background + sprite areas): %.0f; stamp pixels: %d\n", framePixels, kStamps * kDot * kDot);
    for (const auto& c : cs)
        std::printf("  %-34s %8.3f ms\n", c.name.c_str(), median(c.perRound));
    // These counts come from the last busy frame drawn, which is the tinted one, as that contender
    // follows the plain one in each round.
    std::printf("  our quads last frame: %llu direct, %llu smooth\n",
                static_cast<unsigned long long>(ours.stats().directQuads),
                static_cast<unsigned long long>(ours.stats().smoothQuads));
    struct Goal {
        const char* label;
        const char* a;
        const char* b;
        // A limit of 0 marks a ratio that is printed without being judged.
        double limit;
        bool atMost; // ratio a/b must be <= limit (else >=)
    };
    // Ratios with our time on top have an upper bound, and those with SDL2's time on top a lower
    // one. A goal of 1.75 asks that SDL2 take at least 1.75 times as long as we do.
    const Goal goals[] = {
        {"ours frame / limit frame", "ours frame", "limit frame", 3.0, true},
        {"SDL2 ARGB frame / ours frame", "SDL2 frame ARGB8888", "ours frame", 1.75, false},
        {"SDL2 RGBA frame / ours frame", "SDL2 frame RGBA32", "ours frame", 0, false},
        {"ours tinted / ours frame", "ours frame tinted+half", "ours frame", 1.3, true},
        {"SDL2 tinted / ours tinted", "SDL2 frame tinted+half ARGB8888", "ours frame tinted+half", 0, false},
        {"SDL2 stamps / ours stamps", "SDL2 400 stamps ARGB8888", "ours 400 stamps", 3.0, false},
        {"ours stamps / limit stamps", "ours 400 stamps", "limit 400 stamps", 3.0, true},
        {"SDL2 tinted stamps / ours tinted", "SDL2 400 stamps tinted ARGB8888", "ours 400 stamps tinted", 3.0, false},
        {"ours tinted stamps / limit stamps", "ours 400 stamps tinted", "limit 400 stamps", 3.0, true},
        {"ours strokes / ours stamps", "ours 400 strokes (0.5, turned)", "ours 400 stamps", 3.0, true},
        {"light frame / light frame cleared", "ours light frame", "ours light frame, cleared", 0.8, true},
        {"ours scaled / pixman scaled", "ours 25 scaled (0.9)", "pixman 25 scaled (0.9)", 1.0, true},
    };
#if defined(VELMORA_BENCH_PIXMAN)
    if (pixmanScaled.ok()) {
        // The two outputs side by side, so that the times compare the same work.
        const Image& a = oursScaled.frame();
        const Image& b = pixmanScaled.frame();
        int most = 0;
        std::size_t differing = 0;
        // One index serves both images, as both are copies of the same background and so equal in
        // size. A difference of 1 is put down to rounding and is not counted.
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            const int d = std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
            most = std::max(most, d);
            differing += d > 1 ? 1 : 0;
        }
        std::printf("  ours vs pixman scaled: largest channel difference %d, %zu of %zu channels differ by more than 1\n",
                    most, differing, a.pixels.size());
    }
#endif
    std::printf("  ratios (median of per-round ratios):\n");
    for (const Goal& g : goals) {
        const Contender* a = find(g.a);
        const Contender* b = find(g.b);
        // A contender that was not built in, or whose setup failed, has no entry, so its rows are
        // left out.
        if (!a || !b)
            continue;
        const double r = medianRatio(*a, *b);
        if (g.limit == 0) {
            std::printf("  %-34s %6.2f  (for information)\n", g.label, r);
        } else {
            const bool met = g.atMost ? r <= g.limit : r >= g.limit;
            std::printf("  %-34s %6.2f  (goal %s %.2f)  %s\n", g.label, r, g.atMost ? "<=" : ">=", g.limit,
                        met ? "met" : "MISSED");
        }
        // Stored for judged and informational ratios alike, so they also appear in the library's
        // own output. A missed goal is only printed and does not fail the benchmark.
        state.counters[g.label] = r;
    }
    std::fflush(stdout);
}
// One iteration is enough, since the body repeats its own rounds. Left to choose a count, the
// library could run the whole set of rounds several times.
BENCHMARK(BM_RenderSideBySide)->Iterations(1)->Unit(benchmark::kMillisecond);

// Plain Google Benchmark cases for the three workloads (ours only).
static void BM_RenderFrame(benchmark::State& state)
{
    OurScene ours;
    // Set once, outside the timed loop, so this case measures drawing alone, unlike the
    // side-by-side contenders.
    ours.setTinted(state.range(0) != 0);
    for (auto _ : state)
        ours.drawFrame();
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->ArgName("tinted")->Unit(benchmark::kMicrosecond);

static void BM_Render400Stamps(benchmark::State& state)
{
    OurScene ours;
    const auto which = static_cast<OurScene::Stamps>(state.range(0));
    for (auto _ : state)
        ours.stamp(which);
}
// 0: plain, 1: tinted, 2: the colouring book's strokes (half size, tinted, turned).
BENCHMARK(BM_Render400Stamps)->Arg(0)->Arg(1)->Arg(2)->ArgName("kind")->Unit(benchmark::kMicrosecond);

// The scaled pictures alone (ours), for profiles of the bilinear rows.
static void BM_RenderScaled(benchmark::State& state)
{
    // The time per draw includes restoring the background, a copy of 1024 * 768 * 4 = 3,145,728
    // bytes, besides the 25 discs.
    OurScaled ours;
    for (auto _ : state)
        ours.draw();
}
BENCHMARK(BM_RenderScaled)->Unit(benchmark::kMicrosecond);
