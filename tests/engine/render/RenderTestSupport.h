#pragma once
// Small synthetic pictures and pixel probes for renderer tests. Pictures are written as PNGs into a
// scratch asset folder so that sprites load them the ordinary way.
#include "engine/EngineTest.h"
#include "support/TempFolder.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace rendertest {

using engine::Color4B;
using engine::Image;

inline Image solid(int w, int h, Color4B premultiplied)
{
    Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        img.pixels[i * 4] = premultiplied.r;
        img.pixels[i * 4 + 1] = premultiplied.g;
        img.pixels[i * 4 + 2] = premultiplied.b;
        img.pixels[i * 4 + 3] = premultiplied.a;
    }
    return img;
}

/// Sets pixel (x, yFromTop) of a picture.
inline void put(Image& img, int x, int yFromTop, Color4B c)
{
    std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(yFromTop) * img.width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

/// The pixel at column x, row y counted from the bottom (target space).
inline Color4B at(const Image& img, int x, int yUp)
{
    const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(img.height - 1 - yUp) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline bool near(Color4B got, Color4B want, int tol)
{
    return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol &&
           std::abs(got.a - want.a) <= tol;
}

inline std::string str(Color4B c)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

/// Passes when the pixel at (x, yUp) is within tol of want on every channel.
inline testing::AssertionResult pixelIs(const Image& img, int x, int yUp, Color4B want, int tol)
{
    const Color4B got = at(img, x, yUp);
    if (near(got, want, tol))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << "," << yUp << ") is " << str(got) << ", want " << str(want);
}

#define EXPECT_PIXEL(img, x, y, want, tol) EXPECT_TRUE(rendertest::pixelIs(img, x, y, want, tol))

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

/// A soft round dot (premultiplied), opaque inside and fading out at the rim, as brushes use.
inline Image softDot(int size, Color4B c)
{
    Image img = solid(size, size, kClear);
    const double centre = size / 2.0, inner = size * 0.3, outer = size * 0.49;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            const double a = std::clamp((outer - d) / (outer - inner), 0.0, 1.0);
            auto ch = [&](int v) { return static_cast<std::uint8_t>(std::lround(v * a)); };
            put(img, x, y, {ch(c.r), ch(c.g), ch(c.b), ch(255)});
        }
    return img;
}

/// A running scene plus a scratch asset folder for synthetic pictures.
class RenderTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_dir = testsupport::tempFolder("render");
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(m_dir.string());
        engine::TextureCache::instance().clear();
    }
    void TearDown() override
    {
        engine::TextureCache::instance().clear();
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
        EngineTest::TearDown();
    }

    /// A sprite showing img (saved under name first; alpha must survive un-premultiplying).
    engine::Sprite* sprite(const std::string& name, const Image& img)
    {
        std::string error;
        EXPECT_TRUE(img.savePng((m_dir / name).string(), error)) << error;
        engine::Sprite* s = engine::Sprite::create(name);
        EXPECT_NE(s->texture(), nullptr);
        return s;
    }

    /// Four-colour picture: red top-left, green top-right, blue bottom-left, white bottom-right.
    static Image quadrants(int half)
    {
        Image img = solid(half * 2, half * 2, kClear);
        for (int y = 0; y < half * 2; ++y)
            for (int x = 0; x < half * 2; ++x)
                put(img, x, y, y < half ? (x < half ? kRed : kGreen) : (x < half ? kBlue : kWhite));
        return img;
    }

    std::filesystem::path m_dir;
    std::string m_savedRoot;
};

} // namespace rendertest
