// The kept frame: drawn again only in the box where the frame's calls differ from the last draw's,
// with the pixels of the frame drawn whole.
#include "engine/render/RenderTestSupport.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/SceneDrawing.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace rendertest;
using engine::Renderer;

// Clears the output size that the test gives to the view of the shared Director, so that later
// tests don't draw at 1280 x 720. The view may be null, since the test sets one only near its end.
class KeptFrameTest : public RenderTest {
protected:
    void TearDown() override
    {
        if (engine::GLView* view = engine::Director::instance().openGLView())
            view->setOutputSize({});
        RenderTest::TearDown();
    }
};

// Edges count as held and the box may be larger: 0..1024 holds 92..108.
bool contains(const Renderer::Clip& box, int x0, int y0, int x1, int y1)
{
    return box.x0 <= x0 && box.y0 <= y0 && box.x1 >= x1 && box.y1 >= y1;
}
// The far edges are exclusive here, so a box ending at x 880 does not meet a region starting at
// 880.
bool meets(const Renderer::Clip& box, int x0, int y0, int x1, int y1)
{
    return box.x0 < x1 && x0 < box.x1 && box.y0 < y1 && y0 < box.y1;
}

TEST_F(KeptFrameTest, DrawsAgainOnlyTheBoxOfWhatChangedWithTheWholeFramesPixels)
{
    engine::Sprite* bg = sprite("bg.png", solid(8, 6, Color4B{30, 60, 90, 255}));
    bg->setAnchorPoint({0, 0});
    // 8 x 128 = 1024 and 6 x 128 = 768.
    bg->setScale(128); // scaled over the whole design space, as a screen's background
    scene->addChild(bg);
    engine::Sprite* a = sprite("a.png", quadrants(8)); // 16 x 16 points, centred
    // Positions count upwards and rows downwards: row 768 - 668 = 100, with 8 pixels either side.
    a->setPosition(100, 668);                          // pixels x 92..108, rows 92..108 from the top
    scene->addChild(a);
    engine::Sprite* b = sprite("b.png", quadrants(8));
    b->setPosition(900, 100); // x 892..908, rows 660..676
    scene->addChild(b);
    engine::RenderTexture* canvas = engine::RenderTexture::create(40, 30);
    canvas->setPosition(500, 384); // x 480..520, rows 369..399
    scene->addChild(canvas);
    engine::Sprite* dot = sprite("dot.png", solid(4, 4, kRed));
    // The dot never joins the scene, so this reference keeps it alive across the draws until it is
    // painted on the canvas.
    dot->retain();

    engine::KeptFrame kept;
    engine::Image whole;
    const Renderer::Clip first = kept.draw();
    EXPECT_TRUE(contains(first, 0, 0, 1024, 768)) << "the first draw is whole";
    EXPECT_EQ(kept.draw().x1, 0) << "nothing changed: nothing drawn";

    struct Step {
        std::string what;
        std::function<void()> change;
        std::vector<int> inside;  // x0, y0, x1, y1 the box must hold
        std::vector<int> outside; // a region it must miss (none: may be the whole frame)
    };
    // The steps build on each other, so their order matters. Moving a must cover both its old
    // place, 92..108, and its new one, x 122..138 and rows 110..126; the z-order steps then use
    // the new place.
    const std::vector<Step> steps = {
        {"a moved", [&] { a->setPosition(130, 650); }, {92, 92, 138, 126}, {880, 650, 920, 690}},
        {"b half seen through", [&] { b->setOpacity(128); }, {892, 660, 908, 676}, {80, 80, 140, 130}},
        {"b gone", [&] { b->setVisible(false); }, {892, 660, 908, 676}, {80, 80, 140, 130}},
        {"painted on the canvas", [&] {
             // The canvas node keeps its place and settings; only its picture changes, and the
             // kept frame has to notice that too.
             canvas->begin();
             dot->setPosition(10, 10);
             canvas->drawNode(*dot);
             canvas->end();
         }, {480, 369, 520, 399}, {880, 650, 920, 690}},
        {"a new sprite on top", [&] {
             engine::Sprite* c = engine::Sprite::create("dot.png");
             c->setPosition(700, 300);
             scene->addChild(c);
         }, {698, 466, 702, 470}, {80, 80, 140, 130}},
        {"a drawn over the rest", [&] { a->setLocalZOrder(1); }, {122, 110, 138, 126}, {0, 700, 1024, 768}},
        {"a below the background", [&] { a->setLocalZOrder(-1); }, {122, 110, 138, 126}, {}},
    };
    for (const Step& step : steps) {
        step.change();
        const Renderer::Clip box = kept.draw();
        // The reference picture: the same scene drawn whole, to show that the partial draw left no
        // stale pixels outside its box.
        engine::renderFrame(whole);
        EXPECT_TRUE(kept.frame().pixels == whole.pixels) << step.what;
        EXPECT_TRUE(contains(box, step.inside[0], step.inside[1], step.inside[2], step.inside[3]))
            << step.what << ": drew " << box.x0 << "," << box.y0 << " .. " << box.x1 << "," << box.y1;
        // The empty test comes first, as indexing an empty region would read out of bounds.
        EXPECT_FALSE(!step.outside.empty() && meets(box, step.outside[0], step.outside[1], step.outside[2], step.outside[3]))
            << step.what << ": drew " << box.x0 << "," << box.y0 << " .. " << box.x1 << "," << box.y1;
    }

    // Nothing has changed since the last step, so without this call the next draw would return an
    // empty box.
    kept.forget();
    EXPECT_TRUE(contains(kept.draw(), 0, 0, 1024, 768)) << "after forget, whole";
    engine::GLView* view = engine::GLView::create("test");
    engine::Director::instance().setOpenGLView(view);
    // The design size stays as it was, so only the output size can cause the whole draw.
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    view->setOutputSize({1280, 720});
    EXPECT_TRUE(contains(kept.draw(), 0, 0, 1280, 720)) << "a new size, whole";
    engine::renderFrame(whole);
    EXPECT_TRUE(kept.frame().pixels == whole.pixels);
    dot->release();
}

} // namespace
