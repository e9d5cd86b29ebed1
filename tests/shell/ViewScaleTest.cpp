#include "support/AppRunner.h"
#include "menus/Main_Screen.h"
#include "shell/StartScreen.h"

#include "app/Globals.h"
#include "engine/core/Changes.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "host/headless/Scenarios.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace keys = app::keys;

namespace {

// The title screen, reached from the loading screen, is the screen these cases squash.
app::Main_Screen* title(host::HeadlessRunner& runner)
{
    runUntil(runner, 5.8);
    runner.frames(1);
    return liveScreen<app::Main_Screen>();
}

} // namespace

TEST(ViewScale, SquashesTowardsTheBannerSideAndRestoresOnTheNextFrame)
{
    host::HeadlessRunner runner(appOptions());
    app::Main_Screen* screen = title(runner);
    ASSERT_NE(screen, nullptr);

    runner.setFloatSetting(keys::scaleRate, 0.9f);
    runner.frames(1);
    EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f) << "viewScale false: full height whatever scaleRate holds";

    struct Case {
        bool top;
        float bandBottom, bandTop;  // where the content lies, in design heights
    };
    for (const Case c : {Case{false, 76.8f, 768.0f}, Case{true, 0.0f, 691.2f}}) {
        runner.setBoolSetting(keys::bannerPosTop, c.top);
        runner.setBoolSetting(keys::viewScale, true);
        runner.frames(1);
        EXPECT_FLOAT_EQ(screen->scaleY(), 0.9f);
        EXPECT_FLOAT_EQ(screen->scaleX(), 1.0f);
        const engine::Rect box = screen->worldBoundingBox();
        EXPECT_NEAR(box.minY(), c.bandBottom, 1e-3) << (c.top ? "top" : "bottom");
        EXPECT_NEAR(box.maxY(), c.bandTop, 1e-3) << (c.top ? "top" : "bottom");
    }
    const engine::Vec2 anchor = screen->anchorPoint();
    runner.setBoolSetting(keys::viewScale, false);
    runner.frames(1);
    EXPECT_FLOAT_EQ(screen->scaleY(), 1.0f);
    EXPECT_EQ(screen->anchorPoint(), anchor) << "restoring leaves the anchor alone";
}

TEST(ViewScale, ATouchOnASquashedScreenHitsWhatIsDrawnThere)
{
    host::HeadlessRunner runner(appOptions());
    app::Main_Screen* screen = title(runner);
    runner.wait(2.5);  // the play button has slid in
    runner.setFloatSetting(keys::scaleRate, 0.5f);
    runner.setBoolSetting(keys::bannerPosTop, false);
    runner.setBoolSetting(keys::viewScale, true);
    runner.frames(1);
    // Drawn at half height, hanging from the top edge: design y 421 is now at 768 - (768 - 421) / 2.
    runner.tap({170, 768 - (768 - 421) / 2.0f});
    EXPECT_TRUE(screen->playPressed);
}

TEST(ViewScale, LogsWhereEveryFinishedTouchLay)
{
    host::HeadlessRunner runner(appOptions());
    runner.dump();
    runner.tap({512, 384});
    runner.down({3, 5});
    runner.move({10, 10});
    const auto log = runner.dump()["log"];
    ASSERT_EQ(log.size(), 1u) << "only the end of a touch is logged";
    EXPECT_EQ(log[0], "Vec2(POSX*512,POSY*384)");
    runner.up({7.4f, 700.6f});
    EXPECT_EQ(runner.dump()["log"][0], "Vec2(POSX* 7,POSY*701)");
}

TEST(ViewScale, BuildingAScreenSwitchesTouchesBackOn)
{
    host::HeadlessRunner runner(appOptions());
    engine::EventDispatcher::instance().setEnabled(false);
    runUntil(runner, 5.8);
    runner.frames(1);  // the title screen is built
    EXPECT_TRUE(engine::EventDispatcher::instance().isEnabled());
}

TEST(ViewScale, KeepsNoHostAwakeOnAScreenAtRestAndFollowsAChangeNoted)
{
    // The scaler reads the settings at every step, yet a host may sleep while nothing else runs:
    // a host that writes them notes a change, and the next step squashes the screen.
    host::HeadlessRunner runner(appOptions());
    host::scenario::openScreen(runner, "Main_Level_Screen");
    runner.wait(3.0);
    engine::Director& director = engine::Director::instance();
    director.frameDrawn();
    EXPECT_FALSE(director.hasWork()) << "the category menu at rest";
    EXPECT_FALSE(director.frameNeeded());
    engine::Settings::instance().setFloat(keys::scaleRate, 0.9f);
    engine::Settings::instance().setBool(keys::viewScale, true);
    engine::changes::note();
    EXPECT_TRUE(director.frameNeeded());
    runner.frames(1);
    EXPECT_FLOAT_EQ(host::runningScreen()->scaleY(), 0.9f);
}
