// The software renderer's tests. Sections, in order: placement and transforms (anchor, pixel grid,
// parents, rotation); sampling (bilinear, lone columns, smooth edges); opacity, tint and blend
// factors; clipping and degenerate quads; z-order; progress bars; frames and fades; the grid path
// against plain source-over; pictures changed in place; clip rects; magnified line art.
#include "engine/render/RenderTestSupport.h"

#include "engine/core/Ref.h"
#include "engine/render/Blend.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SceneDrawing.h"
#include "engine/scene/Transition.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using namespace rendertest;
using engine::Affine;
using engine::BlendFactor;
using engine::BlendFunc;
using engine::Node;
using engine::Rect;
using engine::Renderer;
using engine::Sprite;
using engine::Texture;

// Adds nothing to the base fixture; it only gives these tests a suite name of their own, apart
// from OutputSizeTest further down.
class RendererTest : public RenderTest {};

TEST_F(RendererTest, SpriteLandsWhereAnchorAndPositionSayWithYUp)
{
    Image target = solid(32, 32, kClear);
    Renderer r(target);
    // quadrants(2) makes a 4 by 4 picture, two texels to a quadrant, which is why the sprite spans
    // four pixels each way.
    Sprite* s = sprite("quad.png", quadrants(2));
    s->setPosition(10, 20); // default anchor is the centre: covers x 8..12, y 18..22
    engine::visit(r, *s);
    EXPECT_EQ(r.stats().directQuads, 1u) << "scale 1 on the grid is a straight copy";
    // The last argument is the tolerance per channel, zero here because a straight copy has no
    // rounding. y counts up from the bottom, so red at 8, 21 is the picture's top left quadrant
    // and blue at 8, 18 its bottom left.
    EXPECT_PIXEL(target, 8, 21, kRed, 0);
    EXPECT_PIXEL(target, 11, 21, kGreen, 0);
    EXPECT_PIXEL(target, 8, 18, kBlue, 0);
    EXPECT_PIXEL(target, 11, 18, kWhite, 0);
    // One probe just beyond each side: left (7), right (12), below (17) and above (22). A picture
    // one pixel too large or shifted by one would light at least one of them.
    for (auto [x, y] : {std::pair{7, 18}, {12, 18}, {8, 17}, {8, 22}})
        EXPECT_PIXEL(target, x, y, kClear, 0);

    // The same sprite goes onto the same target again, now covering 0..4 on both axes. That is
    // well away from the first copy at 8..12, so the two do not disturb each other.
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    engine::visit(r, *s);
    EXPECT_PIXEL(target, 0, 0, kBlue, 0);
    EXPECT_PIXEL(target, 3, 3, kGreen, 0);
}

TEST_F(RendererTest, ScaleOneSnapsToThePixelGridSoAdjacentTilesLeaveNoSeam)
{
    Image target = solid(16, 4, kClear);
    Renderer r(target);
    // The corners snap to 0, 3 and 6, and with pictures 3 wide the tiles meet exactly and fill x
    // 0..9. Were the fraction kept, both tiles would cover a shared edge pixel only in part and
    // the clear target would show through.
    for (float x : {0.4f, 3.4f, 6.4f}) {
        Sprite* s = sprite("red.png", solid(3, 3, kRed));
        s->setAnchorPoint({0, 0});
        s->setPosition(x, 0.4f);
        engine::visit(r, *s);
    }
    for (int x = 0; x < 9; ++x)
        EXPECT_PIXEL(target, x, 0, kRed, 0);
    EXPECT_PIXEL(target, 9, 0, kClear, 0);
}

TEST_F(RendererTest, ParentTransformsApplyToChildren)
{
    Image target = solid(32, 32, kClear);
    Renderer r(target);
    Node* parent = Node::create();
    // The child's position passes through the parent's scale first and its offset second: 5 + 2 *
    // 1 = 7 across and 6 + 2 * 1 = 8 up. The 4 by 4 picture becomes 8 by 8, which gives the world
    // rect noted below.
    parent->setPosition(5, 6);
    parent->setScale(2);
    Sprite* s = sprite("quad.png", quadrants(2));
    s->setAnchorPoint({0, 0});
    s->setPosition(1, 1); // world rect (7, 8) .. (15, 16)
    parent->addChild(s);
    engine::visit(r, *parent);
    EXPECT_EQ(r.stats().smoothQuads, 1u);
    EXPECT_PIXEL(target, 7, 8, kBlue, 2);
    EXPECT_PIXEL(target, 14, 8, kWhite, 2);
    EXPECT_PIXEL(target, 7, 15, kRed, 2);
    EXPECT_PIXEL(target, 14, 15, kGreen, 2);
    EXPECT_PIXEL(target, 6, 8, kClear, 0);
    EXPECT_PIXEL(target, 15, 15, kClear, 0);
    EXPECT_PIXEL(target, 7, 16, kClear, 0);
}

TEST_F(RendererTest, RotationTurnsClockwise)
{
    Image pic = solid(4, 2, kRed);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            put(pic, x, y, kGreen);
    Image target = solid(32, 32, kClear);
    Renderer r(target);
    Sprite* s = sprite("lr.png", pic);
    // Unturned, the picture covers x 14..18, y 15..17 around its centre. A quarter turn about 16,
    // 16 makes that x 15..17, y 14..18, with green in the lower two rows and red in the upper two;
    // the clear probes at x 14 and 17 sit just outside the turned shape.
    s->setPosition(16, 16);
    s->setRotation(90); // the right half (green) swings down
    engine::visit(r, *s);
    EXPECT_PIXEL(target, 15, 14, kGreen, 2);
    EXPECT_PIXEL(target, 16, 14, kGreen, 2);
    EXPECT_PIXEL(target, 15, 17, kRed, 2);
    EXPECT_PIXEL(target, 16, 17, kRed, 2);
    EXPECT_PIXEL(target, 14, 16, kClear, 0);
    EXPECT_PIXEL(target, 17, 16, kClear, 0);
}

TEST_F(RendererTest, ScalingSamplesBilinearly)
{
    Image pic = solid(2, 1, kBlack);
    put(pic, 1, 0, kWhite);
    Image target = solid(8, 1, kClear);
    Renderer r(target);
    Sprite* s = sprite("bw.png", pic);
    s->setAnchorPoint({0, 0});
    // Pixel x samples the picture at (x + 0.5) / 4 - 0.5 texels. Pixel 2 gives 0.125, so 0.125 *
    // 255 = 32, and pixel 3 gives 0.375, so 96. Pixels 0 and 1 fall before the first texel centre
    // and 6 and 7 past the last, where the edge texel is repeated.
    s->setScaleX(4);
    engine::visit(r, *s);
    // Texel centres land on x = 2 and 6; between them the grey ramps linearly.
    const int want[8] = {0, 0, 32, 96, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x) {
        const auto v = static_cast<std::uint8_t>(want[x]);
        EXPECT_PIXEL(target, x, 0, (Color4B{v, v, v, 255}), 2);
    }
}

TEST_F(RendererTest, ScaledDownSpritesKeepLoneColumnsAnywhereInThePicture)
{
    // Clear margins are skipped per row; a single lit column must survive wherever it sits.
    for (int column : {0, 1, 10, 18, 19}) {
        // The columns are both outermost ones, their neighbour at 1 and 18, and one in the middle,
        // so a skipped margin that is one texel too long on either side loses the light.
        SCOPED_TRACE(column);
        Image pic = solid(20, 4, kClear);
        for (int y = 0; y < 4; ++y)
            put(pic, column, y, kWhite);
        engine::RefPtr<Texture> tex = Texture::create(pic, "column");
        Image target = solid(24, 4, kClear);
        Renderer r(target);
        // Scaled by 0.9 and moved by 1, the 20 texels span x 1..19 of a target 24 wide, so none of
        // the light is cut off by the target's own edges.
        r.drawQuad(*tex, Rect{0, 0, 20, 4}, Affine{0.9f, 0, 0, 1, 1, 0}, {255, 255, 255, 255}, BlendFunc{});
        int total = 0;
        for (int x = 0; x < 24; ++x)
            total += at(target, x, 2).a;
        // One texel column is 0.9 pixels wide, so about 229.5 in total. The sum depends on where
        // pixel centres fall: a centre right on the column samples the full 255, already 25.5
        // more, hence the wide tolerance. A dropped column would give 0.
        EXPECT_NEAR(total, 0.9 * 255, 40) << "the column's light, spread over neighbouring pixels";
    }
}

TEST_F(RendererTest, SmoothEdgesCoverPartlyCoveredPixels)
{
    Image target = solid(8, 4, kClear);
    Renderer r(target);
    Sprite* s = sprite("white.png", solid(2, 2, kWhite));
    s->setAnchorPoint({0, 0});
    s->setPosition(0.5f, 0);
    s->setScale(2); // spans x 0.5 .. 4.5: the end pixels are half covered
    engine::visit(r, *s);
    // White at half coverage over a clear target is 127.5 in all four channels, alpha included,
    // because the pixels are premultiplied.
    EXPECT_PIXEL(target, 0, 1, (Color4B{128, 128, 128, 128}), 2);
    for (int x = 1; x < 4; ++x)
        EXPECT_PIXEL(target, x, 1, kWhite, 1);
    EXPECT_PIXEL(target, 4, 1, (Color4B{128, 128, 128, 128}), 2);
    EXPECT_PIXEL(target, 5, 1, kClear, 0);
}

TEST_F(RendererTest, OpacityMultipliesDownTheTreeAndInvisibleSubtreesAreSkipped)
{
    Image target = solid(8, 8, kBlack);
    Renderer r(target);
    Node* root = Node::create();
    Node* faded = Node::create();
    // Each opacity alone would leave 128 in the white picture; only the product down the tree
    // gives 128 * 128 / 255 = 64. The target is opaque black, so its alpha stays 255.
    faded->setOpacity(128);
    root->addChild(faded);
    Sprite* s = sprite("white.png", solid(2, 2, kWhite));
    s->setAnchorPoint({0, 0});
    s->setOpacity(128);
    faded->addChild(s);

    Node* hidden = Node::create();
    hidden->setVisible(false);
    root->addChild(hidden);
    // An ordinary opaque sprite that would turn 4, 4 white if drawn. Only its parent is hidden, so
    // this checks that the flag stops the walk and not merely the node's own drawing.
    Sprite* under = sprite("white.png", solid(2, 2, kWhite));
    under->setAnchorPoint({0, 0});
    under->setPosition(4, 4);
    hidden->addChild(under);

    engine::visit(r, *root);
    EXPECT_PIXEL(target, 0, 0, (Color4B{64, 64, 64, 255}), 1) << "128 * 128 / 255";
    EXPECT_PIXEL(target, 4, 4, kBlack, 0);
}

TEST_F(RendererTest, TintMultipliesColourOnEveryPath)
{
    // Scale 1 goes through the straight copy and scale 2 through the sampled path; both must tint
    // alike. Pixel 1, 1 lies inside the picture at either size.
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        Image target = solid(8, 8, kClear);
        Renderer r(target);
        Sprite* s = sprite("white.png", solid(4, 4, kWhite));
        s->setAnchorPoint({0, 0});
        s->setScale(scale);
        s->setColor({255, 0, 128});
        engine::visit(r, *s);
        EXPECT_PIXEL(target, 1, 1, (Color4B{255, 0, 128, 255}), 1);
        s->setOpacity(128);
        // A fresh target, because a half transparent draw over the first result would blend with
        // it. Over clear pixels the values stand alone: red 255 * 128 / 255 = 128, blue 128 * 128
        // / 255 = 64, alpha 128.
        Image t2 = solid(8, 8, kClear);
        Renderer r2(t2);
        engine::visit(r2, *s);
        EXPECT_PIXEL(t2, 1, 1, (Color4B{128, 0, 64, 128}), 1) << "premultiplied";
    }
}

TEST_F(RendererTest, BlendFactorsApplyLiterallyToThePremultipliedSource)
{
    // The source is premultiplied already (no colour above its alpha of 100), so One,
    // OneMinusSrcAlpha is plain source-over. SrcAlpha as a source factor multiplies by alpha a
    // second time, and the expected values include that.
    const Color4B dst{40, 80, 120, 160}, src{100, 50, 0, 100};
    struct Case {
        BlendFactor s, d;
        Color4B want;
    };
    // With a source alpha of 100, OneMinusSrcAlpha is 155 / 255 = 0.608. First row, red: 100 + 40
    // * 0.608 = 124. Fourth row, red: 100 * 100 / 255 + 40 * 0.608 = 39.2 + 24.3 = 64. The factors
    // act on alpha just as on colour: 100 + 160 * 0.608 = 197 in the first row.
    const Case cases[] = {
        {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, {124, 99, 73, 197}},
        {BlendFactor::One, BlendFactor::Zero, src},
        {BlendFactor::Zero, BlendFactor::One, dst},
        {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, {64, 68, 73, 136}},
        {BlendFactor::OneMinusSrcAlpha, BlendFactor::Zero, {61, 30, 0, 61}}, // eraser
        {BlendFactor::One, BlendFactor::One, {140, 130, 120, 255}},         // saturates
        {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha, {24, 49, 73, 97}},
    };
    engine::RefPtr<Texture> tex = Texture::create(solid(4, 4, src), "src");
    // Identity takes the unscaled path and the doubling the sampled one, so each pair of factors
    // is checked on both. Even doubled the picture ends at 8, so pixel 11, 11 is outside it in
    // each case.
    for (const Affine& m : {Affine::identity(), Affine{2, 0, 0, 2, 0, 0}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "factors " << int(c.s) << "," << int(c.d) << " scale " << m.a);
            Image target = solid(12, 12, dst);
            Renderer r(target);
            r.drawQuad(*tex, Rect{0, 0, 4, 4}, m, {255, 255, 255, 255}, BlendFunc{c.s, c.d});
            EXPECT_PIXEL(target, 1, 1, c.want, 1);
            EXPECT_PIXEL(target, 11, 11, dst, 0) << "outside the quad";
        }
    }
}

TEST_F(RendererTest, QuadsAreClippedAndDegenerateTransformsDrawNothingSafely)
{
    engine::RefPtr<Texture> tex = Texture::create(solid(4, 4, kRed), "red");
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Transforms with a NaN or infinite entry, a zero matrix, huge and tiny scales, far offsets
    // and a mirrored one. In C++ converting NaN or a float outside int's range to int is
    // undefined, so bounds have to be limited before they become pixel indices.
    const Affine wild[] = {
        {1e9f, 0, 0, 1e9f, 0, 0},       {-3, 0, 0, -3, 20, 20},         {nan, 0, 0, 1, 0, 0},
        {1, 0, 0, 1, inf, 0},           {0, 0, 0, 0, 5, 5},             {0.7f, 0.7f, -0.7f, 0.7f, 1e12f, -1e12f},
        {1, 0, 0, 1, -1e10f, 3},        {1e-9f, 0, 0, 1e-9f, 8, 8},     {1e6f, 1e6f, -1e6f, 1e6f, -4e6f, 8},
    };
    // A turn of 30 degrees (cosine 0.866, sine 0.5) at scale 1.7, placed at 6, 6. It is an
    // ordinary transform that puts the odd rects below through the turned path, with a tint and
    // the eraser factors.
    const Affine turned{1.7f * 0.866f, -1.7f * 0.5f, 1.7f * 0.5f, 1.7f * 0.866f, 6, 6};
    for (const Affine& m : wild) {
        Image target = solid(16, 16, kClear);
        Renderer r(target);
        // On the 4 by 4 picture these are the whole of it, a rect reaching far past it on all
        // sides, its last texel alone, and one starting halfway into a texel. No pixels are
        // compared in this loop: the draws only have to return.
        for (const Rect& rect : {Rect{0, 0, 4, 4}, Rect{-8, -8, 64, 64}, Rect{3, 3, 1, 1}, Rect{2.5f, 1, 1.5f, 3}}) {
            r.drawQuad(*tex, rect, m, {255, 255, 255, 255}, BlendFunc{});
            r.drawQuad(*tex, rect, turned, {200, 255, 255, 128}, BlendFunc{BlendFactor::OneMinusSrcAlpha, BlendFactor::Zero});
        }
    }

    Image target = solid(16, 16, kClear);
    Renderer r(target);
    // The three draws hang over the bottom left corner, the top right corner and, scaled by 1.5 to
    // x -3..3, y 13..19, the top left one. The first leaves only 0 and 1 on each axis, which is
    // why 2, 2 must stay clear.
    r.drawQuad(*tex, Rect{0, 0, 4, 4}, Affine::translation(-2, -2), {255, 255, 255, 255}, BlendFunc{});
    r.drawQuad(*tex, Rect{0, 0, 4, 4}, Affine::translation(14, 14), {255, 255, 255, 255}, BlendFunc{});
    r.drawQuad(*tex, Rect{0, 0, 4, 4}, Affine{1.5f, 0, 0, 1.5f, -3, 13}, {255, 255, 255, 255}, BlendFunc{});
    EXPECT_PIXEL(target, 0, 0, kRed, 0);
    EXPECT_PIXEL(target, 1, 1, kRed, 0);
    EXPECT_PIXEL(target, 2, 2, kClear, 0);
    EXPECT_PIXEL(target, 15, 15, kRed, 0);
    EXPECT_PIXEL(target, 0, 15, kRed, 1);

    // Nothing to draw: empty rect, rect beside the picture, empty picture, empty target.
    r.drawQuad(*tex, Rect{0, 0, 0, 4}, Affine::identity(), {255, 255, 255, 255}, BlendFunc{});
    // The rect starts at 10 in a picture only 4 texels wide, so it holds no texels. The probe at
    // 7, 7 lies just inside the 6, 6 corner that this translation gives.
    r.drawQuad(*tex, Rect{10, 10, 4, 4}, Affine::translation(6, 6), {255, 255, 255, 255}, BlendFunc{});
    engine::RefPtr<Texture> empty = Texture::create(Image{}, "empty");
    r.drawQuad(*empty, Rect{0, 0, 4, 4}, Affine::identity(), {255, 255, 255, 255}, BlendFunc{});
    EXPECT_PIXEL(target, 7, 7, kClear, 0);
    // A default Image has no pixels. There is nothing to compare afterwards, so each of the three
    // calls passes simply by returning.
    Image none;
    Renderer nothing(none);
    nothing.drawQuad(*tex, Rect{0, 0, 4, 4}, Affine::identity(), {255, 255, 255, 255}, BlendFunc{});
    nothing.fillRect(Rect{0, 0, 10, 10}, kRed);
    nothing.clear(kRed);
}

TEST_F(RendererTest, NegativeZOrderDrawsBeforeTheParentTheRestAfter)
{
    Image target = solid(8, 4, kClear);
    Renderer r(target);
    Sprite* parent = sprite("red.png", solid(4, 4, kRed));
    parent->setAnchorPoint({0, 0});
    Sprite* below = sprite("green.png", solid(4, 4, kGreen));
    below->setAnchorPoint({0, 0});
    below->setPosition(2, 0);
    // Green spans x 2..6 and the parent x 0..4, so they overlap at 2..4. Pixel 3 tells the order:
    // red if the negative child came first, green if it came after. Pixel 5 proves that the child
    // was drawn at all.
    parent->addChild(below, -1);
    Sprite* above = sprite("blue.png", solid(2, 2, kBlue));
    above->setAnchorPoint({0, 0});
    parent->addChild(above, 1);
    engine::visit(r, *parent);
    EXPECT_PIXEL(target, 0, 0, kBlue, 0);
    EXPECT_PIXEL(target, 3, 0, kRed, 0) << "the parent covers its negative child";
    EXPECT_PIXEL(target, 5, 0, kGreen, 0);
}

TEST_F(RendererTest, ProgressBarShowsItsPercentageOfThePicture)
{
    Sprite* bar = sprite("bar.png", solid(10, 2, kWhite));
    engine::ProgressTimer* p = engine::ProgressTimer::create(bar);
    p->setType(engine::ProgressTimer::Type::Bar);
    // The bar grows from the left edge, and the change rate below lets only its width follow the
    // percentage. At 50 percent the 10 wide picture shows columns 0 to 4, so the last lit one is
    // 4.
    p->setMidpoint({0, 0.5f});
    p->setBarChangeRate({1, 0});
    p->setAnchorPoint({0, 0});
    struct Case {
        float percent;
        int lastLit; // -1: nothing
    };
    for (Case c : {Case{0, -1}, Case{50, 4}, Case{100, 9}}) {
        SCOPED_TRACE(c.percent);
        p->setPercentage(c.percent);
        // A new target for each percentage, since pixels lit by an earlier case would otherwise
        // remain and hide a bar that is too short.
        Image target = solid(12, 2, kClear);
        Renderer r(target);
        engine::visit(r, *p);
        for (int x = 0; x < 12; ++x)
            EXPECT_PIXEL(target, x, 1, x <= c.lastLit ? kWhite : kClear, 0) << x;
    }
    // The timer draws the sprite's picture itself, so both opacities have to reach it: 128 * 128 /
    // 255 = 64. The target is clear here, so alpha comes out as 64 too.
    bar->setOpacity(128);
    p->setOpacity(128);
    p->setPercentage(50);
    Image target = solid(12, 2, kClear);
    Renderer r(target);
    engine::visit(r, *p);
    EXPECT_PIXEL(target, 0, 0, (Color4B{64, 64, 64, 64}), 1) << "sprite and node opacity multiply";

    p->setType(engine::ProgressTimer::Type::Radial);
    Image blank = solid(12, 2, kClear);
    Renderer r2(blank);
    engine::visit(r2, *p);
    EXPECT_PIXEL(blank, 0, 0, kClear, 0);
}

TEST_F(RendererTest, AClearIsLeftOutOnlyUnderAnOpaquePictureThatCoversEveryPixel)
{
    constexpr int W = 16, H = 12;
    Image withHole = solid(W, H, kRed);
    put(withHole, 5, 5, kClear);
    // The steps of 30 and 40 stay within a byte for pictures up to 9 wide and 7 high; the largest
    // made here is 8 by 6, with top values of 210 and 200. Larger ones would wrap round and repeat
    // colours.
    auto ramp = [](int w, int h) { // opaque, every texel its own colour: sampling shows
        Image img = solid(w, h, kRed);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(img, x, y, Color4B{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40), 90, 255});
        return img;
    };
    // One picture and how it is placed, with the outcome: skipped says whether the deferred clear
    // may be left out altogether. Where it is false, some pixel still needs the black beneath it.
    struct Case {
        const char* what;
        Image picture;
        Affine at;
        std::uint8_t opacity;
        bool narrowClip;
        bool skipped;
    };
    // The fractional scale covers the frame: 7 * 2.4 - 0.3 = 16.5 passes 16 and 5 * 2.5 - 0.2 =
    // 12.3 passes 12. The short ones miss by less than a pixel: 8 * 1.99 + 0.02 = 15.94 and 6 *
    // 1.985 = 11.91. The edge pixels are then only partly covered, so black has to be under them;
    // rounding the extent to whole pixels would miss that.
    const std::vector<Case> cases = {
        {"opaque, the frame's size, on the grid", solid(W, H, kGreen), Affine{1, 0, 0, 1, 0, 0}, 255, false, true},
        {"opaque and larger, overhanging every edge", solid(W + 4, H + 2, kBlue), Affine{1, 0, 0, 1, -2, -1}, 255, false, true},
        {"opaque, one pixel off", solid(W, H, kGreen), Affine{1, 0, 0, 1, 1, 0}, 255, false, false},
        {"opaque, not quite fully shown", solid(W, H, kGreen), Affine{1, 0, 0, 1, 0, 0}, 254, false, false},
        {"one pixel see-through", withHole, Affine{1, 0, 0, 1, 0, 0}, 255, false, false},
        {"opaque, scaled to cover", ramp(W / 2, H / 2), Affine{2, 0, 0, 2, 0, 0}, 255, false, true},
        {"opaque, scaled by a fraction, overhanging", ramp(7, 5), Affine{2.4f, 0, 0, 2.5f, -0.3f, -0.2f}, 255, false, true},
        {"opaque, scaled, a tenth of a pixel short on the right", ramp(W / 2, H / 2), Affine{1.99f, 0, 0, 2, 0.02f, 0},
         255, false, false},
        {"opaque, scaled, a tenth of a pixel short at the top", ramp(W / 2, H / 2), Affine{2, 0, 0, 1.985f, 0, 0}, 255,
         false, false},
        {"opaque, scaled, not quite fully shown", ramp(W / 2, H / 2), Affine{2, 0, 0, 2, 0, 0}, 254, false, false},
        {"opaque, scaled, under a narrowed clip", ramp(W / 2, H / 2), Affine{2, 0, 0, 2, 0, 0}, 255, true, false},
        {"opaque, under a narrowed clip", solid(W, H, kGreen), Affine{1, 0, 0, 1, 0, 0}, 255, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RefPtr<Texture> texture = Texture::create(c.picture, "picture");
        const Rect rect{0, 0, static_cast<float>(c.picture.width), static_cast<float>(c.picture.height)};
        // Draws the same frame with the clear made at once or put off until the first draw, and
        // returns how many clears were left out. Apart from that choice the two runs are
        // identical, so any difference in pixels comes from the deferred clear.
        auto draw = [&](Image& target, bool deferred) {
            Renderer r(target);
            if (deferred)
                r.clearBeforeDrawing(kBlack);
            else
                r.clear(kBlack);
            // The clip is narrowed after the clear was asked for. The clear is still owed to the
            // whole frame, while the picture now reaches only the inner 14 by 10 pixels; dropping
            // the clear would leave the old border showing.
            if (c.narrowClip)
                r.setClip({1, 1, W - 1, H - 1});
            r.drawQuad(*texture, rect, c.at, {255, 255, 255, c.opacity}, BlendFunc{});
            // finish has to come before the pixels are read: a clear that is still pending is made
            // there, as the case after the loop shows.
            r.finish();
            return r.stats().skippedClears;
        };
        // Both targets start with the same colour, one that neither the clear nor the pictures
        // produce, so a pixel that was wrongly left uncleared keeps it and the comparison sees it.
        Image cleared = solid(W, H, Color4B{9, 8, 7, 200}), deferred = cleared;
        EXPECT_EQ(draw(cleared, false), 0u);
        EXPECT_EQ(draw(deferred, true), c.skipped ? 1u : 0u);
        EXPECT_EQ(deferred.pixels, cleared.pixels) << "the same pixels as with the clear";
    }
    Image untouched = solid(W, H, kRed);
    Renderer r(untouched);
    r.clearBeforeDrawing(kBlack);
    r.finish();
    EXPECT_PIXEL(untouched, 3, 3, kBlack, 0) << "nothing drawn: the clear is made at the end";
}

TEST_F(RendererTest, FrameShowsTheRunningSceneAndAFadeCoversItWithBlack)
{
    // A 4 by 4 picture scaled by 256 and 192 fills the 1024 by 768 design space exactly, so any
    // pixel of the frame can serve as a probe.
    auto fullScreen = [&](const char* name, Color4B c) {
        Sprite* s = sprite(name, solid(4, 4, c));
        s->setAnchorPoint({0, 0});
        s->setScale(256, 192);
        return s;
    };
    scene->addChild(fullScreen("white.png", kWhite));
    Image frame;
    engine::renderFrame(frame);
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    EXPECT_PIXEL(frame, 512, 384, kWhite, 1);

    engine::Scene* next = engine::Scene::create();
    next->addChild(fullScreen("red.png", kRed));
    engine::Director::instance().replaceScene(engine::TransitionFade::create(1.0, next));
    engine::TransitionFade* fade = nullptr;
    // The transition is looked up afresh on each call, because the running scene becomes the fade
    // only once the director has made the switch. Until then the cast gives null and the condition
    // is false.
    frameWhen([&] {
        fade = dynamic_cast<engine::TransitionFade*>(engine::Director::instance().runningScene());
        return fade && fade->elapsed() >= 0.25;
    });
    ASSERT_NE(fade, nullptr);
    engine::renderFrame(frame);
    // White under a black cover keeps 255 * (1 - blackness), for example 128 at a blackness of
    // 0.5. The value is read from the fade instead of being fixed, as the frame that ends the wait
    // may land a little past 0.25 seconds.
    const auto lit = static_cast<std::uint8_t>(std::lround(255 * (1 - fade->blackness())));
    // Makes sure the cover is really there. With a blackness near 0 the next check would pass on a
    // plain white frame.
    EXPECT_GT(fade->blackness(), 0.3f);
    EXPECT_PIXEL(frame, 0, 0, (Color4B{lit, lit, lit, 255}), 2) << "the outgoing scene under the cover";

    // At three quarters of the one second fade the incoming red scene is the one under the cover,
    // whereas at one quarter it was still the white one.
    frameWhen([&] { return fade->elapsed() >= 0.75; });
    engine::renderFrame(frame);
    const auto red = static_cast<std::uint8_t>(std::lround(255 * (1 - fade->blackness())));
    EXPECT_PIXEL(frame, 1023, 767, (Color4B{red, 0, 0, 255}), 2) << "the incoming scene under the cover";
}

} // namespace

namespace {

// Premultiplied pixels with every kind of four-pixel group: clear, opaque, soft, and rows whose
// width leaves single pixels past the last whole group.
Image mixedPicture(int w, int h, unsigned seed)
{
    // The standard fixes the output of mt19937 for a seed, but not that of the distribution
    // classes. Taking plain remainders therefore gives the same picture on each platform.
    std::mt19937 rng(seed);
    Image img = solid(w, h, kClear);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 is wholly clear and the first four pixels of row 1 are opaque, so those two
            // groups exist whatever the seed. Elsewhere the kind is drawn per pixel: 0 clear, 1
            // opaque, 2 soft with an alpha of 1 to 254.
            const int kind = y == 0 ? 0 : (y == 1 && x < 4) ? 1 : static_cast<int>(rng() % 3);
            const auto a = static_cast<std::uint8_t>(kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254);
            // A colour is drawn from 0 to a, both included, which keeps the pixel validly
            // premultiplied; a clear pixel gets zeros.
            auto c = [&] { return static_cast<std::uint8_t>(a ? rng() % (a + 1u) : 0); };
            // Calls inside braces run from left to right, so the random values go to red, green
            // and blue in a fixed order. As ordinary function arguments their order would be up to
            // the compiler.
            put(img, x, y, {c(), c(), c(), a});
        }
    return img;
}

} // namespace

TEST_F(RendererTest, UnscaledQuadsMatchPixelByPixelSourceOverInsideAndAtTheEdges)
{
    engine::RefPtr<Texture> tex = Texture::create(mixedPicture(11, 6, 5), "mixed");
    const Image background = mixedPicture(20, 12, 9);
    // No tint, a colour alone, and a colour with half opacity. The last turns opaque texels into
    // soft ones, so a shortcut for opaque groups may not be taken on the texture's alpha alone.
    const Color4B tints[] = {{255, 255, 255, 255}, {220, 40, 60, 255}, {220, 40, 60, 128}};
    // Lower-left corners in target space: well inside, snapped from a fraction, cut off left and top.
    const std::pair<float, float> corners[] = {{3, 2}, {4.4f, 5.6f}, {-3, 1}, {6, 9}};
    for (const Color4B tint : tints) {
        for (const auto& [cx, cy] : corners) {
            SCOPED_TRACE(testing::Message() << "tint " << str(tint) << " corner " << cx << "," << cy);
            Image target = background;
            Renderer r(target);
            r.drawQuad(*tex, Rect{0, 0, 11, 6}, Affine::translation(cx, cy), tint, BlendFunc{});
            EXPECT_EQ(r.stats().directQuads, 1u);

            // The expected picture is built without the renderer: each texel is tinted and blended
            // by the one-pixel routine, and the result must match to the byte.
            Image want = background;
            const engine::blend::Tint t(tint.r, tint.g, tint.b, tint.a);
            // floor and not a plain cast, because a cast rounds towards zero: for -3 the sum is
            // -2.5, which floor takes to -3 and a cast would take to -2. The fraction 4.4 snaps to
            // 4 and 5.6 to 6.
            const int ox = static_cast<int>(std::floor(cx + 0.5f));
            // Pixels are stored from the top row down while the corner counts up from the bottom.
            // For the corner at 9 this gives 12 - 6 - 9 = -3, so the picture's first three rows
            // fall above the target and are passed over below.
            const int top = want.height - 6 - static_cast<int>(std::floor(cy + 0.5f)); // picture row 0
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 11; ++x) {
                    const int X = ox + x, Y = top + y;
                    if (X < 0 || Y < 0 || X >= want.width || Y >= want.height)
                        continue;
                    std::uint8_t px[4];
                    // Works on a copy of the texel, since the tint is applied in place and must
                    // not alter the texture, which is drawn again for the other cases.
                    std::memcpy(px, &tex->image().pixels[(static_cast<std::size_t>(y) * 11 + x) * 4], 4);
                    t.apply(px);
                    engine::blend::blendPixel(&want.pixels[(static_cast<std::size_t>(Y) * want.width + X) * 4], px,
                                              BlendFunc{}, 255);
                }
            for (int y = 0; y < target.height; ++y)
                for (int x = 0; x < target.width; ++x)
                    EXPECT_PIXEL(target, x, y, at(want, x, y), 0);
        }
    }
}

TEST_F(RendererTest, APictureChangedInPlaceIsDrawnAsItIsNow)
{
    engine::RefPtr<Texture> tex = Texture::create(solid(8, 4, kRed), "changing");
    Image target = solid(12, 8, kClear);
    Renderer r(target);
    // Draws once before the change, so that anything the texture remembers about being fully
    // opaque would already be in use when its pixels are altered.
    r.drawQuad(*tex, Rect{0, 0, 8, 4}, Affine::translation(2, 2), {255, 255, 255, 255}, BlendFunc{});
    EXPECT_PIXEL(target, 2, 2, kRed, 0);

    Image& img = tex->mutableImage();
    // put counts rows from the top, unlike the probes, so row 3 is the bottom row of the picture
    // and lands at y 2 of the target.
    for (int x = 0; x < 8; ++x)
        put(img, x, 3, x < 4 ? kClear : Color4B{0, 0, 128, 128});
    r.drawQuad(*tex, Rect{0, 0, 8, 4}, Affine::translation(2, 2), {255, 255, 255, 255}, BlendFunc{});
    EXPECT_PIXEL(target, 2, 2, kRed, 0) << "now clear: the red below stays";
    // Pixel 7 is texel 5, in the blue half. Source-over with alpha 128 keeps 255 * 127 / 255 = 127
    // of the red and adds the premultiplied blue of 128.
    EXPECT_PIXEL(target, 7, 2, (Color4B{127, 0, 128, 255}), 1) << "now half blue over red";
    EXPECT_PIXEL(target, 7, 3, kRed, 0);
}

TEST_F(RendererTest, AClipRectLimitsANodeAndItsChildrenOnEveryPath)
{
    // A parent clipped to x 4..12, y 2..10 (its parent's space) with children drawn by every path:
    // a small picture whole, an unscaled large one, a scaled one and a turned one.
    Node* root = Node::create();
    Node* clipped = Node::create();
    // The rect is given as corner and size, so 4, 2, 8, 8 ends at x 12 and y 10; the far edges are
    // not part of it.
    clipped->setClipRect(Rect{4, 2, 8, 8});
    root->addChild(clipped);
    Sprite* small = sprite("small.png", solid(4, 4, kRed));
    small->setPosition(4, 6); // straddles the left edge
    Sprite* large = sprite("large.png", solid(80, 4, kGreen));
    large->setAnchorPoint({0, 0});
    large->setPosition(-20, 2);
    Sprite* scaled = sprite("scaled.png", solid(4, 4, kBlue));
    scaled->setAnchorPoint({0, 0});
    scaled->setScale(3);
    scaled->setPosition(9, 7);
    Sprite* turnedSprite = sprite("turned.png", solid(6, 6, kWhite));
    // Centred on the clip's lower right corner, so the turned picture crosses two clip edges at
    // once and most of it has to be cut away.
    turnedSprite->setPosition(12, 2);
    turnedSprite->setRotation(30);
    for (Sprite* s : {small, large, scaled, turnedSprite})
        clipped->addChild(s);
    Image target = solid(20, 16, kBlack);
    Renderer r(target);
    engine::visit(r, *root);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            if (x < 4 || x >= 12 || y < 2 || y >= 10) {
                EXPECT_PIXEL(target, x, y, kBlack, 0) << "outside the clip";
            }
        }
    // One probe inside the clip for three of the children, chosen where they do not overlap.
    // Without these the loop above would also pass if nothing had been drawn.
    EXPECT_PIXEL(target, 4, 6, kRed, 0);
    EXPECT_PIXEL(target, 6, 2, kGreen, 0);
    EXPECT_PIXEL(target, 10, 9, kBlue, 2);
    // The right edge is back at the target's full width of 20. A clip left behind would also cut
    // nodes drawn later.
    EXPECT_EQ(r.clip().x1, 20) << "the clip ends with the node";

    // A clip within a clip draws only where both allow; a turned parent clips to the box.
    Node* inner = Node::create();
    // On its own this clip spans x 8..28, y 0..20. Together with the parent's x 4..12, y 2..10 it
    // leaves x 8..12, y 2..10, and the probes sit on both sides of those edges.
    inner->setClipRect(Rect{8, 0, 20, 20});
    clipped->removeAllChildren();
    clipped->addChild(inner);
    Sprite* wide = sprite("wide.png", solid(20, 16, kWhite));
    wide->setAnchorPoint({0, 0});
    inner->addChild(wide);
    Image both = solid(20, 16, kBlack);
    Renderer r2(both);
    engine::visit(r2, *root);
    EXPECT_PIXEL(both, 7, 5, kBlack, 0);
    EXPECT_PIXEL(both, 8, 5, kWhite, 0);
    EXPECT_PIXEL(both, 11, 9, kWhite, 0);
    EXPECT_PIXEL(both, 12, 9, kBlack, 0);
    EXPECT_PIXEL(both, 9, 10, kBlack, 0);
}

TEST_F(RendererTest, MagnifiedLineArtSkipsItsClearRunsWithoutChangingAPixel)
{
    // Thin lines on a clear sheet, magnified: drawn with its clear runs skipped, and again as a
    // canvas (whose runs are never known), which draws every column.
    Image art = solid(60, 40, kClear);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (x % 17 < 2 || y % 13 == 0 || (x + y) % 23 == 0)
                put(art, x, y, Color4B{20, 10, 30, static_cast<std::uint8_t>(x % 17 == 0 ? 255 : 160)});
    engine::RefPtr<Texture> sheet = Texture::create(art, "sheet");
    engine::RefPtr<Texture> canvas = Texture::create(art, "canvas");
    // Called for its effect alone: once the pixels have been opened for change, the texture no
    // longer offers row runs. The two asserts below make sure the textures really take different
    // routes, for otherwise the comparison would show nothing.
    canvas->mutableImage();
    ASSERT_NE(sheet->rowRuns(), nullptr);
    ASSERT_EQ(canvas->rowRuns(), nullptr);
    // A varied, partly translucent background shows whether a skipped run leaves what lies beneath
    // exactly as drawing clear texels does. At the largest scale the art ends at 60 * 1.9 + 3.3 =
    // 117.3 across and 78.6 up, so it fits whole.
    const Image background = mixedPicture(128, 96, 3);
    for (const float scale : {1.9f, 1.2f, 0.7f}) {
        SCOPED_TRACE(scale);
        Image skipping = background, whole = background;
        Renderer a(skipping), b(whole);
        const Affine m{scale, 0, 0, scale, 3.3f, 2.6f};
        a.drawQuad(*sheet, Rect{0, 0, 60, 40}, m, {255, 255, 255, 255}, BlendFunc{});
        b.drawQuad(*canvas, Rect{0, 0, 60, 40}, m, {255, 255, 255, 255}, BlendFunc{});
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 128; ++x)
                EXPECT_PIXEL(skipping, x, y, at(whole, x, y), 0);
    }
}


namespace {

using engine::GLView;
using engine::Size;

// The output-size frame: the design space drawn straight at the view's output pixels, pictures made
// at twice the size keeping their size in design points.
class OutputSizeTest : public RenderTest {
protected:
    void TearDown() override
    {
        // The picture scale and the cache budget belong to objects shared by the whole program and
        // outlast a test. Left as they are, later tests would go on looking for pictures at twice
        // the size.
        engine::FileUtils::instance().setPictureScale(1);
        engine::TextureCache::instance().setBudget(engine::TextureCache::kDefaultBudgetBytes);
        RenderTest::TearDown();
    }
    /// The picture at both sizes: name at 1x, 2x/name at twice its size.
    void bothSizes(const std::string& name, const Image& once, const Image& twice)
    {
        std::string error;
        std::filesystem::create_directories(m_dir / "2x");
        // A fatal assertion ends only this helper, not the test that called it, which carries on
        // with its next line.
        ASSERT_TRUE(once.savePng((m_dir / name).string(), error)) << error;
        ASSERT_TRUE(twice.savePng((m_dir / "2x" / name).string(), error)) << error;
    }
};

TEST_F(OutputSizeTest, APictureAtTwiceTheSizeKeepsItsPointsAndIsCopiedTexelForTexelAtTwiceTheDesignSize)
{
    bothSizes("quad.png", quadrants(1), quadrants(2));
    // Has to be set before the sprite is created, because the scale decides which of the two files
    // is loaded.
    engine::FileUtils::instance().setPictureScale(2);
    Sprite* s = Sprite::create("quad.png");
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->texture()->width(), 4);
    EXPECT_EQ(s->texture()->pixelsPerPoint(), (engine::Vec2{2, 2}));
    EXPECT_EQ(s->contentSize(), (Size{2, 2})) << "sized in design points as its 1x picture";
    s->setAnchorPoint({0, 0});
    s->setPosition(3, 4);

    Image twice = solid(32, 32, kClear);
    // The second argument is the design size laid over the target: 16 points on 32 pixels, two
    // pixels to a point. The position 3, 4 becomes pixel 6, 8, and the picture's two texels per
    // point meet two pixels per point, so no scaling remains.
    Renderer r2(twice, Size{16, 16});
    engine::visit(r2, *s);
    EXPECT_EQ(r2.stats().directQuads, 1u) << "2x picture at 2x output: a straight copy";
    EXPECT_PIXEL(twice, 6, 11, kRed, 0);
    EXPECT_PIXEL(twice, 9, 11, kGreen, 0);
    EXPECT_PIXEL(twice, 6, 8, kBlue, 0);
    EXPECT_PIXEL(twice, 9, 8, kWhite, 0);
    EXPECT_PIXEL(twice, 10, 8, kClear, 0);
    EXPECT_PIXEL(twice, 5, 8, kClear, 0);

    // The same picture at one pixel per point covers the 1x picture's pixels, sampled down.
    Image once = solid(16, 16, kClear);
    // Without a design size a point is one pixel. The 4 texels shrink to 2 pixels and each pixel
    // samples within a single quadrant, so the colours stay exact even though the picture is
    // scaled.
    Renderer r1(once);
    engine::visit(r1, *s);
    EXPECT_EQ(r1.stats().smoothQuads, 1u);
    EXPECT_PIXEL(once, 3, 5, kRed, 0);
    EXPECT_PIXEL(once, 4, 4, kWhite, 0);
    EXPECT_PIXEL(once, 5, 4, kClear, 0);
}

TEST_F(OutputSizeTest, PicturesAtTwiceTheSizeComeOnlyPastOneAndAHalfTimesTheDesignSize)
{
    bothSizes("quad.png", quadrants(1), quadrants(2));
    GLView* view = GLView::create("test");
    engine::Director::instance().setOpenGLView(view);
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    struct Case {
        Size output;
        int scale;
    };
    // The limits are 1.5 * 1024 = 1536 and 1.5 * 768 = 1152. Passing either one is enough, and
    // landing exactly on them is not. The list moves between the two scales in both directions, so
    // each kind of switch is met as well as staying put.
    const Case cases[] = {
        {{0, 0}, 1},         // unset: the design size
        {{1536, 1152}, 1},   // exactly 1.5 times
        {{1537, 768}, 2},    // wider only
        {{1024, 1153}, 2},   // taller only
        {{1920, 1080}, 2},   // a full-screen window
        {{1280, 800}, 1},
        {{2048, 1536}, 2},
        {{512, 384}, 1},
    };
    for (const Case& c : cases) {
        view->setOutputSize(c.output);
        EXPECT_EQ(view->pictureScale(), c.scale) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(engine::FileUtils::instance().pictureScale(), c.scale);
        // A picture at twice the size has four times the pixels, so the budget grows with the
        // square of the scale and holds about as many pictures as before.
        EXPECT_EQ(engine::TextureCache::instance().budget(),
                  engine::TextureCache::kDefaultBudgetBytes * static_cast<std::size_t>(c.scale * c.scale));
        // A switch empties the cache, so that the picture comes at the new size.
        engine::RefPtr<Texture> t = engine::TextureCache::instance().addImage("quad.png");
        ASSERT_NE(t, nullptr);
        // The 1x file is 2 texels wide and the other 4, so the width tells which one was loaded. A
        // picture left in the cache from an earlier case would have the wrong width.
        EXPECT_EQ(t->width(), 2 * c.scale);
    }
}

TEST_F(OutputSizeTest, TheFrameIsDrawnAtTheOutputSizeWithTheDesignSpaceOverIt)
{
    GLView* view = GLView::create("test");
    engine::Director::instance().setOpenGLView(view);
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    // The two axes scale differently: 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625.
    view->setOutputSize({1920, 1080});
    Sprite* corner = sprite("red.png", solid(4, 4, kRed));
    corner->setAnchorPoint({0, 0});
    corner->setPosition(1020, 764); // the design space's top-right corner
    scene->addChild(corner);
    Image frame;
    engine::renderFrame(frame);
    ASSERT_EQ(frame.width, 1920);
    ASSERT_EQ(frame.height, 1080);
    EXPECT_PIXEL(frame, 1919, 1079, kRed, 0);
    // The sprite starts at 1020 * 1.875 = 1912.5 and 764 * 1.40625 = 1074.4, so 1913 and 1075 are
    // the first column and row that are covered whole. The black probes at 1911 and 1073 are the
    // last ones quite outside; the partly covered pixels between are left alone.
    EXPECT_PIXEL(frame, 1920 - 7, 1080 - 5, kRed, 0) << "4 points: 7.5 pixels across, 5.6 up";
    EXPECT_PIXEL(frame, 1920 - 9, 1079, kBlack, 0);
    EXPECT_PIXEL(frame, 1919, 1080 - 7, kBlack, 0);
}

} // namespace

TEST_F(RendererTest, ScaledRowsGiveTheSamePixelsEveryWayTheyAreDrawn)
{
    // Scaled, unturned rows share their texel columns between samples (with AVX2 where there is
    // one, else SSE2); drawing each sample from its own four texels must give the same pixels, at
    // scales, offsets, sub-rects, tints and widths that reach every group size, the last lone
    // pixels, and the clear and opaque shortcuts.
    Image art = mixedPicture(53, 21, 7);
    // Long opaque and long clear stretches in each row, since the random texels alone would seldom
    // give runs long enough for the opaque and clear shortcuts.
    for (int y = 0; y < 21; ++y) {
        for (int x = 10; x < 30; ++x)
            put(art, x, y, Color4B{200, 120, 40, 255});
        for (int x = 35; x < 45; ++x)
            put(art, x, y, kClear);
    }
    engine::RefPtr<Texture> tex = Texture::create(art, "art");
    // The choice of row routine is static and so applies to all renderers. The destructor puts it
    // back on every way out of the test, including an early return from an assertion.
    struct Restore {
        ~Restore() { Renderer::setScaledRows(Renderer::ScaledRows::Fastest); }
    } restore;
    struct Case {
        Rect rect;
        Affine m;
        engine::Color4B color;
    };
    const engine::Color4B white{255, 255, 255, 255};
    // Scales below and above 1 with fractional offsets, then tints and half opacity. The sixth
    // case is mirrored: with -0.9 the picture runs leftwards from 60.4 to 60.4 - 47.7 = 12.7. The
    // last two take a part of the picture, so rows begin and end inside it.
    const Case cases[] = {
        {Rect{0, 0, 53, 21}, Affine{0.9f, 0, 0, 0.9f, 3, 2}, white},
        {Rect{0, 0, 53, 21}, Affine{0.55f, 0, 0, 1, 0.3f, 1.7f}, white},
        {Rect{0, 0, 53, 21}, Affine{1.3f, 0, 0, 1.7f, 5.25f, 0.5f}, white},
        {Rect{0, 0, 53, 21}, Affine{1.9f, 0, 0, 0.8f, 1.6f, 3.1f}, {255, 200, 150, 255}},
        {Rect{0, 0, 53, 21}, Affine{0.9f, 0, 0, 0.9f, 2.5f, 2.5f}, {255, 255, 255, 128}},
        {Rect{0, 0, 53, 21}, Affine{-0.9f, 0, 0, 0.9f, 60.4f, 2}, white},
        {Rect{5, 2, 40, 15}, Affine{0.7f, 0, 0, 1.2f, 4, 1}, {90, 200, 255, 200}},
        {Rect{5, 2, 40, 15}, Affine{1.45f, 0, 0, 1.45f, 7.7f, 0}, white},
    };
    const Image background = mixedPicture(128, 48, 11);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        auto draw = [&](Renderer::ScaledRows how) {
            Renderer::setScaledRows(how);
            Image target = background;
            Renderer r(target);
            r.drawQuad(*tex, c.rect, c.m, c.color, BlendFunc{});
            return target;
        };
        // The reference: each pixel sampled by itself, with nothing shared between neighbours.
        const Image each = draw(Renderer::ScaledRows::SampleBySample);
        for (const auto how : {Renderer::ScaledRows::Sse2, Renderer::ScaledRows::Fastest}) {
            const Image shared = draw(how);
            // Differing pixels are counted and checked once, so a mismatch is reported as one
            // number and not as up to 128 * 48 = 6144 separate failures.
            int differing = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 128; ++x)
                    differing += std::memcmp(&shared.pixels[(y * 128 + x) * 4], &each.pixels[(y * 128 + x) * 4], 4) != 0;
            EXPECT_EQ(differing, 0) << "with " << (how == Renderer::ScaledRows::Sse2 ? "SSE2" : "the fastest rows");
        }
        // Guards against an empty success: three draws that each left the background untouched
        // would agree with one another too.
        EXPECT_NE(std::memcmp(each.pixels.data(), background.pixels.data(), background.pixels.size()), 0) << "drew something";
    }
}

TEST_F(RendererTest, SmallWholePicturesGiveTheSamePixelsWithAvx2AndSse2AsPixelByPixel)
{
    // Small pictures drawn whole, unscaled and unturned (brush dots), go through their pixel
    // blocks: with AVX2 two groups at a time where there is one, else one with SSE2. A short
    // stroke of overlapping dots over a translucent background must give the bytes of a pixel by
    // pixel source over, on either path: soft dots, widths that leave single pixels past the last
    // group, opaque and soft groups side by side and alone, odd numbers of lone opaque and of
    // soft groups (the lone last step), tints and half opacity.
    struct Restore {
        ~Restore() { Renderer::setScaledRows(Renderer::ScaledRows::Fastest); }
    } restore;
    Image ragged = mixedPicture(15, 9, 3);
    for (int x = 0; x < 12; ++x) // an opaque group, a soft one and a clear one in this row
        put(ragged, x, 4, x < 4 ? Color4B{30, 60, 90, 255} : x < 8 ? Color4B{20, 10, 5, 40} : kClear);
    for (int x = 0; x < 8; ++x) // two opaque groups side by side, no two pixels alike
        put(ragged, x, 6, Color4B{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(250 - x * 20), 90, 255});
    const Image pictures[] = {softDot(16, {40, 90, 240, 255}), softDot(13, {250, 180, 60, 255}), ragged,
                              softDot(64, {200, 40, 90, 255})};
    const Color4B colors[] = {{255, 255, 255, 255}, {220, 40, 60, 255}, {255, 255, 255, 128}, {220, 40, 60, 128}};
    const Image background = mixedPicture(100, 80, 17);
    // These record which kinds of block occur over all the pictures. They are checked after the
    // loop, because equal pixels say nothing about a step that no picture reached.
    bool pairedOpaque = false, oddOpaque = false, pairedMixed = false, oddMixed = false, singles = false;
    for (std::size_t p = 0; p < std::size(pictures); ++p) {
        engine::RefPtr<Texture> tex = Texture::create(pictures[p], "dot");
        const Texture::PixelBlocks* blocks = tex->pixelBlocks();
        ASSERT_NE(blocks, nullptr);
        pairedOpaque = pairedOpaque || !blocks->opaque8.empty();
        // An odd count leaves one group without a partner after the pairs have been taken, which
        // is the lone last step for opaque groups; mixed4 below is the same for soft ones.
        oddOpaque = oddOpaque || blocks->opaque4.size() % 2 == 1;
        pairedMixed = pairedMixed || !blocks->mixed8.empty();
        oddMixed = oddMixed || blocks->mixed4.size() % 2 == 1;
        singles = singles || !blocks->single.empty();
        const int w = tex->width(), h = tex->height();
        for (const Color4B color : colors) {
            SCOPED_TRACE(testing::Message() << "picture " << p << " colour " << str(color));
            // Lower-left corners, target space: whole points and fractions that snap.
            const std::pair<float, float> corners[] = {{2, 3}, {5.4f, 4.6f}, {9, 6}, {100.0f - w, 80.0f - h}};
            auto draw = [&](Renderer::ScaledRows how) {
                Renderer::setScaledRows(how);
                Image target = background;
                Renderer r(target);
                // The first three placements overlap, so later dots blend over what earlier ones
                // left. The expected picture must therefore apply the corners in this same order.
                for (const auto& [cx, cy] : corners)
                    r.drawQuad(*tex, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)},
                               Affine::translation(cx, cy), color, BlendFunc{});
                // All four placements have to be straight copies. One that fell to the sampled
                // path would not exercise the blocks at all.
                EXPECT_EQ(r.stats().directQuads, std::size(corners));
                return target;
            };
            Image want = background;
            const engine::blend::Tint t(color.r, color.g, color.b, color.a);
            for (const auto& [cx, cy] : corners) {
                const int ox = static_cast<int>(std::floor(cx + 0.5f));
                const int top = want.height - h - static_cast<int>(std::floor(cy + 0.5f));
                // No bounds check is needed here, unlike in the earlier comparison: the largest
                // picture, 64 by 64, ends at 73, 70 from the third corner, and the fourth corner
                // is worked out to end exactly at 100, 80.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        std::uint8_t px[4];
                        std::memcpy(px, &pictures[p].pixels[(static_cast<std::size_t>(y) * w + x) * 4], 4);
                        t.apply(px);
                        engine::blend::blendPixel(&want.pixels[(static_cast<std::size_t>(top + y) * want.width + ox + x) * 4],
                                                  px, BlendFunc{}, 255);
                    }
            }
            // Gives the index of the first pixel that differs, in storage order from the top row,
            // or -1 when all match. With a width of 100, an index of 250 is column 50 of the third
            // row from the top.
            const auto firstDifference = [&](const Image& got) {
                for (std::size_t i = 0; i < got.pixels.size(); i += 4)
                    if (std::memcmp(&got.pixels[i], &want.pixels[i], 4) != 0)
                        return static_cast<int>(i / 4);
                return -1;
            };
            EXPECT_EQ(firstDifference(draw(Renderer::ScaledRows::Sse2)), -1) << "SSE2";
            EXPECT_EQ(firstDifference(draw(Renderer::ScaledRows::Fastest)), -1) << "the fastest path";
        }
    }
    EXPECT_TRUE(pairedOpaque && oddOpaque && pairedMixed && oddMixed && singles) << "the pictures reach every kind of step";
}

TEST_F(RendererTest, AFrameDrawnInHorizontalBandsIsTheFrameDrawnWhole)
{
    // Each band clipped to its rows, with its own clear: the pixels of one renderer over the whole,
    // whether the background hides the clear (scaled to cover) or not (a pixel short).
    constexpr int W = 64, H = 45;
    Image back = solid(8, 6, kRed);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            put(back, x, y, Color4B{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 40), 90, 255});
    engine::RefPtr<Texture> background = Texture::create(back, "background");
    engine::RefPtr<Texture> sprite = Texture::create(mixedPicture(20, 14, 5), "sprite");
    // The picture is 8 wide, so 64 / 8 = 8 fills all 64 columns and the clear may be dropped,
    // while 63 / 8 = 7.875 stops at 63 and the last column has to show the clear's black.
    for (const float cover : {static_cast<float>(W) / 8, static_cast<float>(W - 1) / 8}) {
        SCOPED_TRACE(cover);
        // One frame with a scaled, a turned and an unscaled picture and a filled rect. Several
        // cross a band edge: the scaled one spans y 3.25 to 21.45 over the edge at 7, and the
        // unscaled one y 20 to 34 over the edge at 30.
        auto draw = [&](Renderer& r) {
            r.clearBeforeDrawing(kBlack);
            r.drawQuad(*background, Rect{0, 0, 8, 6}, Affine{cover, 0, 0, static_cast<float>(H) / 6, 0, 0},
                       {255, 255, 255, 255}, BlendFunc{});
            r.drawQuad(*sprite, Rect{0, 0, 20, 14}, Affine{1.7f, 0, 0, 1.3f, 5.5f, 3.25f}, {255, 255, 255, 255}, BlendFunc{});
            r.drawQuad(*sprite, Rect{0, 0, 20, 14}, Affine{0.8f, 0.5f, -0.5f, 0.8f, 40, 10}, {255, 200, 150, 180}, BlendFunc{});
            r.drawQuad(*sprite, Rect{0, 0, 20, 14}, Affine{1, 0, 0, 1, 30, 20}, {255, 255, 255, 255}, BlendFunc{});
            r.fillRect(Rect{10, 5, 30, 20}, Color4B{0, 0, 0, 100});
            r.finish();
        };
        Image whole = solid(W, H, Color4B{9, 8, 7, 200}), banded = whole;
        Renderer one(whole);
        draw(one);
        // The bands are uneven, 7, 23 and 15 rows, and meet without gap or overlap. An overlap
        // would blend the translucent parts twice.
        for (const auto& [y0, y1] : {std::pair{0, 7}, std::pair{7, 30}, std::pair{30, H}}) {
            Renderer band(banded);
            // The clip must be set before draw asks for the clear, so that the clear keeps to this
            // band's rows. Otherwise each band would wipe out the ones finished before it.
            band.setClip({0, y0, W, y1});
            draw(band);
        }
        EXPECT_EQ(banded.pixels, whole.pixels);
    }
}
