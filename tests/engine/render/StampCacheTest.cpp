/*
 * Draws the same turned quad twice, once straight into an image and once through a renderer that
 * has been given a StampCache, then compares the two images byte by byte. The images start as
 * copies of one another, so a difference comes from the stamped path. One cache outlives the
 * short-lived renderers of a loop, which lets its size show whether stamps are shared, while the
 * stampedQuads count belongs to a single renderer. Soft dots get a looser tolerance than the arrow
 * at one pixel a point, whose stamps must match to within rounding.
 */
#include "engine/render/RenderTestSupport.h"

#include "engine/render/StampCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SceneDrawing.h"

#include <cmath>
#include <cstring>

namespace {

using namespace rendertest;
using engine::Affine;
using engine::BlendFactor;
using engine::BlendFunc;
using engine::Rect;
using engine::RenderTexture;
using engine::Renderer;
using engine::StampCache;
using engine::Texture;

constexpr BlendFunc kOver{};
// Adds no colour and keeps the destination times one minus the source alpha: under alpha 255 a
// pixel becomes clear, under 0 it stays, and under 128 a channel of 255 drops to about 127.
constexpr BlendFunc kErase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

// A picture that a turn plainly changes: an arrow of colours.
Image arrow(int size)
{
    Image img = solid(size, size, kClear);
    // The whole-number division x / 3 sets the half-height: at size 16, column 2 has just row 8
    // while column 13 has rows 4 to 12. The loop bounds leave a clear margin of two pixels.
    for (int y = 2; y < size - 2; ++y)
        for (int x = 2; x < size - 2; ++x)
            if (std::abs(y - size / 2) <= x / 3)
                put(img, x, y, x < size / 2 ? kRed : kBlue);
    return img;
}

// A turn by `degrees` (clockwise) and a scale about the quad's centre placed at (cx, cy); with
// `onQuarters` the quad's corner is moved to the nearest quarter pixel, where stamps land exactly.
Affine turned(double degrees, double scale, double w, double h, double cx, double cy, bool onQuarters = true)
{
    const double t = -degrees * 3.14159265358979323846 / 180.0;
    const double a = scale * std::cos(t), b = scale * std::sin(t), c = -b, d = a;
    // Solves for the translation that sends the quad's middle (w/2, h/2) to (cx, cy). Unturned, at
    // scale 0.5, a 24 by 24 quad centred on (20.25, 16.75) gets its corner at (14.25, 10.75).
    double tx = cx - (a * w / 2 + c * h / 2), ty = cy - (b * w / 2 + d * h / 2);
    // Rounding shifts the whole quad by at most an eighth of a pixel on each axis, so its centre
    // may end slightly off (cx, cy).
    if (onQuarters) {
        tx = std::round(tx * 4) / 4;
        ty = std::round(ty * 4) / 4;
    }
    return Affine{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d),
                  static_cast<float>(tx), static_cast<float>(ty)};
}

struct Difference {
    int max = 0;
    double mean = 0;
};

// Both images must have the same size, since b is read at the indices of a. The maximum catches a
// single wrong pixel; the mean also counts the clear background, so in a 40 by 32 image a mean of
// 1.0 allows a total of 5120.
Difference compare(const Image& a, const Image& b)
{
    Difference d;
    double total = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int diff = std::abs(a.pixels[i] - b.pixels[i]);
        d.max = std::max(d.max, diff);
        total += diff;
    }
    d.mean = total / static_cast<double>(a.pixels.size());
    return d;
}

class StampCacheTest : public RenderTest {};

TEST_F(StampCacheTest, RoundDotsTurnedAnyWayAreOneStampPerScaleAndPhaseAndLookAsIfDrawnDirectly)
{
    engine::RefPtr<Texture> dot = Texture::create(softDot(24, {200, 40, 90, 255}), "dot");
    ASSERT_TRUE(dot->isRound());
    // Shared by all 52 turns of the loop; a cache made inside it could not show that turns reuse a
    // stamp.
    StampCache stamps;
    for (int degrees = 0; degrees < 360; degrees += 7) {
        SCOPED_TRACE(degrees);
        const Affine m = turned(degrees, 0.5, 24, 24, 20.25, 16.75); // on the quarter-pixel grid
        Image direct = solid(40, 32, kClear), stamped = direct;
        Renderer plain(direct), canvas(stamped);
        canvas.setStampCache(&stamps);
        plain.drawQuad(*dot, Rect{0, 0, 24, 24}, m, {255, 255, 255, 255}, kOver);
        canvas.drawQuad(*dot, Rect{0, 0, 24, 24}, m, {255, 255, 255, 255}, kOver);
        // Without this check, a quad that fell back to direct drawing would match the other image
        // and pass.
        EXPECT_EQ(canvas.stats().stampedQuads, 1u);
        const Difference d = compare(direct, stamped);
        // Drawn unturned: within the resampling noise of a turn.
        EXPECT_LE(d.max, 24);
        EXPECT_LE(d.mean, 1.0);
    }
    EXPECT_LE(stamps.size(), 2u) << "a round dot needs no stamp of its own per turn";
}

TEST_F(StampCacheTest, APictureAtTwoPixelsAPointStampsAsItIsDrawnDirectly)
{
    // The brush dot at twice the size: its points are half its pixels, on the stamped path too.
    engine::RefPtr<Texture> arrowTwice = Texture::create(arrow(32), "arrow@2");
    // The 32-pixel arrow now measures 16 points and the 48-pixel dot 24, so the source rectangles
    // below are in points, not pixels.
    arrowTwice->setPixelsPerPoint({2, 2});
    engine::RefPtr<Texture> dotTwice = Texture::create(softDot(48, {200, 40, 90, 255}), "dot@2");
    dotTwice->setPixelsPerPoint({2, 2});
    StampCache stamps;
    for (Texture* t : {arrowTwice.get(), dotTwice.get()}) {
        SCOPED_TRACE(t->name());
        const float side = t->pointSize().width;
        // The scale comes to one target pixel a point, so a target pixel spans two texture pixels
        // along each side.
        const Affine m = turned(33, 0.5 * 2, side, side, 20.25, 16.75); // into a target of 2 px a point
        Image direct = solid(40, 32, kClear), stamped = direct;
        Renderer plain(direct), canvas(stamped);
        canvas.setStampCache(&stamps);
        plain.drawQuad(*t, Rect{0, 0, side, side}, m, {255, 255, 255, 255}, kOver);
        canvas.drawQuad(*t, Rect{0, 0, side, side}, m, {255, 255, 255, 255}, kOver);
        EXPECT_EQ(canvas.stats().stampedQuads, 1u);
        const Difference d = compare(direct, stamped);
        EXPECT_LE(d.max, 24);
        EXPECT_LE(d.mean, 1.0);
    }
}

TEST_F(StampCacheTest, OtherPicturesMatchTheDirectDrawingAndRepeatedTransformsReuseTheirStamp)
{
    engine::RefPtr<Texture> pic = Texture::create(arrow(16), "arrow");
    ASSERT_FALSE(pic->isRound());
    StampCache stamps;
    const Color4B tints[] = {{255, 255, 255, 255}, {220, 40, 60, 255}, {220, 40, 60, 128}};
    for (const Color4B tint : tints) {
        for (const double degrees : {30.0, 90.0, 211.0}) {
            SCOPED_TRACE(testing::Message() << str(tint) << " " << degrees);
            const Affine m = turned(degrees, 1.5, 16, 16, 18.5, 14.25);
            // Over a coloured, partly transparent ground the result also depends on how the
            // stamp's alpha is blended.
            Image direct = solid(40, 32, {30, 60, 90, 160}), stamped = direct;
            Renderer plain(direct), canvas(stamped);
            canvas.setStampCache(&stamps);
            // The second draw repeats the transform, so it must raise the count without adding a
            // stamp: 18 stamped draws end in three stamps.
            for (int twice = 0; twice < 2; ++twice) {
                plain.drawQuad(*pic, Rect{0, 0, 16, 16}, m, tint, kOver);
                canvas.drawQuad(*pic, Rect{0, 0, 16, 16}, m, tint, kOver);
            }
            EXPECT_EQ(canvas.stats().stampedQuads, 2u);
            EXPECT_LE(compare(direct, stamped).max, 2) << "within rounding";
        }
    }
    EXPECT_EQ(stamps.size(), 3u) << "one stamp per transform, whatever the tint";
}

TEST_F(StampCacheTest, PositionsSnapToAQuarterPixel)
{
    engine::RefPtr<Texture> pic = Texture::create(arrow(16), "arrow");
    StampCache stamps;
    // The corner falls at about (5.256, 10.616), which snaps to (5.25, 10.5): a shift of roughly
    // 0.12 pixel upwards, enough to see in the comparison.
    const Affine off = turned(30, 1.2, 16, 16, 18.37, 14.13, false);
    Image direct = solid(40, 32, kClear), stamped = direct, snapped = direct;
    Renderer plain(direct), canvas(stamped), grid(snapped);
    canvas.setStampCache(&stamps);
    canvas.drawQuad(*pic, Rect{0, 0, 16, 16}, off, {255, 255, 255, 255}, kOver);
    plain.drawQuad(*pic, Rect{0, 0, 16, 16}, off, {255, 255, 255, 255}, kOver);
    EXPECT_GT(compare(direct, stamped).max, 2) << "off the grid, the stamp moves";
    grid.drawQuad(*pic, Rect{0, 0, 16, 16}, turned(30, 1.2, 16, 16, 18.37, 14.13), {255, 255, 255, 255}, kOver);
    EXPECT_LE(compare(snapped, stamped).max, 2) << "to the nearest quarter pixel";
}

TEST_F(StampCacheTest, AnEraserStampTakesAwayWhatTheDotCoversAndNothingElse)
{
    engine::RefPtr<Texture> dot = Texture::create(softDot(24, {255, 255, 255, 255}), "eraser");
    StampCache stamps;
    const Color4B paint{0, 120, 60, 255};
    Image direct = solid(48, 48, paint), stamped = direct;
    Renderer plain(direct), canvas(stamped);
    canvas.setStampCache(&stamps);
    // The dot is 18 pixels wide at the first scale and 48 at the second, so both a reduced and an
    // enlarged stamp erase.
    for (const float scale : {0.75f, 2.0f}) {
        const Affine m = turned(45, scale, 24, 24, 24, 24);
        plain.drawQuad(*dot, Rect{0, 0, 24, 24}, m, {255, 255, 255, 255}, kErase);
        canvas.drawQuad(*dot, Rect{0, 0, 24, 24}, m, {255, 255, 255, 255}, kErase);
    }
    EXPECT_EQ(canvas.stats().stampedQuads, 2u);
    EXPECT_PIXEL(stamped, 24, 24, kClear, 0) << "clear where the dot is whole";
    // This pixel lies about 31.8 from the middle along the diagonal, past the 24 that the quad
    // turned by 45 degrees reaches in that direction.
    EXPECT_PIXEL(stamped, 1, 1, paint, 0) << "untouched beyond it";
    EXPECT_PIXEL(stamped, 46, 1, paint, 0);
    const Color4B rim = at(stamped, 24, 24 + 20); // on the soft rim of the large dot
    EXPECT_GT(rim.a, 0);
    EXPECT_LT(rim.a, 255);
    const Difference d = compare(direct, stamped);
    EXPECT_LE(d.max, 24);
    EXPECT_LE(d.mean, 1.0);
}

TEST_F(StampCacheTest, ARenderTextureStampsSmallTurnedSpritesAndNothingElse)
{
    RenderTexture* canvas = RenderTexture::create(64, 64);
    engine::Sprite* dot = sprite("dot.png", softDot(24, {200, 40, 90, 255}));
    dot->setScale(0.5f);
    dot->setPosition(20, 20);
    canvas->begin();
    for (int degrees = 0; degrees < 360; degrees += 10) {
        dot->setRotation(static_cast<float>(degrees));
        canvas->drawNode(*dot);
    }
    canvas->end();
    EXPECT_EQ(canvas->stamps().size(), 1u);
    EXPECT_PIXEL(canvas->image(), 20, 20, (Color4B{200, 40, 90, 255}), 2);

    // Frames and screenshots draw directly.
    Image frame = solid(64, 64, kClear);
    // No stamp cache is set on this renderer, so the same sprite, still turned by 350 degrees,
    // takes the smooth path.
    Renderer r(frame);
    engine::visit(r, *dot);
    EXPECT_EQ(r.stats().stampedQuads, 0u);
    EXPECT_EQ(r.stats().smoothQuads, 1u);
}

} // namespace
