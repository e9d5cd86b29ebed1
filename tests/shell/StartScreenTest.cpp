/*
 * Launches the whole app headlessly and samples the loading screen at chosen moments of the
 * director's virtual clock, up to its hand-over to the title screen. Each test builds its own
 * runner and moves time forward by frames, so moments within a test must ascend. Screens are
 * looked up again around the change at 5.8 s, because the earlier pointer belongs to the screen
 * being replaced.
 */
#include "support/AppRunner.h"
#include "shell/StartScreen.h"
#include "menus/Main_Screen.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

using namespace testsupport;
using app::StartScreen;

namespace {
// One step at 60 frames a second; subtracting it from a moment samples the last frame before an
// event.
constexpr double kFrame = 1.0 / 60.0;
}

TEST(StartScreen, DotsAppearOneBySecondVanishTogetherAndReturn)
{
    host::HeadlessRunner runner(appOptions());
    StartScreen* s = liveScreen<StartScreen>();
    ASSERT_NE(s, nullptr);
    // The screen's dots are read from index 1, so entry 0 of the result is dot 1.
    auto scales = [&] { return std::array<float, 3>{s->dots[1]->scaleX(), s->dots[2]->scaleX(), s->dots[3]->scaleX()}; };
    struct Moment {
        double t;
        std::array<float, 3> expected;
    };
    // Each dot grows in 0.1 s from i s; all shrink in 0.1 s from 4.1 s; dot 1 grows again at 5.1 s.
    const Moment moments[] = {
        {0.5, {0, 0, 0}},   {1.0 - kFrame, {0, 0, 0}}, {1.1, {1, 0, 0}}, {2.1, {1, 1, 0}}, {3.1, {1, 1, 1}},
        {4.1, {1, 1, 1}},   {4.2, {0, 0, 0}},          {5.0, {0, 0, 0}}, {5.2, {1, 0, 0}},
    };
    for (const Moment& m : moments) {
        runUntil(runner, m.t);
        const auto got = scales();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[static_cast<std::size_t>(i)], m.expected[static_cast<std::size_t>(i)], 1e-4)
                << "dot " << i + 1 << " at " << m.t << " s";
    }
}

TEST(StartScreen, BarFillsInFiveSevenAndTheTitleFollowsAtFiveEight)
{
    host::HeadlessRunner runner(appOptions());
    StartScreen* s = liveScreen<StartScreen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->progressBar->percentage(), 0);
    EXPECT_EQ(s->progressBar->parent(), s->progressBack);
    EXPECT_EQ(s->progressBar->localZOrder(), 3);
    runUntil(runner, 2.85);
    // 2.85 s is half of 5.7 s. One frame moves the bar by about 0.29 percent, so the tolerance
    // absorbs a frame of overshoot.
    EXPECT_NEAR(s->progressBar->percentage(), 50, 0.5);
    runUntil(runner, 5.7 - kFrame);
    EXPECT_LT(s->progressBar->percentage(), 100);
    runUntil(runner, 5.7);
    EXPECT_FLOAT_EQ(s->progressBar->percentage(), 100);  // full, and seen full before the change
    runUntil(runner, 5.8 - kFrame);
    EXPECT_NE(liveScreen<StartScreen>(), nullptr);
    runUntil(runner, 5.8);
    // The title screen is looked for one frame after 5.8 s, which leaves the scene change a frame
    // to take effect.
    runner.frames(1);
    EXPECT_NE(liveScreen<app::Main_Screen>(), nullptr);
}

TEST(StartScreen, TimerTurnsOnceEveryThreeSecondsFromItsFirstFrame)
{
    host::HeadlessRunner runner(appOptions());
    StartScreen* s = liveScreen<StartScreen>();
    // This picture shows only until the first frame, when the cycle starts at picture 1.
    EXPECT_EQ(s->timerSprite->textureName(), "StartScreen_Timer5.png");
    runner.frames(1);
    EXPECT_EQ(s->timerSprite->textureName(), "StartScreen_Timer1.png");
    // Ten pictures in 3 s give each 0.3 s: 0.35 s falls in the second, 2.95 s in the tenth and
    // 3.05 s in the first again. Staying 0.05 s off the switches leaves room for the one-frame
    // start.
    runUntil(runner, 0.35);
    EXPECT_EQ(s->timerSprite->textureName(), "StartScreen_Timer2.png");
    runUntil(runner, 2.95);
    EXPECT_EQ(s->timerSprite->textureName(), "StartScreen_Timer10.png");
    runUntil(runner, 3.05);
    EXPECT_EQ(s->timerSprite->textureName(), "StartScreen_Timer1.png");
}

TEST(StartScreen, TouchesAndTheBackKeyChangeNothing)
{
    host::HeadlessRunner runner(appOptions());
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    runUntil(runner, 1.0);
    runner.tap({512, 317});
    runner.key(engine::keycode::Back);
    runner.drag({100, 100}, {600, 400});
    // Reaching the title at the usual moment shows that the input neither ended the app nor
    // delayed the change.
    runUntil(runner, 5.8);
    runner.frames(1);
    const auto state = runner.dump();
    EXPECT_FALSE(state["ended"]);
    EXPECT_EQ(state["scene"], "Main_Screen");
    // The loading screen plays nothing and asks nothing of the host; only the title screen does.
    EXPECT_EQ(countWhere(state["host"], "method", "cacheInterstitial"), 1);
    EXPECT_EQ(state["sounds"].size(), 1u);
}

TEST(StartScreen, TimersWaitWhileTheAppIsInTheBackground)
{
    host::HeadlessRunner runner(appOptions());
    runUntil(runner, 3.0);
    runner.background();
    runner.wait(10);
    runner.foreground();
    EXPECT_NE(liveScreen<StartScreen>(), nullptr);
    // 3.0 s before the pause and 2.9 s after it make 5.9 s, just past the change. Had the ten
    // background seconds counted, the loading screen would already be gone at the check above.
    runner.wait(2.9);
    EXPECT_NE(liveScreen<app::Main_Screen>(), nullptr);
}
