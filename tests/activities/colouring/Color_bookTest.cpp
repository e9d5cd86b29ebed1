// The colouring book's tests. Sections, in order: the fixture (a book opened on page 1, with
// readers of its page texture); the build; painting (under the finger, at any zoom and squash, brush
// sizes, eraser, undo); zoom; the palette and swatches; the page arrows; the popup; long strokes;
// the fill tool (its own fixture); the tool signs; swatch touch areas.
#include "support/ScreenFixture.h"
#include "support/TempFolder.h"
#include "activities/colouring/Color_book.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/PaintedPages.h"
#include "engine/data/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/PictureBlobs.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/GateView.h"
#include "host/headless/Script.h"
#include "shell/ExitPopoupView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace testsupport;
using app::Color_book;
using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Where the tools stand (design points).
constexpr Vec2 kHome{755, 585};
constexpr Vec2 kUndo{755, 495};
constexpr Vec2 kFrameButton{755, 405};
constexpr Vec2 kWholePage{845, 405};
constexpr Vec2 kBrushPlus{755, 315};
constexpr Vec2 kBrushMinus{845, 315};
constexpr Vec2 kEraser{755, 180};
constexpr Vec2 kPaletteDown{990, 45};
constexpr Vec2 kPaletteUp{990, 615};
constexpr Vec2 kNext{870, 70};
constexpr Vec2 kPrev{760, 70};
constexpr Vec2 kPopupNo{906, 394};

/// Swatch place j (1..9) of the palette column, from the top.
Vec2 slot(int j) { return {1005, 605.0f - 55.0f * static_cast<float>(j)}; }

Color4B pixel(const engine::Image& img, int x, int yUp)
{
    if (x < 0 || yUp < 0 || x >= img.width || yUp >= img.height)
        return {};
    const std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(img.height - 1 - yUp) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool near(Color4B got, Color3B want, int tol)
{
    return std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol;
}

std::string str(Color4B c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

struct ColourFixture : testsupport::ScreenFixture {
    explicit ColourFixture(const host::RunnerOptions& options = appOptions()) : ScreenFixture(options) {}
    Color_book* book = nullptr;

    void SetUp() override { open(); }
    /// Opens the book; with freshPages, every page blank (as on a first start).
    void open(bool freshPages = true)
    {
        if (freshPages)
            app::PaintedPages::instance().reset();
        book = openScreen<Color_book>(runner);
        ASSERT_NE(book, nullptr);
        runner.frames(2);
        runner.dump();
    }
    /// Taps and lets the lock of any button pass.
    void press(Vec2 p, double settle = 0.9)
    {
        runner.tap(p);
        runUntil(runner, now() + settle);
    }
    /// One finger stroke through the points, in moves of about `step` points.
    void stroke(std::initializer_list<Vec2> points, float step = 8)
    {
        const Vec2* p = points.begin();
        runner.down(*p);
        for (const Vec2* q = p + 1; q != points.end(); ++q) {
            const Vec2 from = q[-1];
            const int moves = std::max(1, static_cast<int>(std::ceil(from.distance(*q) / step)));
            for (int i = 1; i <= moves; ++i)
                runner.move(from + (*q - from) * (static_cast<float>(i) / static_cast<float>(moves)));
        }
        runner.up(points.end()[-1]);
    }
    /// The paint layer's pixel under a screen (world) point.
    Color4B paintAt(Vec2 world) const
    {
        const Vec2 p = book->paintLayer->convertToNodeSpace(world);
        return pixel(book->paintLayer->image(), static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    /// The page art's own alpha under a screen point (0: the art lets the paint show there).
    int artAlphaAt(Vec2 world) const
    {
        const Vec2 p = book->pageSprite->convertToNodeSpace(world);
        return pixel(book->pageSprite->texture()->image(), static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))).a;
    }
    /// The page art is clear within three points of a screen point.
    bool artClearAround(Vec2 world) const
    {
        for (float dx = -3; dx <= 3; dx += 1.5f)
            for (float dy = -3; dy <= 3; dy += 1.5f)
                if (artAlphaAt(world + Vec2{dx, dy}) != 0)
                    return false;
        return true;
    }
    static engine::Image screenshot()
    {
        engine::Image img;
        engine::renderFrame(img);
        return img;
    }
    int paintedPixels() const
    {
        int n = 0;
        const auto& px = book->paintLayer->image().pixels;
        for (std::size_t i = 3; i < px.size(); i += 4)
            n += px[i] != 0 ? 1 : 0;
        return n;
    }
    /// Where a point of the layout shows on screen (they differ while the view scaler squashes it).
    Vec2 onScreen(Vec2 design) const { return book->convertToWorldSpace(design); }
    /// Zooms with the frame dragged from the page's centre to `to` (layout points).
    void zoomTowards(Vec2 to)
    {
        press(onScreen(kFrameButton));
        runner.drag(onScreen({360, 340}), onScreen(to), 10);
        runner.frames(1);
    }
    int sounds(const char* file) { return countWhere(runner.dump()["sounds"], "file", file); }
};

} // namespace

TEST_F(ColourFixture, BuildLaysOutTheBookInItsOrderAndStates)
{
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    EXPECT_EQ(book->backOverlay, nullptr) << "the colouring book has no back-button overlay";
    EXPECT_EQ(book->pageSprite->textureName(), "Color_book_1.png");
    EXPECT_EQ((std::vector<int>{book->colourIndex, book->lastSwatch, book->newSwatch, book->palettePage, book->brushStep}),
              (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(book->brushScale, 0.2f);
    EXPECT_EQ(book->frameMin, (Vec2{195, 170}));
    EXPECT_EQ(book->frameMax, (Vec2{525, 505}));
    EXPECT_FALSE(book->touchLock || book->frameMode || book->frameTouched || book->erasing);

    struct Placed {
        engine::Node* node;
        Vec2 at;
        int z;
        std::uint8_t opacity;
    };
    const Placed placed[] = {
        {book->panelSprite, {351, 337}, 100, 255},     {book->pageSprite, {360, 340}, 101, 255},
        {book->backgroundSprite, {512, 384}, 102, 255}, {book->homeButton, kHome, 102, 255},
        {book->moreAppsButton, {968, 580}, 1, 255},     {book->undoButton, kUndo, 102, 150},
        {book->frameButton, kFrameButton, 102, 255},    {book->wholePageButton, kWholePage, 102, 150},
        {book->brushPlusButton, kBrushPlus, 102, 255},  {book->brushMinusButton, kBrushMinus, 102, 150},
        {book->eraserButton, kEraser, 102, 255},        {book->paletteStrip, {0, 0}, 102, 255},
        {book->paletteDownButton, kPaletteDown, 102, 255}, {book->paletteUpButton, kPaletteUp, 102, 150},
        {book->zoomFrame, {360, 340}, 101, 255},        {book->brushMarker, {0, 0}, -1000, 255},
        {book->nextButton, kNext, 102, 255},            {book->prevButton, kPrev, 102, 150},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.node->name());
        EXPECT_EQ(p.node->parent(), book);
        EXPECT_EQ(p.node->position(), p.at);
        EXPECT_EQ(p.node->localZOrder(), p.z);
        EXPECT_EQ(p.node->opacity(), p.opacity);
    }
    EXPECT_FLOAT_EQ(book->panelSprite->scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(book->moreAppsButton->scaleX(), 0.0f);
    EXPECT_FALSE(book->zoomFrame->isVisible());
    EXPECT_FLOAT_EQ(book->brushMarker->scaleX(), 0.2f);
    EXPECT_FALSE(book->brushMarker->isVisible()) << "it holds the brush, unseen";
    EXPECT_EQ(book->brushMarker->color(), (Color3B{208, 16, 177}));
    // The paint layer lies behind the line art, over the whole page, and starts clear.
    EXPECT_EQ(book->paintLayer->parent(), book->pageSprite);
    EXPECT_EQ(book->paintLayer->localZOrder(), -1);
    EXPECT_EQ(book->paintLayer->contentSize(), book->pageSprite->contentSize());
    EXPECT_EQ(paintedPixels(), 0);

    for (int k = 1; k <= Color_book::kColours; ++k) {
        SCOPED_TRACE(k);
        engine::Sprite* s = book->swatches[k];
        const int page = (k - 1) / 9 + 1;
        EXPECT_EQ(s->parent(), book->palettePages[page]);
        EXPECT_EQ(s->textureName(), "Color_" + std::to_string(k) + ".png");
        EXPECT_EQ(s->position(), (Vec2{k == 1 ? 975.0f : 1005.0f, 605.0f - 55.0f * static_cast<float>((k - 1) % 9 + 1)}));
        EXPECT_EQ(s->opacity(), page == 1 ? 255 : 254);
        EXPECT_FLOAT_EQ(s->scaleX(), page == 1 ? 1.0f : 0.0f);
    }
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(book->palettePages[i]->position(), (Vec2{0, static_cast<float>(1 - i) * 768}));
}

TEST_F(ColourFixture, AMovementStampsOneDotAPointUnderTheFingerInColourOneBeforeAnySwatch)
{
    const Vec2 start{200, 600};
    runner.down(start);
    runner.move({200.6f, 600.8f}); // 1 point: nothing
    EXPECT_TRUE(book->strokeDots.empty());
    EXPECT_EQ(paintedPixels(), 0);

    runner.move({210.6f, 600.8f}); // 10 points
    ASSERT_EQ(book->strokeDots.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const engine::Sprite* dot = book->strokeDots[static_cast<std::size_t>(i)].get();
        // From the current place back towards the previous one, a point apart, each turned by whole degrees.
        const Vec2 world = book->paintLayer->convertToWorldSpace(dot->position());
        EXPECT_NEAR(world.x, 210.6f - static_cast<float>(i), 1e-3);
        EXPECT_NEAR(world.y, 600.8f, 1e-3);
        EXPECT_EQ(dot->rotation(), std::floor(dot->rotation()));
        EXPECT_FLOAT_EQ(dot->scaleX(), 0.5f);
        EXPECT_EQ(dot->color(), (Color3B{208, 16, 177}));
    }
    runner.up({210.6f, 600.8f});
    ASSERT_EQ(artAlphaAt({205, 601}), 0) << "a clear place of page 1";
    const Color4B painted = paintAt({205, 601});
    EXPECT_TRUE(near(painted, {208, 16, 177}, 3) && painted.a >= 250) << str(painted);
    EXPECT_EQ(paintAt({205, 620}).a, 0) << "nothing 20 points beside the stroke";
    EXPECT_TRUE(book->undoButton->opacity() == 255) << "a movement on the page lights undo";
}

// The finger's path shows the paint on screen, wherever the page stands: unzoomed, magnified in
// either corner of the bands, and squashed by the view scaler for a banner at the bottom or top.
TEST_F(ColourFixture, StrokesLandUnderTheFingerAtAnyZoomAndSquash)
{
    struct Case {
        const char* name;
        Vec2 zoomTo;       // where the zoom frame is dragged; (0, 0): no zoom
        float squash;      // the view scaler's rate; 0: none
        bool bannerAtTop;
    };
    const Case cases[] = {
        {"whole page", {}, 0, false},
        {"magnified about the centre", {365, 345}, 0, false},
        {"magnified, lowest leftmost frame", {100, 100}, 0, false},
        {"magnified, highest rightmost frame", {600, 600}, 0, false},
        {"squashed, banner at the bottom", {}, 0.88f, false},
        {"squashed, banner at the top", {}, 0.8f, true},
        {"magnified and squashed", {450, 200}, 0.88f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.squash > 0) {
            runner.setFloatSetting(app::keys::scaleRate, c.squash);
            runner.setBoolSetting(app::keys::bannerPosTop, c.bannerAtTop);
            runner.setBoolSetting(app::keys::viewScale, true);
        } else {
            runner.setBoolSetting(app::keys::viewScale, false);
        }
        runner.frames(1);
        if (c.zoomTo.x > 0) {
            zoomTowards(c.zoomTo);
            ASSERT_FLOAT_EQ(book->pageSprite->scaleX(), 1.9f);
        }
        // A zigzag over the middle of the opening, in screen points.
        stroke({{80, 300}, {300, 420}, {520, 300}, {640, 420}});
        const engine::Image shot = screenshot();
        int probed = 0;
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            for (const auto& [a, b] : {std::pair{Vec2{80, 300}, Vec2{300, 420}}, {Vec2{300, 420}, Vec2{520, 300}}}) {
                const Vec2 under = a + (b - a) * t;
                if (!artClearAround(under))
                    continue; // the line art (or its soft edge) covers the paint here
                ++probed;
                const Color4B seen = pixel(shot, static_cast<int>(under.x), static_cast<int>(under.y));
                EXPECT_TRUE(near(seen, {208, 16, 177}, 6)) << "at " << under.x << "," << under.y << ": " << str(seen);
                // Twenty points beside the path (across a rising or falling line) no paint.
                const Vec2 beside{under.x, under.y + 20};
                EXPECT_EQ(paintAt(beside).a, 0) << "beside " << under.x << "," << under.y;
            }
        }
        EXPECT_GE(probed, 8) << "enough of the path over clear parts of the page";
    }
    runner.setBoolSetting(app::keys::viewScale, false);
}

TEST_F(ColourFixture, TheBrushSizeActsAndMatchesTheMarkersDrawnSize)
{
    // Width of a horizontal stroke, counted down a column of `img` where the paint is at least half there.
    auto widthAt = [](const engine::Image& img, int x, int y0, int y1, auto painted) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += painted(pixel(img, x, y)) ? 1 : 0;
        return n;
    };
    const auto halfAlpha = [](Color4B c) { return c.a >= 128; };
    struct Step {
        int taps;
        float width;
    };
    for (const Step s : {Step{0, 12}, Step{4, 36}, Step{8, 60}}) {
        SCOPED_TRACE(s.taps);
        open();
        for (int i = 0; i < s.taps; ++i)
            press(kBrushPlus, 0.6);
        EXPECT_FLOAT_EQ(book->brushWidth(), s.width) << "the marker: Circle.png at brushScale";
        EXPECT_FLOAT_EQ(book->brushMarker->contentSize().width * book->brushMarker->scaleX(), s.width);
        stroke({{100, 380}, {400, 380}});
        // In the paint layer (one pixel a page point at full size).
        const Vec2 local = book->paintLayer->convertToNodeSpace({250, 380});
        const int w = widthAt(book->paintLayer->image(), static_cast<int>(local.x), static_cast<int>(local.y) - 40,
                              static_cast<int>(local.y) + 40, halfAlpha);
        EXPECT_NEAR(w, s.width, 2);
    }

    // Magnified, the stroke keeps the marker's size on screen (finer lines on the larger page).
    open();
    zoomTowards({365, 345});
    stroke({{100, 380}, {400, 380}});
    const engine::Image shot = screenshot();
    const Color3B paint{208, 16, 177};
    const int onScreen = widthAt(shot, 250, 340, 420, [&](Color4B c) { return near(c, paint, 60); });
    EXPECT_NEAR(onScreen, 12, 2);
    EXPECT_NEAR(book->dotScale() * 24 * 1.9f, 12, 1e-3);
}

TEST_F(ColourFixture, TheEraserTakesThePaintAwayAndASwatchPaintsAgain)
{
    press(slot(5));
    stroke({{100, 380}, {500, 380}});
    const Vec2 probe{300, 380};
    ASSERT_EQ(artAlphaAt(probe), 0);
    ASSERT_GE(paintAt(probe).a, 250);
    const int before = paintedPixels();

    runner.tap(kEraser);
    EXPECT_EQ(sounds("arrow.mp3"), 1);
    EXPECT_TRUE(book->erasing);
    EXPECT_TRUE(book->touchLock);
    runUntil(runner, now() + 0.6);
    EXPECT_NEAR(book->eraserButton->scaleX(), 0.9f, 1e-4) << "shown as chosen";
    stroke({{300, 340}, {300, 420}}); // across the painted line
    EXPECT_EQ(paintAt(probe).a, 0) << "transparent again: the page shows";
    EXPECT_EQ(paintAt({300, 372}).a, 0);
    EXPECT_GE(paintAt({200, 380}).a, 250) << "the rest of the line stays";
    EXPECT_LT(paintedPixels(), before);
    const engine::Image shot = screenshot();
    const Color4B page = pixel(shot, 300, 380);
    EXPECT_GT(page.r + page.g + page.b, 3 * 230) << "the white page shows again: " << str(page);

    press(slot(7));
    EXPECT_FALSE(book->erasing);
    EXPECT_NEAR(book->eraserButton->scaleX(), 1.0f, 1e-4);
    stroke({{300, 340}, {300, 420}});
    EXPECT_TRUE(near(paintAt(probe), Color_book::palette[7], 3)) << str(paintAt(probe));
}

TEST_F(ColourFixture, UndoClearsThePageDimsItselfAndLightsAtTheNextMovementOnThePage)
{
    stroke({{100, 380}, {500, 380}});
    ASSERT_TRUE(book->undoButton->opacity() == 255);
    runner.tap(kUndo);
    EXPECT_EQ(sounds("button_more.mp3"), 1);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_EQ(book->undoButton->opacity(), 150);
    runUntil(runner, now() + 0.6);
    runner.tap(kUndo);
    EXPECT_EQ(sounds("button_more.mp3"), 0) << "dim: does nothing";

    stroke({{800, 200}, {900, 250}}); // beside the page, over the tools
    EXPECT_EQ(book->undoButton->opacity(), 150);
    stroke({{300, 200}, {310, 200}});
    EXPECT_EQ(book->undoButton->opacity(), 255);
}

TEST_F(ColourFixture, ZoomTargetsCoverEveryFramePositionWithGapsGoingToTheLowerBand)
{
    struct Case {
        Vec2 frame;
        Vec2 target;
    };
    const Case cases[] = {
        {{360, 340}, {360, 340}}, // the page magnified about its own centre
        {{195, 170}, {610, 570}}, // lowest, leftmost
        {{525, 505}, {90, 210}},  // highest, rightmost
        {{205, 340}, {580, 300}}, // rx 0.2847: between the first two columns
        {{430, 340}, {360, 340}}, // rx 0.5972: between the second and third columns
        {{432, 340}, {90, 340}},  // rx 0.60 exactly: the third column
        {{360, 174}, {420, 570}}, // ry 0.2559: between the first two rows
        {{360, 358}, {360, 340}}, // ry 0.5265: between the second and third rows
        {{205, 174}, {610, 570}}, // both in gaps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.x << "," << c.frame.y);
        book->zoomTarget = {-1, -1};
        book->zoomFrame->setPosition(c.frame);
        book->Ancurpoint_Set();
        EXPECT_EQ(book->zoomTarget, c.target);
        EXPECT_FLOAT_EQ(book->zoomRatio[0], static_cast<float>(std::trunc(c.frame.x) * 0.5 / 360));
    }
}

TEST_F(ColourFixture, TheZoomAppliesWhenTheFingerLiftsAndTheWholePageButtonRestoresIt)
{
    runner.tap(kFrameButton);
    EXPECT_TRUE(book->frameMode);
    EXPECT_TRUE(book->zoomFrame->isVisible());
    EXPECT_EQ(book->frameButton->opacity(), 150);
    EXPECT_EQ(book->wholePageButton->opacity(), 255);
    runner.frames(2);
    EXPECT_TRUE(book->frameMode) << "lifting from the button tap leaves the frame waiting";
    EXPECT_TRUE(book->zoomFrame->isVisible());
    runUntil(runner, now() + 0.6);

    runner.down({360, 340});
    runner.move({150, 120}); // clamped into its limits
    EXPECT_EQ(book->zoomFrame->position(), (Vec2{195, 170}));
    EXPECT_TRUE(book->frameTouched);
    EXPECT_FLOAT_EQ(book->pageSprite->scaleX(), 1.0f) << "not before the lift";
    EXPECT_EQ(paintedPixels(), 0) << "dragging the frame paints nothing";
    runner.up({150, 120});
    EXPECT_FLOAT_EQ(book->pageSprite->scaleX(), 1.9f);
    EXPECT_EQ(book->pageSprite->position(), (Vec2{610, 570}));
    EXPECT_FALSE(book->frameMode || book->frameTouched || book->zoomFrame->isVisible());
    EXPECT_EQ(book->frameButton->opacity(), 150) << "while magnified";

    runUntil(runner, now() + 0.6);
    runner.tap(kWholePage);
    EXPECT_FLOAT_EQ(book->pageSprite->scaleX(), 1.0f);
    EXPECT_EQ(book->pageSprite->position(), (Vec2{360, 340}));
    EXPECT_EQ(book->frameButton->opacity(), 255);
    EXPECT_EQ(book->wholePageButton->opacity(), 150);
}

TEST_F(ColourFixture, ThePaletteShowsNineSwatchesAPageAndItsArrowsDimAtTheEnds)
{
    auto shown = [&] {
        std::vector<int> out;
        for (int k = 1; k <= Color_book::kColours; ++k)
            if (book->swatches[k]->opacity() == 255 && book->swatches[k]->scaleX() > 0)
                out.push_back(k);
        return out;
    };
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int k = a; k <= b; ++k)
            v.push_back(k);
        return v;
    };
    EXPECT_EQ(shown(), range(1, 9));
    runner.tap(kPaletteUp);
    EXPECT_EQ(book->palettePage, 0) << "up is dim on the first palette page";

    runner.tap(kPaletteDown);
    EXPECT_EQ(shown(), range(10, 18)) << "at once, while the strip slides";
    EXPECT_EQ(sounds("button-17.mp3"), 1);
    EXPECT_TRUE(book->touchLock);
    EXPECT_EQ(book->paletteUpButton->opacity(), 255);
    runUntil(runner, now() + 0.5 + kFrame);
    EXPECT_EQ(book->paletteStrip->position(), (Vec2{0, 768}));
    EXPECT_TRUE(book->touchLock) << "0.8 s for an arrow";
    runUntil(runner, now() + 0.35);
    EXPECT_FALSE(book->touchLock);

    press(kPaletteDown);
    EXPECT_EQ(shown(), range(19, 27));
    EXPECT_EQ(book->paletteDownButton->opacity(), 150);
    runner.tap(kPaletteDown);
    EXPECT_EQ(book->palettePage, 2);

    // A swatch of the shown page is chosen where it stands on screen.
    press(slot(9));
    EXPECT_EQ(book->colourIndex, 27);
    EXPECT_EQ(book->brushMarker->color(), (Color3B{0, 0, 0}));

    press(kPaletteUp);
    press(kPaletteUp);
    EXPECT_EQ(shown(), range(1, 9));
    EXPECT_EQ(book->paletteStrip->position(), (Vec2{0, 0}));
    EXPECT_EQ(book->paletteUpButton->opacity(), 150);
    EXPECT_EQ(book->paletteDownButton->opacity(), 255);
}

TEST_F(ColourFixture, BrushPlusDimsAfterEightTapsAndMinusAtStepZero)
{
    runner.tap(kBrushMinus);
    EXPECT_EQ(book->brushStep, 0) << "minus is dim at the start";
    for (int i = 1; i <= 8; ++i) {
        runner.tap(kBrushPlus);
        EXPECT_EQ(book->brushStep, i);
        EXPECT_TRUE(book->touchLock);
        runner.tap(kBrushPlus);
        EXPECT_EQ(book->brushStep, i) << "locked";
        runUntil(runner, now() + 0.5 + kFrame);
    }
    EXPECT_FLOAT_EQ(book->brushScale, 1.0f);
    EXPECT_EQ(book->brushPlusButton->opacity(), 150);
    EXPECT_EQ(book->brushMinusButton->opacity(), 255);
    runner.tap(kBrushPlus);
    EXPECT_EQ(book->brushStep, 8);
    EXPECT_TRUE(runner.dump()["sounds"].empty()) << "the brush buttons play no sound";
    for (int i = 0; i < 8; ++i)
        press(kBrushMinus, 0.6);
    EXPECT_EQ(book->brushStep, 0);
    EXPECT_FLOAT_EQ(book->brushScale, 0.2f);
    EXPECT_EQ(book->brushMinusButton->opacity(), 150);
    EXPECT_EQ(book->brushPlusButton->opacity(), 255);
}

TEST_F(ColourFixture, ChoosingASwatchMovesTheOldOneBackAndTheNewOneOut)
{
    runner.tap(slot(3));
    EXPECT_EQ(sounds("pickShape.mp3"), 1);
    runUntil(runner, now() + 0.2 + kFrame);
    EXPECT_EQ(book->swatches[1]->position().x, 1005);
    EXPECT_EQ(book->swatches[3]->position().x, 975);
    EXPECT_EQ(book->colourIndex, 3);
    EXPECT_EQ(book->lastSwatch, 3);
    EXPECT_EQ(book->brushMarker->color(), Color_book::palette[3]);
    runUntil(runner, now() + 0.4);

    press(slot(3));
    EXPECT_EQ(book->swatches[3]->position().x, 975) << "the chosen one again stays out";
    press(slot(8));
    EXPECT_EQ(book->swatches[3]->position().x, 1005);
    EXPECT_EQ(book->swatches[8]->position().x, 975);
    EXPECT_EQ(book->swatches[8]->position().y, slot(8).y);
}

TEST_F(ColourFixture, PageArrowsStopAtTheEndsAndTheBookReopensOnItsPageAsLeft)
{
    runner.tap(kPrev);
    EXPECT_EQ(sub_count, 1) << "previous is dim on page 1";
    EXPECT_TRUE(runner.dump()["sounds"].empty());

    stroke({{100, 380}, {500, 380}});
    runner.tap(kNext);
    EXPECT_EQ(sub_count, 2);
    EXPECT_EQ(sounds("button-17.mp3"), 1);
    runUntil(runner, now() + 0.4 - 2 * kFrame);
    EXPECT_EQ(liveScreen<Color_book>(), book) << "not before 0.4 s";
    runUntil(runner, now() + 3 * kFrame);
    book = liveScreen<Color_book>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->pageSprite->textureName(), "Color_book_2.png");
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_EQ(book->prevButton->opacity(), 255);

    sub_count = 23;
    open();
    runner.tap(kNext);
    runUntil(runner, now() + 0.5);
    book = liveScreen<Color_book>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(sub_count, 24);
    EXPECT_EQ(book->nextButton->opacity(), 150);
    runUntil(runner, now() + 0.9);
    runner.tap(kNext);
    EXPECT_EQ(sub_count, 24);

    // Out through the popup and back in later: the page last shown, as it was left.
    stroke({{100, 380}, {500, 380}});
    const std::vector<std::uint8_t> left = book->paintLayer->image().pixels;
    ASSERT_GT(paintedPixels(), 0);
    host::scenario::leaveActivity(runner);
    ASSERT_TRUE(host::scenario::goToActivity(runner, 4, 1));
    book = liveScreen<Color_book>();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->pageSprite->textureName(), "Color_book_24.png");
    EXPECT_TRUE(book->paintLayer->image().pixels == left) << "the same pixels";
    EXPECT_EQ(book->undoButton->opacity(), 255) << "a coloured page can be cleared";
}

TEST_F(ColourFixture, UnderThePopupNothingReactsAndTwoBackKeysShowOnePopup)
{
    runner.tap(kBrushPlus); // a lock pending when the back key comes
    runner.key(engine::keycode::Back);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    int popups = 0;
    for (engine::Node* n : book->children())
        if (dynamic_cast<app::ExitPopoupView*>(n)) {
            ++popups;
            EXPECT_EQ(n->localZOrder(), 1000);
        }
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(book->timers().empty()) << "the back key cancels the screen's timers";
    runner.dump();

    stroke({{100, 380}, {500, 380}});
    runner.tap(slot(4));
    runner.tap(kFrameButton);
    runner.tap(kPaletteDown);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_EQ(book->colourIndex, 1);
    EXPECT_FALSE(book->frameMode);
    EXPECT_EQ(book->palettePage, 0);
    EXPECT_TRUE(runner.dump()["sounds"].empty());

    runner.tap(kPopupNo);
    EXPECT_FALSE(isExitShow);
    runner.tap(slot(4));
    EXPECT_EQ(book->colourIndex, 1) << "the lock's release went with the cancelled timers";
    stroke({{100, 380}, {500, 380}});
    EXPECT_GT(paintedPixels(), 0) << "a locked screen still paints";

    // The home button opens the same popup, at 1000, and stops the eraser.
    open();
    press(kEraser);
    runner.tap(kHome);
    EXPECT_TRUE(isExitShow);
    EXPECT_FALSE(book->erasing);
    EXPECT_EQ(book->brushMarker->blendFunc(), Color_book::kPaintBlend);
    EXPECT_FALSE(book->touchLock) << "home does not lock";
}

// One movement of a finger (or of a script) may reach far beyond the page: only the dots that fall
// on the paint layer are made, so the work and memory stay those of the page's own size.
TEST_F(ColourFixture, AMovementFarBeyondThePageStampsOnlyThePartOnThePage)
{
    struct Case {
        const char* name;
        Vec2 from, to;
        bool magnified;
        Vec2 paintedAt;   // a clear place of the page the movement crosses; (0, 0): it crosses none
    };
    const Case cases[] = {
        {"from the page far to the right", {500, 401}, {300500, 400}, false, {600, 400.5f}},
        {"from far to the left onto the page", {-300000, 380}, {300, 380}, false, {200, 380}},
        {"across the whole page from far on both sides", {-300000, 380}, {300000, 380}, false, {300, 380}},
        {"far away, missing the page", {-300000, 5000}, {300000, 5000}, false, {}},
        {"to the largest point a float holds", {500, 401}, {3e38f, 400}, false, {600, 400.5f}},
        {"magnified, far down", {360, 300}, {360, -300000}, true, {360, 200}},
    };
    // More dots than the page is points along its diagonal (on screen), with a brush's reach beyond.
    const engine::Size art = book->paintLayer->contentSize();
    const float diagonal = std::sqrt(art.width * art.width + art.height * art.height);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        if (c.magnified)
            zoomTowards({365, 345});
        runner.down(c.from);
        runner.move(c.from + Vec2{0, 0.5f});
        runner.move(c.to);
        const float magnified = book->pageSprite->scaleX();
        EXPECT_LE(static_cast<float>(book->strokeDots.size()), diagonal * magnified + 100);
        runner.up(c.to);
        if (c.paintedAt == Vec2{}) {
            EXPECT_EQ(paintedPixels(), 0);
            EXPECT_TRUE(book->strokeDots.empty());
            continue;
        }
        ASSERT_TRUE(artClearAround(c.paintedAt));
        EXPECT_GE(paintAt(c.paintedAt).a, 250) << "the part on the page is painted";
        const auto offLayer = std::count_if(book->strokeDots.begin(), book->strokeDots.end(), [&](const auto& dot) {
            const Vec2 at = dot->position();
            return !(at.x > -30 && at.y > -30 && at.x < art.width + 30 && at.y < art.height + 30);
        });
        EXPECT_EQ(offLayer, 0) << "dots beyond a brush's reach of the layer";
    }
}

// --- the fill tool -----------------------------------------------------------------------------------

namespace {

// A page of known areas, in the page art's own points (y up): a line from top to bottom at x 299..306
// (a faint pixel, a soft one, four opaque, a soft one, a faint one), and a box of 4-point opaque lines
// from (400, 200) to (600, 400) right of it. Area A lies left of the line, C inside the box, B around it.
constexpr int kArtW = 690, kArtH = 650;

int fixtureAlpha(int x, int y)
{
    switch (x) {
    case 299: case 306: return 64;
    case 300: case 305: return 192;
    case 301: case 302: case 303: case 304: return 255;
    default: break;
    }
    const bool inBox = x >= 400 && x < 600 && y >= 200 && y < 400;
    const bool inside = x >= 404 && x < 596 && y >= 204 && y < 396;
    return inBox && !inside ? 255 : 0;
}

/// The app's pack with page 1 replaced by the fixture page (every other file linked).
/// Links every file of the pack in `from` into `to`, except `left` at both sizes, so that a fixture
/// can put its own picture there. The folders are made afresh (a linked folder would let the
/// fixture write into the pack it links to).
void linkPackWithout(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& left)
{
    namespace fs = std::filesystem;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = it->path().lexically_relative(from);
        const fs::path target = fs::canonical(it->path());
        if (fs::is_directory(target))
            fs::create_directories(to / rel);
        else if (rel != left && rel != fs::path(asset::kTwiceFolder) / left)
            fs::create_symlink(target, to / rel);
    }
}

std::string fillFixturePack()
{
    static const std::string dir = [] {
        const std::filesystem::path d = tempFolder("fill-pack");
        linkPackWithout(VELMORA_SOURCE_ASSETS, d, "Color_book_1.png");
        engine::Image page;
        page.width = kArtW;
        page.height = kArtH;
        page.pixels.assign(static_cast<std::size_t>(kArtW * kArtH) * 4, 0);
        for (int row = 0; row < kArtH; ++row)
            for (int x = 0; x < kArtW; ++x)
                page.pixels[static_cast<std::size_t>(row * kArtW + x) * 4 + 3] =
                    static_cast<std::uint8_t>(fixtureAlpha(x, kArtH - 1 - row));
        std::string error;
        EXPECT_TRUE(page.savePng((d / "Color_book_1.png").string(), error)) << error;
        return d.string();
    }();
    return dir;
}

struct FillFixture : ColourFixture {
    static host::RunnerOptions fixtureOptions()
    {
        host::RunnerOptions o = appOptions();
        o.assetDir = fillFixturePack();
        return o;
    }
    FillFixture() : ColourFixture(fixtureOptions()) { sub_count = 1; }
    /// Where a point of the page art shows on screen.
    Vec2 artOnScreen(Vec2 art) const { return book->pageSprite->convertToWorldSpace(art); }
    /// The paint layer's alpha at a point of the page art.
    int paintAlphaAtArt(Vec2 art) const { return paintAt(artOnScreen(art + Vec2{0.5f, 0.5f})).a; }
};

constexpr Vec2 kFillButton{845, 180};

} // namespace

// Each area fills to its lines wherever the page stands, the fill's point taken into the page's own
// space (whole page, magnified, squashed for a banner); the line's soft edge fills on the near side
// only; a tap on the line fills nothing; a drag is one fill at its start.
TEST_F(FillFixture, AFillReachesTheEdgesOfItsAreaAndStopsAtTheLinesAtAnyZoomAndSquash)
{
    struct Case {
        const char* name;
        bool zoomed;
        float squash;
    };
    const Case cases[] = {{"whole page", false, 0}, {"magnified", true, 0}, {"squashed", false, 0.88f},
                          {"magnified and squashed", true, 0.8f}};
    const std::vector<Vec2> areaA = {{0, 0}, {0, 649}, {298, 0}, {298, 649}, {150, 325}};
    const std::vector<Vec2> areaB = {{689, 0}, {689, 649}, {307, 325}, {399, 300}, {500, 199}, {500, 400}, {600, 300}};
    const std::vector<Vec2> areaC = {{404, 204}, {595, 395}, {500, 300}};
    auto painted = [&](const std::vector<Vec2>& probes) {
        int n = 0;
        for (Vec2 p : probes)
            n += paintAlphaAtArt(p) == 255 ? 1 : 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ASSERT_EQ(book->paintLayer->image().width, kArtW);
        runner.setBoolSetting(app::keys::viewScale, c.squash > 0);
        if (c.squash > 0)
            runner.setFloatSetting(app::keys::scaleRate, c.squash);
        runner.frames(1);
        if (c.zoomed)
            zoomTowards({365, 345});
        press(onScreen(kFillButton));
        ASSERT_TRUE(book->filling);

        runner.tap(artOnScreen({302.5f, 325}));
        EXPECT_EQ(paintedPixels(), 0) << "a tap on the line fills nothing";

        runner.down(artOnScreen({250, 325}));
        runner.move(artOnScreen({500, 300})); // across the line into the box: still one fill
        runner.up(artOnScreen({500, 300}));
        EXPECT_EQ(painted(areaA), static_cast<int>(areaA.size()));
        EXPECT_EQ(painted(areaB) + painted(areaC), 0);
        EXPECT_EQ(paintAlphaAtArt({299, 325}), 255) << "the faint edge";
        EXPECT_EQ(paintAlphaAtArt({300, 325}), 255) << "the soft edge";
        EXPECT_EQ(paintAlphaAtArt({305, 325}), 0) << "the far side's soft edge";
        EXPECT_EQ(book->undoButton->opacity(), 255) << "a fill lights undo";

        press(onScreen(slot(5)));
        runner.tap(artOnScreen({500, 300}));
        EXPECT_EQ(painted(areaC), static_cast<int>(areaC.size()));
        EXPECT_EQ(painted(areaB), 0);
        EXPECT_TRUE(near(paintAt(artOnScreen({500.5f, 300.5f})), Color_book::palette[5], 0)) << "in the swatch's colour";
        const engine::Image shot = screenshot();
        const Vec2 seen = artOnScreen({500, 300});
        EXPECT_TRUE(near(pixel(shot, static_cast<int>(seen.x), static_cast<int>(seen.y)), Color_book::palette[5], 2));
    }
    runner.setBoolSetting(app::keys::viewScale, false);
}

// The tool in use is plain on the board (a ring around it; around both brush sizes for the brush)
// and at the finger. The eraser and a brush size put the fill away; a swatch keeps the fill (a new
// colour to pour) but ends the eraser; a second tap on the fill goes back to the brush.
TEST_F(ColourFixture, TheToolInUseWearsARingAndShowsAtTheFinger)
{
    enum class Tool { Brush, Eraser, Fill };
    struct Case {
        const char* name;
        std::vector<Vec2> taps;
        Tool want;
    };
    const Case cases[] = {
        {"at the start", {}, Tool::Brush},
        {"the fill", {kFillButton}, Tool::Fill},
        {"the fill twice", {kFillButton, kFillButton}, Tool::Brush},
        {"the eraser", {kEraser}, Tool::Eraser},
        {"the eraser, then the fill", {kEraser, kFillButton}, Tool::Fill},
        {"the fill, then the eraser", {kFillButton, kEraser}, Tool::Eraser},
        {"the fill, then a swatch", {kFillButton, slot(4)}, Tool::Fill},
        {"the eraser, then a swatch", {kEraser, slot(4)}, Tool::Brush},
        {"the fill, then a larger brush", {kFillButton, kBrushPlus}, Tool::Brush},
        {"the eraser, then a larger brush", {kEraser, kBrushPlus}, Tool::Eraser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (Vec2 p : c.taps)
            press(p);
        EXPECT_EQ(book->filling, c.want == Tool::Fill);
        EXPECT_EQ(book->erasing, c.want == Tool::Eraser);
        const engine::Sprite* ringed = c.want == Tool::Fill ? book->fillButton
                                       : c.want == Tool::Eraser ? book->eraserButton
                                                                : book->brushPlusButton;
        EXPECT_EQ(book->toolRings[1]->position(), ringed->position());
        EXPECT_TRUE(book->toolRings[1]->isShown());
        EXPECT_EQ(book->toolRings[2]->isShown(), c.want == Tool::Brush);
        if (c.want == Tool::Brush) {
            EXPECT_EQ(book->toolRings[2]->position(), book->brushMinusButton->position());
        }

        EXPECT_FALSE(book->fingerMarker->isShown() || book->fingerTool->isShown()) << "no finger, no marker";
        runner.down({300, 300});
        runner.move({320, 300});
        EXPECT_EQ(book->fingerMarker->isShown(), c.want != Tool::Fill) << "the brush's footprint";
        EXPECT_EQ(book->fingerTool->isShown(), c.want != Tool::Brush);
        if (c.want != Tool::Brush) {
            EXPECT_EQ(book->fingerTool->textureName(), c.want == Tool::Fill ? "fill.png" : "eraser.png");
        }
        EXPECT_EQ(book->fingerMarker->position(), (Vec2{320, 300}));
        EXPECT_FLOAT_EQ(book->fingerMarker->scaleX(), 1.3f * book->brushMarker->scaleX()) << "a rim around the dot";
        runner.up({320, 300});
        EXPECT_FALSE(book->fingerMarker->isShown() || book->fingerTool->isShown());
    }
}

TEST_F(ColourFixture, ASwatchAnswersToSixtyFourPointsAroundItsCentreAndTheNearerOfTwoWins)
{
    // Swatches are 72 × 50, 55 apart: 26 points from a centre lies outside every picture but inside
    // the 64-point area of the nearer one.
    struct Case {
        Vec2 at;
        int chosen;
    };
    for (const Case c : {Case{slot(4) + Vec2{0, 26}, 4}, Case{slot(4) + Vec2{0, 28}, 3}, Case{slot(6) - Vec2{0, 26}, 6}}) {
        SCOPED_TRACE(c.chosen);
        press(c.at);
        EXPECT_EQ(book->colourIndex, c.chosen);
    }
    press(slot(7) - Vec2{45, 0});
    EXPECT_EQ(book->colourIndex, 6) << "a swatch wider than 64 points is not widened";
}

// --- pages kept ----------------------------------------------------------------------------------------

// Turning the pages keeps each page's colouring: back on a page, the same pixels; a page never
// touched is blank. A stroke that ends while the page turns belongs to the page it was made on.
TEST_F(ColourFixture, EveryPageKeepsItsColouringAcrossPageTurns)
{
    auto turn = [&](Vec2 arrow) {
        press(arrow, 0.5);
        book = liveScreen<Color_book>();
        ASSERT_NE(book, nullptr);
        runUntil(runner, now() + 0.5);
    };
    stroke({{100, 380}, {500, 380}});
    const std::vector<std::uint8_t> page1 = book->paintLayer->image().pixels;
    turn(kNext);
    ASSERT_EQ(book->shownPage, 2);
    EXPECT_EQ(paintedPixels(), 0) << "page 2 is blank";
    press(kFillButton);
    runner.tap({75, 565});
    // A stroke still going when the arrow is tapped ends before the page turns.
    runner.down({200, 200});
    runner.move({260, 200});
    runner.touch(1, engine::TouchPhase::Began, kNext);
    runner.touch(1, engine::TouchPhase::Ended, kNext);
    runner.up({300, 200});
    const std::vector<std::uint8_t> page2 = book->paintLayer->image().pixels;
    runUntil(runner, now() + 0.5);
    book = liveScreen<Color_book>();
    ASSERT_EQ(book->shownPage, 3);
    EXPECT_EQ(paintedPixels(), 0) << "page 3 is blank";
    turn(kPrev);
    EXPECT_TRUE(book->paintLayer->image().pixels == page2) << "page 2 as it was left";
    turn(kPrev);
    EXPECT_TRUE(book->paintLayer->image().pixels == page1) << "page 1 as it was left";
    EXPECT_EQ(app::PaintedPages::instance().state(1), app::PaintedPages::State::Coloured);
    EXPECT_EQ(app::PaintedPages::instance().state(3), app::PaintedPages::State::Blank);
}

// A clear is kept too, and for a few seconds it can be taken back; painting again, or the time
// passing, ends the offer.
TEST_F(ColourFixture, AClearIsKeptAndCanBeBroughtBackForAFewSeconds)
{
    auto reopen = [&] {
        open(false);
        return book->paintLayer->image().pixels;
    };
    stroke({{100, 380}, {500, 380}});
    const std::vector<std::uint8_t> coloured = book->paintLayer->image().pixels;
    EXPECT_FALSE(book->bringBackButton->isShown());
    press(kUndo);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_TRUE(book->bringBackButton->isShown()) << "offered after the clear";
    EXPECT_EQ(app::PaintedPages::instance().state(1), app::PaintedPages::State::Blank) << "the clear is kept at once";
    press(book->bringBackButton->position());
    EXPECT_TRUE(book->paintLayer->image().pixels == coloured) << "brought back";
    EXPECT_FALSE(book->bringBackButton->isShown());
    EXPECT_EQ(book->undoButton->opacity(), 255);
    EXPECT_TRUE(reopen() == coloured) << "and kept so";

    press(kUndo);
    runUntil(runner, now() + Color_book::kBringBackSeconds);
    EXPECT_FALSE(book->bringBackButton->isShown()) << "the offer ends";
    EXPECT_TRUE(reopen() == std::vector<std::uint8_t>(coloured.size(), 0)) << "the clear kept";

    stroke({{100, 380}, {500, 380}});
    press(kUndo);
    stroke({{100, 300}, {300, 300}});
    EXPECT_FALSE(book->bringBackButton->isShown()) << "new paint ends the offer: it would be wiped";
    runner.tap({845, 495});
    EXPECT_GT(paintedPixels(), 0);
}

// --- pages stored -------------------------------------------------------------------------------------

namespace {

struct StoredRun {
    std::string settings;
    host::RunnerOptions options() const
    {
        host::RunnerOptions o = appOptions();
        o.settingsPath = settings;
        return o;
    }
};

std::string freshSettings(const char* name)
{
    const std::filesystem::path dir = tempFolder(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "settings.json").string();
}

/// The book on page `page` in a runner of its own, with every page as stored.
Color_book* openBookOn(host::HeadlessRunner& runner, int page)
{
    sub_count = page;
    auto* book = openScreen<Color_book>(runner);
    if (book)
        runner.frames(2);
    return book;
}

} // namespace

// A page coloured (painted and filled), the app closed, started again with the same settings folder:
// the book shows the same pixels; a page cleared stays clear; the dump says which pages hold colour.
TEST(ColourStored, PagesComeBackAfterARestartWithTheSamePixelsAndAClearStaysClear)
{
    const StoredRun run{freshSettings("stored-restart")};
    std::vector<std::uint8_t> page3, page5;
    {
        host::HeadlessRunner runner(run.options());
        Color_book* book = openBookOn(runner, 3);
        ASSERT_NE(book, nullptr);
        runner.drag({100, 380}, {500, 300}, 20);
        runner.tap(kFillButton);
        runner.wait(0.6);
        runner.tap({75, 565});
        page3 = book->paintLayer->image().pixels;
        book = openBookOn(runner, 5); // left before its store's delay: stored on the way out
        runner.drag({100, 300}, {400, 300}, 10);
        runner.wait(0.1);
        book = openBookOn(runner, 7);
        runner.drag({100, 300}, {400, 300}, 10);
        runner.wait(2);
        runner.tap(kUndo);
        runner.wait(2);
        book = openBookOn(runner, 5);
        page5 = book->paintLayer->image().pixels;
        const auto states = runner.dump()["colouring"];
        EXPECT_EQ(states[2], "coloured");
        EXPECT_EQ(states[4], "coloured");
        EXPECT_EQ(states[6], "blank") << "cleared";
        EXPECT_EQ(states[0], "blank");
    }
    host::HeadlessRunner runner(run.options());
    EXPECT_EQ(runner.dump()["colouring"][2], "coloured") << "known before the book opens";
    Color_book* book = openBookOn(runner, 3);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->paintLayer->image().pixels == page3) << "page 3 as it was left";
    EXPECT_EQ(book->undoButton->opacity(), 255);
    book = openBookOn(runner, 5);
    EXPECT_TRUE(book->paintLayer->image().pixels == page5) << "page 5 as it was left";
    book = openBookOn(runner, 7);
    EXPECT_TRUE(app::isBlank(book->paintLayer->image())) << "the clear was kept";
    const auto log = runner.dump()["log"];
    for (const auto& line : log)
        EXPECT_EQ(line.get<std::string>().find("colouring page"), std::string::npos) << line;
}

// A stored page that is damaged (not a PNG, torn, another size) or missing opens blank with one
// log line, and the book goes on: painting it stores it anew.
TEST(ColourStored, ADamagedOrMissingStoredPageOpensBlankWithOneLogLine)
{
    struct Case {
        const char* name;
        std::string bytes;  // the stored file's bytes; empty: the file is removed
        const char* logSays;
    };
    std::string png;
    {
        engine::Image small;
        small.width = small.height = 4;
        small.pixels.assign(64, 255);
        std::string error;
        ASSERT_TRUE(small.encodePng(png, error)) << error;
    }
    const Case cases[] = {
        {"not a PNG", "hello", "damaged"},
        {"a torn PNG", png.substr(0, png.size() / 2), "damaged"},
        {"missing", "", "missing"},
    };
    // Read as the book opens, and read ahead on a worker (as the chooser asks): the same answer.
    for (const bool ahead : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (ahead ? ", read ahead" : ""));
        const StoredRun run{freshSettings("stored-damaged")};
        std::string blob;
        {
            host::HeadlessRunner runner(run.options());
            ASSERT_NE(openBookOn(runner, 2), nullptr);
            runner.drag({100, 300}, {400, 300}, 10);
            runner.wait(2);
            blob = engine::Settings::instance().blobPath(app::PaintedPages::blobName(2));
        }
        ASSERT_TRUE(std::filesystem::exists(blob));
        if (c.bytes.empty())
            std::filesystem::remove(blob);
        else
            std::ofstream(blob, std::ios::binary | std::ios::trunc) << c.bytes;
        host::HeadlessRunner runner(run.options());
        runner.dump();
        if (ahead)
            app::PaintedPages::instance().readAhead({2});
        Color_book* book = openBookOn(runner, 2);
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(app::isBlank(book->paintLayer->image()));
        int lines = 0;
        const auto logged = runner.dump()["log"];
        for (const auto& line : logged) {
            const std::string text = line.get<std::string>();
            if (text.find("colouring page 2 opens blank") != std::string::npos) {
                ++lines;
                EXPECT_NE(text.find(c.logSays), std::string::npos) << text;
            }
        }
        EXPECT_EQ(lines, 1) << logged.dump();
        openBookOn(runner, 2);
        EXPECT_EQ(runner.dump()["log"].size(), 0u) << "said once";
        runner.drag({100, 300}, {400, 300}, 10);
        runner.wait(2);
        engine::Image again;
        std::string why;
        EXPECT_EQ(engine::PictureBlobs::instance().load(app::PaintedPages::blobName(2), again, why),
                  engine::PictureBlobs::Load::Loaded)
            << "stored anew: " << why;
    }
}

// A page read ahead opens with the stored pixels; one kept and stored again after it was read ahead
// opens as kept last, never as the older file the worker read.
TEST(ColourStored, APageReadAheadOpensAsStoredAndALaterSaveWinsOverWhatWasRead)
{
    const StoredRun run{freshSettings("stored-ahead")};
    std::vector<std::uint8_t> stored;
    {
        host::HeadlessRunner runner(run.options());
        Color_book* book = openBookOn(runner, 4);
        ASSERT_NE(book, nullptr);
        runner.drag({100, 380}, {500, 300}, 20);
        runner.wait(2);
        stored = book->paintLayer->image().pixels;
    }
    host::HeadlessRunner runner(run.options());
    app::PaintedPages& pages = app::PaintedPages::instance();
    pages.readAhead({4});
    Color_book* book = openBookOn(runner, 4);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->paintLayer->image().pixels == stored);
    engine::Image newer;
    newer.width = book->paintLayer->image().width;
    newer.height = book->paintLayer->image().height;

    openBookOn(runner, 1);  // page 4 is let go once stored
    pages.waitForSaves();
    pages.readAhead({4});
    engine::PictureDecoder::instance().finishAll();  // the old file is read
    newer.pixels.assign(static_cast<std::size_t>(newer.width) * static_cast<std::size_t>(newer.height) * 4, 0);
    for (std::size_t i = 0; i < 400; ++i)
        newer.pixels[i] = 200;
    pages.keep(4, newer);
    pages.save(4);
    pages.waitForSaves();
    pages.readAhead({});
    openBookOn(runner, 2);  // lets page 4 go again: the next open reads it
    book = openBookOn(runner, 4);
    EXPECT_TRUE(book->paintLayer->image().pixels == newer.pixels);
}

// A page only stored, turned to by the arrow (read ahead while the page turns), opens as stored; so
// does the page turned back to.
TEST(ColourStored, APageTurnedToOpensAsStored)
{
    const StoredRun run{freshSettings("stored-turn")};
    std::vector<std::uint8_t> two, three;
    {
        host::HeadlessRunner runner(run.options());
        for (int page : {2, 3}) {
            Color_book* book = openBookOn(runner, page);
            ASSERT_NE(book, nullptr);
            runner.drag({100.0f * page, 380}, {500, 300}, 20);
            runner.wait(2);
            (page == 2 ? two : three) = book->paintLayer->image().pixels;
        }
    }
    host::HeadlessRunner runner(run.options());
    ASSERT_NE(openBookOn(runner, 2), nullptr);
    for (const auto& [arrow, page] : {std::pair{kNext, 3}, std::pair{kPrev, 2}}) {
        runner.tap(arrow);
        runner.wait(1.0);
        const Color_book* book = liveScreen<Color_book>();
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->shownPage, page);
        EXPECT_TRUE(book->paintLayer->image().pixels == (page == 2 ? two : three)) << "page " << page;
    }
}

// The page kept for a grown-up is the page the screen shows: paper, colouring and line art, at the
// page's full size (the screen shows the whole page 1:1 in the frame's opening).
TEST_F(ColourFixture, TheFinishedPageIsThePictureTheScreenShows)
{
    stroke({{100, 380}, {500, 300}});
    press(kFillButton);
    runner.tap({75, 565});
    runner.tap({300, 300});
    runner.frames(1);
    const engine::Image page = book->finishedPage();
    ASSERT_EQ(page.width, book->pageSprite->texture()->width());
    ASSERT_EQ(page.height, book->pageSprite->texture()->height());
    const engine::Image shot = screenshot();
    const engine::Rect box = book->pageSprite->boundingBox();
    int worst = 0;
    for (int row = 0; row < page.height; ++row)
        for (int x = 0; x < page.width; ++x) {
            const std::uint8_t* p = &page.pixels[(static_cast<std::size_t>(row) * page.width + x) * 4];
            const Color4B seen = pixel(shot, static_cast<int>(box.origin.x) + x, static_cast<int>(box.origin.y) + page.height - 1 - row);
            worst = std::max({worst, std::abs(p[0] - seen.r), std::abs(p[1] - seen.g), std::abs(p[2] - seen.b)});
        }
    EXPECT_LE(worst, 2) << "every pixel as on screen, to rounding";

    const std::string file = (tempFolder("finished") / "page.png").string();
    const auto script = host::parseScript("savepage " + file + "\n", "s.txt");
    ASSERT_TRUE(script.ok) << script.error;
    std::ostringstream out, err;
    ASSERT_EQ(runner.run(script.commands, "s.txt", out, err), 0) << err.str();
    engine::Image saved;
    std::string error;
    ASSERT_TRUE(engine::Image::loadPng(file, saved, error)) << error;
    EXPECT_TRUE(saved.pixels == page.pixels) << "the saved file is that picture";
}

namespace {

constexpr Vec2 kSavePicture{845, 585};

/// A runner that keeps finished pages in a folder of the test's own.
struct SavePageFixture : ColourFixture {
    static host::RunnerOptions withPictureFolder()
    {
        host::RunnerOptions o = appOptions();
        o.pictureDir = tempFolder("pictures").string();
        return o;
    }
    SavePageFixture() : ColourFixture(withPictureFolder()) {}
    void typeKeys(const std::string& text)
    {
        for (const char c : text)
            runner.tap(host::GateView::keyCentre(*host::gateKeyForChar(c)));
    }
    static std::size_t filesSaved() { return static_cast<std::size_t>(std::distance(
        std::filesystem::directory_iterator(tempFolder("pictures")), std::filesystem::directory_iterator{})); }
};

} // namespace

TEST_F(SavePageFixture, TheSaveButtonAsksTheGateOnceAndAPassedGateSavesThePageAsShown)
{
    stroke({{100, 380}, {500, 300}});
    runner.frames(1);
    const engine::Image page = book->finishedPage();
    // A second tap while the gate is shown reaches the gate, not the book: one request, one gate.
    runner.tap(kSavePicture);
    runner.tap(kSavePicture);
    auto state = runner.dump();
    EXPECT_EQ(state["gate"]["state"], "asking");
    EXPECT_EQ(state["gate"]["link"], "velmora-page-01");
    EXPECT_EQ(filesSaved(), 0u) << "nothing before the gate is passed";

    typeKeys(std::to_string(state["gate"]["answer"].get<int>()) + "\r");
    state = runner.dump();
    EXPECT_EQ(state["gate"]["state"], "closed");
    ASSERT_EQ(state["saved"].size(), 1u);
    const std::string file = state["saved"][0]["file"];
    EXPECT_NE(file.find("velmora-page-01.png"), std::string::npos);
    engine::Image saved;
    std::string error;
    ASSERT_TRUE(engine::Image::loadPng(file, saved, error)) << error;
    EXPECT_EQ(saved.width, page.width);
    EXPECT_TRUE(saved.pixels == page.pixels) << "the saved file is the page the screen shows";
    EXPECT_EQ(filesSaved(), 1u);
}

TEST_F(SavePageFixture, ACancelledGateSavesNothing)
{
    runner.tap(kSavePicture);
    ASSERT_EQ(runner.dump()["gate"]["state"], "asking");
    runner.tap(host::GateView::keyCentre(host::GateKey::Cancel));
    const auto state = runner.dump();
    EXPECT_EQ(state["gate"]["state"], "closed");
    EXPECT_TRUE(state["saved"].empty());
    EXPECT_EQ(filesSaved(), 0u);
    bool toldClosed = false;
    for (const auto& line : state["log"])
        toldClosed |= line.get<std::string>().find("gate closed; velmora-page-01 not saved") != std::string::npos;
    EXPECT_TRUE(toldClosed);
}

// --- other resolutions ---------------------------------------------------------------------------

// A page stored at another resolution (coloured on a screen of another size) opens scaled to this
// paint layer: the same picture, nothing lost, nothing logged.
TEST(ColourStored, APageStoredAtAnotherResolutionOpensScaledToThisOne)
{
    const engine::Size sizes[] = {{1380, 1300}, {345, 325}, {4, 4}};
    for (const engine::Size size : sizes) {
        const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const StoredRun run{freshSettings("stored-resolution")};
        std::string blob;
        {
            host::HeadlessRunner runner(run.options());
            ASSERT_NE(openBookOn(runner, 2), nullptr);
            runner.drag({100, 300}, {400, 300}, 10);
            runner.wait(2);
            blob = engine::Settings::instance().blobPath(app::PaintedPages::blobName(2));
        }
        // The left half red, the right half clear.
        engine::Image stored;
        stored.width = w;
        stored.height = h;
        stored.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) {
                std::uint8_t* px = &stored.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                px[0] = 255;
                px[3] = 255;
            }
        std::string error;
        ASSERT_TRUE(stored.savePng(blob, error)) << error;

        host::HeadlessRunner runner(run.options());
        runner.dump();
        Color_book* book = openBookOn(runner, 2);
        ASSERT_NE(book, nullptr);
        const engine::Image& layer = book->paintLayer->image();
        ASSERT_EQ(layer.width, 690);
        EXPECT_EQ(pixel(layer, 100, 325).a, 255);
        EXPECT_EQ(pixel(layer, 100, 325).r, 255);
        EXPECT_EQ(pixel(layer, 600, 325).a, 0);
        // Kept: a range-for over a field of the dump itself would read it after it is freed.
        const auto log = runner.dump()["log"];
        for (const auto& line : log)
            EXPECT_EQ(line.get<std::string>().find("opens blank"), std::string::npos) << line;
    }
}

namespace {

/// The fill fixture's page at both sizes: page 1 at 690 x 650 and at twice that in 2x/.
std::string doubleSizeFixturePack()
{
    static const std::string dir = [] {
        const std::filesystem::path d = tempFolder("double-pack");
        linkPackWithout(fillFixturePack(), d, "Color_book_1.png");
        std::filesystem::copy_file(std::filesystem::path(fillFixturePack()) / "Color_book_1.png", d / "Color_book_1.png");
        engine::Image page;
        page.width = 2 * kArtW;
        page.height = 2 * kArtH;
        page.pixels.assign(static_cast<std::size_t>(page.width) * page.height * 4, 0);
        for (int row = 0; row < page.height; ++row)
            for (int x = 0; x < page.width; ++x)
                page.pixels[(static_cast<std::size_t>(row) * page.width + x) * 4 + 3] =
                    static_cast<std::uint8_t>(fixtureAlpha(x / 2, kArtH - 1 - row / 2));
        std::string error;
        EXPECT_TRUE(page.savePng((d / "2x" / "Color_book_1.png").string(), error)) << error;
        return d.string();
    }();
    return dir;
}

} // namespace

// At 2048 x 1536 the page comes at twice its size and the paint layer with it: two pixels a point,
// the same size in points; strokes land under the finger, the fill stops at the lines, and the page
// kept is the layer's own pixels.
TEST(ColourResolution, AtTwiceTheSizeThePaintLayerHasTheArtsPixelsAndPaintLandsUnderTheFinger)
{
    host::RunnerOptions o = appOptions();
    o.assetDir = doubleSizeFixturePack();
    o.settingsPath = freshSettings("double-size");
    o.outputSize = {2048, 1536};
    host::HeadlessRunner runner(o);
    Color_book* book = openBookOn(runner, 1);
    ASSERT_NE(book, nullptr);
    const engine::Image& layer = book->paintLayer->image();
    ASSERT_EQ(layer.width, 2 * kArtW);
    ASSERT_EQ(layer.height, 2 * kArtH);
    EXPECT_EQ(book->paintLayer->contentSize(), (engine::Size{690, 650}));
    EXPECT_EQ(book->pageSprite->contentSize(), (engine::Size{690, 650}));
    // The layer's pixel under a screen point.
    auto paintAt = [&](Vec2 world) {
        const Vec2 p = book->paintLayer->convertToNodeSpace(world);
        return pixel(layer, static_cast<int>(std::floor(2 * p.x)), static_cast<int>(std::floor(2 * p.y)));
    };
    auto onScreen = [&](Vec2 art) { return book->pageSprite->convertToWorldSpace(art); };

    // A stroke in area A, left of the line.
    runner.drag(onScreen({100, 300}), onScreen({250, 300}), 10);
    EXPECT_GE(paintAt(onScreen({180, 300})).a, 250);
    EXPECT_EQ(paintAt(onScreen({180, 340})).a, 0) << "nothing 40 points beside it";

    // The fill inside the box reaches its lines and stops there.
    runner.tap(kFillButton);
    runner.wait(1);
    runner.tap(onScreen({500, 300}));
    runner.frames(2);
    EXPECT_EQ(paintAt(onScreen({405, 205})).a, 255) << "the box's inside, at its corner";
    EXPECT_EQ(paintAt(onScreen({595, 395})).a, 255);
    EXPECT_EQ(paintAt(onScreen({380, 300})).a, 0) << "outside the box";

    // The screen shows it at the output's pixels: the frame under the box's middle is the colour.
    engine::Image frame;
    runner.drawFrame(frame);
    ASSERT_EQ(frame.width, 2048);
    const Vec2 mid = onScreen({500, 300});
    const Color4B shown = pixel(frame, static_cast<int>(mid.x * 2), static_cast<int>(mid.y * 2));
    EXPECT_TRUE(near(shown, Color_book::palette[book->colourIndex], 2)) << str(shown);

    // Kept at this size; the book opened at the design size shows it scaled.
    book->keepPage();
    app::PaintedPages::instance().waitForSaves();
    EXPECT_EQ(app::PaintedPages::instance().find(1, 690, 650)->width, 690);
}
