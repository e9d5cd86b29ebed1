/*
 * Checks what a Texture works out from its pixels: whether a turn would leave the picture alike,
 * which columns of a row hold anything, and which box holds the pixels that are not opaque. Small
 * pictures are painted by hand so that the expected answers can be counted. Asking for the mutable
 * image withdraws the first two answers, so those checks come last in their tests.
 */
#include "engine/render/RenderTestSupport.h"

#include <cmath>

namespace {

using namespace rendertest;
using engine::Rect;
using engine::Texture;

// The engine's frame drains the pool that the textures made here are handed to.
class TextureTest : public RenderTest {};

// White scaled by its own alpha: full up to `inner`, falling evenly to nothing at `outer`, which
// must be the larger. For disc(24, 7, 11.8), pixel (21, 12) is about 9.51 from the middle and gets
// 121. A hard edge replaces the ramp with a plain inside test.
Image disc(int size, double inner, double outer, bool hardEdge = false)
{
    Image img = solid(size, size, kClear);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
            double a = std::clamp((outer - d) / (outer - inner), 0.0, 1.0);
            if (hardEdge)
                a = d < outer ? 1.0 : 0.0;
            const auto v = static_cast<std::uint8_t>(std::lround(255 * a));
            put(img, x, y, {v, v, v, v});
        }
    return img;
}

TEST_F(TextureTest, RoundPicturesAreThoseATurnLeavesAsTheyAre)
{
    struct Case {
        const char* name;
        Image picture;
        bool round;
    };
    Image offCentre = disc(24, 6, 11);
    // One red pixel without a match at the places a quarter turn would carry it to.
    put(offCentre, 7, 7, kRed);
    Image square = solid(16, 16, kWhite);
    Image wide = solid(24, 16, kClear);
    Image rounded = solid(24, 24, kClear); // a soft square: its corners reach past the circle
    // The corner pixel (2, 2) is about 13.4 from the middle, beyond the circle's radius of 12.
    for (int y = 2; y < 22; ++y)
        for (int x = 2; x < 22; ++x)
            put(rounded, x, y, kWhite);
    Image quadrants = solid(16, 16, kClear); // four colours in the middle: a turn moves them
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            put(quadrants, x, y, y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
    Case cases[] = {
        {"soft dot", disc(24, 7, 11.8), true},
        {"smaller soft dot", disc(16, 5.8, 7.8), true},
        {"hard-edged disc (its jagged rim moves under a turn)", disc(32, 0, 15, true), false},
        {"dot with a speck off its centre", offCentre, false},
        {"opaque square", square, false},
        {"rounded square", rounded, false},
        {"not square", wide, false},
        {"quadrants", quadrants, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<Texture> t = Texture::create(c.picture, c.name);
        EXPECT_EQ(t->isRound(), c.round);
    }
    engine::RefPtr<Texture> canvas = Texture::create(disc(24, 7, 11.8), "canvas");
    // The call alone is enough; no pixel is written here.
    canvas->mutableImage();
    EXPECT_FALSE(canvas->isRound()) << "a canvas changes: never taken as round";
}

TEST_F(TextureTest, RowRunsHoldTheNonClearColumnsAndJoinNearbyOnes)
{
    Image img = solid(40, 3, kClear);
    for (int x : {2, 3, 4, 9, 30})
        put(img, x, 0, {0, 0, 0, 1}); // barely visible counts
    put(img, 39, 2, kWhite);
    engine::RefPtr<Texture> t = Texture::create(img, "runs");
    const Texture::RowRuns* runs = t->rowRuns();
    ASSERT_NE(runs, nullptr);
    ASSERT_EQ(runs->first.size(), 4u);
    // Row y owns the runs from first[y] up to, not including, first[y + 1], which is why three
    // rows need four entries. An empty row has two equal entries.
    auto row = [&](int y) {
        std::vector<std::pair<int, int>> out;
        for (std::uint32_t i = runs->first[static_cast<std::size_t>(y)]; i < runs->first[static_cast<std::size_t>(y) + 1]; ++i)
            out.emplace_back(runs->runs[i].left, runs->runs[i].right);
        return out;
    };
    // The right edge is exclusive. Columns 5 to 8 are a gap of four, so 2 to 9 become one run; the
    // gap of 20 before column 30 splits.
    EXPECT_EQ(row(0), (std::vector<std::pair<int, int>>{{2, 10}, {30, 31}})) << "gaps under 8 columns joined";
    EXPECT_TRUE(row(1).empty());
    EXPECT_EQ(row(2), (std::vector<std::pair<int, int>>{{39, 40}}));
    t->mutableImage();
    EXPECT_EQ(t->rowRuns(), nullptr);
}

TEST_F(TextureTest, TheSeeThroughBoxHoldsEveryPixelThatIsNotOpaque)
{
    Image frame = solid(20, 10, kWhite);
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 9; ++x)
            put(frame, x, y, kClear);
    put(frame, 15, 8, {0, 0, 0, 254});
    engine::RefPtr<Texture> t = Texture::create(frame, "frame");
    // The hole starts at (3, 2) and the speck of alpha 254 ends at (16, 9), giving a box 13 wide
    // and 7 high.
    EXPECT_EQ(t->seeThroughBox(), (Rect{3, 2, 13, 7}));
    engine::RefPtr<Texture> opaque = Texture::create(solid(4, 4, kRed), "opaque");
    EXPECT_EQ(opaque->seeThroughBox(), Rect{});
}

} // namespace
