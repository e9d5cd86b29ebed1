/*
 * Runs the title screen on a simulated clock and checks its layout, its repeating animations, its
 * taps and its back key. TitleFixture steps the app until a Main_Screen is live and takes that
 * moment as t0, and at() then moves the clock to times counted from it. runner.dump() returns what
 * was recorded since the previous dump, so tests that expect silence or count one event dump once
 * beforehand to discard the start-up records.
 */
#include "support/ScreenFixture.h"
#include "menus/Main_Screen.h"
#include "menus/Main_Level_Screen.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;
using app::Main_Screen;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs the loading screen out; time 0 of the title screen is the returned clock reading.
struct TitleFixture : testsupport::ScreenFixture {
    Main_Screen* screen = nullptr;
    double t0 = 0;
    void SetUp() override
    {
        // One frame per turn, so t0 is read on the first frame that finds the title screen live.
        while (!(screen = liveScreen<Main_Screen>()))
            runner.frames(1);
        t0 = engine::Director::instance().totalTime();
    }
    void at(double t) { runUntil(runner, t0 + t); }
};

} // namespace

TEST_F(TitleFixture, BuildAsksForAnInterstitialPlaysTheTuneAndLaysOutThePictures)
{
    const auto state = runner.dump();
    // Earlier screens may have called the host too, so only the last call is compared.
    ASSERT_GE(state["host"].size(), 1u);
    EXPECT_EQ(state["host"].back()["method"], "cacheInterstitial");
    ASSERT_EQ(state["sounds"].size(), 1u);
    EXPECT_EQ(state["sounds"][0]["file"], "shikhora.mp3");
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    EXPECT_FALSE(screen->browSprite->isVisible());
    EXPECT_EQ(screen->playButton->position(), (engine::Vec2{-370, 421}));
    // Drawn in the order of the layout: the play button over everything, the girl's eyes over the girl.
    const auto& order = screen->children();
    // Position in the child list; a lower rank is drawn earlier and so lies underneath.
    auto rank = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(rank(screen->backgroundSprite), rank(screen->boardSprite));
    EXPECT_LT(rank(screen->girlSprite), rank(screen->eyeSprite));
    EXPECT_LT(rank(screen->moreAppsButton), rank(screen->playButton));
}

TEST_F(TitleFixture, PlayButtonSlidesInThenSpinsThreeTurnsEveryThreeSeconds)
{
    // The slide runs from 1.9 s to 2.4 s, x going from -370 to 170. The sample at 2.15 s asks just
    // for a value between the two ends, which leaves the easing curve free.
    at(1.9 - kFrame);
    EXPECT_FLOAT_EQ(screen->playButton->position().x, -370);
    at(2.15);
    EXPECT_GT(screen->playButton->position().x, -370);
    EXPECT_LT(screen->playButton->position().x, 170);
    at(2.4);
    EXPECT_FLOAT_EQ(screen->playButton->position().x, 170);
    EXPECT_FLOAT_EQ(screen->playButton->rotation(), 0);
    at(3.5);
    EXPECT_NEAR(screen->playButton->rotation(), 540, 1) << "half way through three clockwise turns";
    at(4.0);
    EXPECT_NEAR(std::fmod(screen->playButton->rotation(), 360.0f), 0, 1e-3);
    at(6.5);
    // The second spin is half done at 6.5 s. An angle that builds up reads 1080 + 540 = 1620 and
    // one that restarts reads 540; both leave 540.
    EXPECT_NEAR(std::fmod(screen->playButton->rotation(), 1080.0f), 540, 1) << "the second spin turns the same way";
}

TEST_F(TitleFixture, TheGirlBlinksTwiceEveryTwoPointSevenSecondsWithTheEyesAlwaysOpposite)
{
    at(1.5);
    struct Look {
        double t;
        bool eyesOpen;
    };
    // From 1.5 s: closed 0.2, open 0.3, closed 0.2, open 2.0, and again.
    const Look looks[] = {{1.6, false}, {1.8, true}, {2.1, false}, {2.3, true}, {4.1, true}, {4.3, false}, {4.6, true}};
    // Counting from 1.5 s, the eyes are shut until 1.7, open until 2.0, shut until 2.2 and open
    // until 4.2. The sample at 4.3 repeats the one at 1.6, one cycle of 2.7 s later.
    for (const Look& l : looks) {
        at(l.t);
        EXPECT_EQ(screen->eyeSprite->isVisible(), l.eyesOpen) << "at " << l.t;
    }
    // 300 frames are 5 s, more than one whole cycle, so every swap in it is seen on its own frame.
    for (int i = 0; i < 300; ++i) {
        runner.frames(1);
        ASSERT_NE(screen->eyeSprite->isVisible(), screen->browSprite->isVisible());
    }
}

TEST_F(TitleFixture, TwoQuickTapsOnPlayGiveOneClickAndOnePulse)
{
    at(2.2);  // still sliding in: the slide stops where the button is
    runner.dump();
    const engine::Vec2 where = screen->playButton->position();
    runner.tap(where);
    runner.frames(3);
    runner.tap(screen->playButton->position());
    const auto state = runner.dump();
    EXPECT_EQ(countWhere(state["sounds"], "file", "play_btn_click.mp3"), 1);
    EXPECT_TRUE(screen->playPressed);
    // 0.45 s after the press the pulse is over, but the 0.5 s timer that changes the screen is
    // still waiting.
    at(2.65);
    EXPECT_EQ(screen->playButton->position(), where) << "the slide stopped";
    EXPECT_FLOAT_EQ(screen->playButton->scaleX(), screen->sm) << "pulsed to 0.9 and back";
    EXPECT_FLOAT_EQ(screen->playButton->rotation(), 0) << "no spin after the press";
    EXPECT_TRUE(screen->isScheduled("playaera"));
    // 0.5 s after the first press, plainly: the category menu.
    at(2.7);
    // The title screen has been replaced by now, so screen must not be read from here on.
    EXPECT_NE(liveScreen<app::Main_Level_Screen>(), nullptr);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
}

TEST_F(TitleFixture, TapsBesideThePlayButtonDoNothing)
{
    at(2.5);
    runner.dump();
    for (const engine::Vec2 p : {engine::Vec2{60, 580}, engine::Vec2{968, 580}, engine::Vec2{512, 700}})
        runner.tap(p);
    const auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["urls"].empty());
    EXPECT_TRUE(state["host"].empty());
    EXPECT_FALSE(screen->playPressed);
}

TEST_F(TitleFixture, BackKeyStopsTheTuneAndEndsTheApp)
{
    at(0.5);
    runner.key(engine::keycode::Back);
    const auto state = runner.dump();
    EXPECT_EQ(state["stopAllEffects"], 1);
    EXPECT_TRUE(state["ended"]);
    EXPECT_TRUE(screen->timers().empty());
    EXPECT_FALSE(screen->isUpdateScheduled());
    runner.key(42);  // other keys are not the back key
    EXPECT_EQ(runner.dump()["stopAllEffects"], 0);
}
