/*
 * Drives the app delegate's life-cycle calls directly (launch, a second launch, background,
 * foreground) and reads the outcome back from the shared Director and the GLView it holds. The
 * fixture gives each test a fresh delegate and a reset Director. No event loop runs: frames pass
 * only where a test calls mainLoop itself.
 */
#include "app/AppDelegate.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <gtest/gtest.h>

using namespace engine;

class AppDelegateTest : public ::testing::Test {
protected:
    // Director is one object for the whole process, so it is reset on both sides of a test: a
    // scene or view left by another suite cannot get in, and this one's cannot get out.
    void SetUp() override { Director::instance().reset(); }
    void TearDown() override { Director::instance().reset(); }
    app::AppDelegate delegate;
};

TEST_F(AppDelegateTest, LaunchFixesTheSurfaceTheFrameRateAndTheDesignSpace)
{
    delegate.initGLContextAttrs();
    EXPECT_EQ(GLView::glContextAttrs(), (GLContextAttrs{8, 8, 8, 8, 24, 8}));
    EXPECT_TRUE(delegate.applicationDidFinishLaunching());
    Director& d = Director::instance();
    ASSERT_NE(d.openGLView(), nullptr);
    EXPECT_EQ(d.openGLView()->viewName(), "Velmora");
    EXPECT_FALSE(d.isDisplayStats());
    // The expected value is the float 1/60 widened to double. It differs from the double 1.0 /
    // 60.0, so this exact comparison would fail without the float arithmetic.
    EXPECT_EQ(d.animationInterval(), static_cast<double>(1.0f / 60.0f));
    EXPECT_EQ(d.openGLView()->resolutionPolicy(), ResolutionPolicy::ExactFit);
    EXPECT_EQ(static_cast<int>(ResolutionPolicy::ExactFit), 0);
    EXPECT_NE(d.runningScene(), nullptr);
}

TEST_F(AppDelegateTest, EveryWindowShapeSeesTheWholeDesignSpace)
{
    delegate.applicationDidFinishLaunching();
    GLView* view = Director::instance().openGLView();
    for (const Size frame : {Size{1920, 1080}, Size{2048, 1536}, Size{800, 480}}) {
        view->setFrameSize(frame);
        EXPECT_EQ(Director::instance().visibleSize(), Size(1024, 768));
        EXPECT_EQ(Director::instance().visibleOrigin(), Vec2(0, 0));
        // Window y runs down from the top, so {width, 0} is the top right corner, which is (1024,
        // 768) in design space. Each axis is stretched by its own factor: for 1920x1080 that is
        // 1.875 across and 1.40625 up.
        const Vec2 corner = view->windowToDesign({frame.width, 0});
        EXPECT_FLOAT_EQ(corner.x, 1024);
        EXPECT_FLOAT_EQ(corner.y, 768);
    }
}

TEST_F(AppDelegateTest, ASecondLaunchWithAViewCreatesNoSecondView)
{
    delegate.applicationDidFinishLaunching();
    // Counted after the first launch and compared later, so views made by other tests do not
    // matter.
    const int views = GLView::createdCount();
    GLView* view = Director::instance().openGLView();
    Director::instance().stopAnimation();
    Scene* first = Director::instance().runningScene();
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(GLView::createdCount(), views);
    EXPECT_EQ(Director::instance().openGLView(), view);
    Director::instance().startAnimation();
    Director::instance().mainLoop(1.0 / 60.0);
    EXPECT_NE(Director::instance().runningScene(), first) << "the app starts over at its first screen";
}

TEST_F(AppDelegateTest, BackgroundStopsTheAnimationAndForegroundStartsIt)
{
    delegate.applicationDidFinishLaunching();
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(Director::instance().isAnimating());
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(Director::instance().isAnimating());
}
