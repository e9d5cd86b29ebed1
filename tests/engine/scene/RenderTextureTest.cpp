/*
 * Draws 2x2 dots of one colour into an off-screen canvas and checks single pixels of the result.
 * Drawing happens between begin() and end(); the canvas is then either read directly through
 * image() or shown like any other node by visiting it with a Renderer that paints into a plain
 * Image. Pixel coordinates run the same way as scene positions, from the lower-left corner, so a
 * dot's position is also the pixel to look at.
 */
#include "engine/render/RenderTestSupport.h"

#include "engine/scene/RenderTexture.h"
#include "engine/scene/SceneDrawing.h"

namespace {

using namespace rendertest;
using engine::Node;
using engine::RenderTexture;
using engine::Renderer;
using engine::Sprite;

class RenderTextureTest : public RenderTest {
protected:
    Sprite* dot(Color4B c = kRed)
    {
        // One file per colour: the texture cache keeps pictures by name.
        Sprite* s = sprite("dot" + str(c) + ".png", solid(2, 2, c));
        // With the anchor at the corner, the position names the dot's lower-left pixel: at (10, 5)
        // it covers x 10..11 and y 5..6.
        s->setAnchorPoint({0, 0});
        return s;
    }
};

TEST_F(RenderTextureTest, RejectsEmptyAndAbsurdSizes)
{
    // Each pair breaks the limit on one side and keeps the other valid, so a check that forgets
    // width or height fails here.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {10, -1}, {8193, 10}, {10, 100000}})
        EXPECT_EQ(RenderTexture::create(w, h), nullptr) << w << "x" << h;
    RenderTexture* rt = RenderTexture::create(3, 2);
    ASSERT_NE(rt, nullptr);
    EXPECT_STREQ(rt->className(), "RenderTexture");
    EXPECT_EQ(rt->image().width, 3);
    EXPECT_EQ(rt->image().height, 2);
    EXPECT_EQ(rt->contentSize(), (engine::Size{3, 2}));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_PIXEL(rt->image(), x, y, kClear, 0) << "starts transparent";
}

TEST_F(RenderTextureTest, NodesLandAtTheirWorldPositionFromTheScreensCorner)
{
    RenderTexture* rt = RenderTexture::create(64, 48);
    rt->setPosition(500, 300); // where the canvas is shown does not move what is drawn into it
    scene->addChild(rt);

    Sprite* loose = dot(kRed);
    loose->setPosition(10, 5);
    Node* parent = Node::create();
    parent->setPosition(30, 20);
    scene->addChild(parent);
    Sprite* child = dot(kGreen);
    // The parent stands at (30, 20), so the child belongs at (34, 23). Using its local position
    // alone would colour (4, 3), which is checked to be clear.
    child->setPosition(4, 3);
    parent->addChild(child);

    rt->drawNode(*loose); // outside begin/end: ignored
    EXPECT_PIXEL(rt->image(), 10, 5, kClear, 0);

    rt->begin();
    rt->drawNode(*loose);
    rt->drawNode(*child);
    rt->end();
    EXPECT_PIXEL(rt->image(), 10, 5, kRed, 0);
    EXPECT_PIXEL(rt->image(), 11, 6, kRed, 0);
    EXPECT_PIXEL(rt->image(), 9, 5, kClear, 0);
    EXPECT_PIXEL(rt->image(), 34, 23, kGreen, 0) << "through its parent's transform";
    EXPECT_PIXEL(rt->image(), 4, 3, kClear, 0);
}

TEST_F(RenderTextureTest, ClearWorksInsideAndOutsideAPass)
{
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->clear({255, 255, 255, 255});
    EXPECT_PIXEL(rt->image(), 7, 7, kWhite, 0);
    rt->begin();
    // The blue dot must be drawn before the clear and the green one after it: blue showing at (0,
    // 0) would mean that the clear was put off or lost within the pass.
    rt->drawNode(*dot(kBlue));
    // Red is stored multiplied by its alpha: 255 * 128 / 255 = 128.
    rt->clear({255, 0, 0, 128});
    rt->drawNode(*dot(kGreen));
    rt->end();
    EXPECT_PIXEL(rt->image(), 0, 0, kGreen, 0);
    EXPECT_PIXEL(rt->image(), 5, 5, (Color4B{128, 0, 0, 128}), 0) << "stored premultiplied";
}

TEST_F(RenderTextureTest, ShowsTheCanvasCentredOnItsPositionWithItsOpacity)
{
    RenderTexture* rt = RenderTexture::create(8, 6);
    rt->clear({255, 0, 0, 255});
    rt->begin();
    rt->drawNode(*dot(kBlue)); // lower-left corner of the canvas
    rt->end();
    rt->setPosition(50, 40); // covers x 46..54, y 37..43
    Image target = solid(100, 100, kBlack);
    Renderer r(target);
    engine::visit(r, *rt);
    // The checks sit on both sides of the canvas's edges: 46 and 53 are its first and last
    // columns, 45 and 54 the first ones outside.
    EXPECT_PIXEL(target, 46, 37, kBlue, 0);
    EXPECT_PIXEL(target, 53, 42, kRed, 0);
    EXPECT_PIXEL(target, 45, 37, kBlack, 0);
    EXPECT_PIXEL(target, 54, 42, kBlack, 0);
    EXPECT_PIXEL(target, 53, 43, kBlack, 0);

    rt->setOpacity(128);
    Image faded = solid(100, 100, kBlack);
    Renderer r2(faded);
    engine::visit(r2, *rt);
    // Half the red over black gives 128, while the alpha stays 255 because the target was opaque.
    EXPECT_PIXEL(faded, 53, 42, (Color4B{128, 0, 0, 255}), 1);
}

TEST_F(RenderTextureTest, DrawingACanvasIntoItselfReadsASnapshot)
{
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->begin();
    rt->drawNode(*dot(kRed));
    rt->end();
    // The corner anchor is what makes the shift: an 8x8 canvas centred on (4, 4) would land
    // exactly on itself.
    rt->setAnchorPoint({0, 0});
    rt->setPosition(4, 4);
    rt->begin();
    rt->drawNode(*rt); // the canvas shifted onto itself
    rt->end();
    EXPECT_PIXEL(rt->image(), 0, 0, kRed, 0);
    EXPECT_PIXEL(rt->image(), 4, 4, kRed, 0);
    // The dot fills 0..1 and its copy 4..5, so the pixels between them must stay clear.
    EXPECT_PIXEL(rt->image(), 2, 2, kClear, 0);
}

} // namespace
