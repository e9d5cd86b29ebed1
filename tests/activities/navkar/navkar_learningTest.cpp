/*
 * Runs the recitation screen without a display: taps its nine lines, steps the clock and compares
 * the recorded sounds, links and host calls with the screen's own fields. The fixture opens a new
 * screen and empties the record, and since each dump starts the record anew, the order of taps and
 * dumps decides what a check sees. A tap on a line clicks, sets a lock, pulses text and speaker
 * and recites 0.4 s later; the tests follow that chain and then break it with the popup, the back
 * key and the more-apps button. The popup's state is shared through the global isExitShow.
 */
#include "support/ScreenFixture.h"
#include "activities/navkar/navkar_learning.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace testsupport;
using app::navkar_learning;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLines = navkar_learning::kLines;
// Points inside the popup's no and yes buttons and the overlay's back button. The first two mean
// something only while the popup is shown; otherwise a tap there reaches whatever lies on the
// screen itself.
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kYes{906, 544};
constexpr Vec2 kBack{50, 580};

// Design points of each line's text and speaker (the screen's layout).
constexpr Vec2 kTextAt[kLines + 1] = {
    {}, {158, 490}, {158, 390}, {210, 290}, {190, 190}, {665, 490}, {708, 390}, {720, 290}, {720, 190}, {200, 73},
};
constexpr Vec2 kSpeakerAt[kLines + 1] = {
    {}, {460, 490}, {460, 390}, {460, 290}, {460, 190}, {965, 490}, {965, 390}, {965, 290}, {965, 190}, {460, 73},
};

struct NavkarFixture : testsupport::ScreenFixture {
    navkar_learning* screen = nullptr;

    // Also called from inside a test to get a second, untouched screen; the old `screen` pointer
    // is then replaced.
    void SetUp() override
    {
        screen = openScreen<navkar_learning>(runner);
        ASSERT_NE(screen, nullptr);
        runner.frames(2);
        runner.dump();
    }
    engine::Sprite* text(int i) const { return screen->lineTexts[static_cast<std::size_t>(i)]; }
    engine::Sprite* speaker(int i) const { return screen->soundButtons[static_cast<std::size_t>(i)]; }
    // Exactly one action on both sprites, so a second pulse stacked on the first fails here just
    // like a missing one.
    bool pulsing(int i) const { return text(i)->numberOfRunningActions() == 1 && speaker(i)->numberOfRunningActions() == 1; }
    /// Lines whose text or speaker runs an action.
    std::vector<int> moving() const
    {
        std::vector<int> out;
        for (int i = 1; i <= kLines; ++i)
            if (text(i)->numberOfRunningActions() + speaker(i)->numberOfRunningActions() > 0)
                out.push_back(i);
        return out;
    }
    // The lines, the more-apps button and the overlay's back button share this click, so a count
    // above 1 means that several of them answered.
    int clicks(const nlohmann::ordered_json& state) const { return countWhere(state["sounds"], "file", "button_more.mp3"); }
    static std::string recitation(int i) { return "Navkar_Sound_" + std::to_string(i) + ".mp3"; }
};

} // namespace

TEST_F(NavkarFixture, BuildLaysOutEveryLineWithItsSpeakerInBuildOrder)
{
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    ASSERT_NE(screen->backOverlay, nullptr);
    EXPECT_EQ(screen->backOverlay->localZOrder(), 10000);
    EXPECT_EQ(screen->currentLine, 0);
    EXPECT_FALSE(screen->touchLock);

    // Starts with the four fixed sprites; the loop below adds each line's text and then its
    // speaker. The finished list is the drawing order expected at the end.
    std::vector<engine::Sprite*> expectedOrder{screen->backgroundSprite, screen->moreAppsButton, screen->mainPanelText,
                                               screen->tapLineHint};
    EXPECT_EQ(screen->backgroundSprite->position(), (Vec2{512, 384}));
    EXPECT_EQ(screen->moreAppsButton->position(), (Vec2{968, 580}));
    EXPECT_EQ(screen->mainPanelText->position(), (Vec2{528, 620}));
    EXPECT_EQ(screen->tapLineHint->position(), (Vec2{528, 551}));
    for (int i = 1; i <= kLines; ++i) {
        SCOPED_TRACE(i);
        const auto n = static_cast<std::size_t>(i);
        EXPECT_EQ(text(i)->position(), (Vec2{kTextAt[n].x * screen->sx, kTextAt[n].y * screen->sy}));
        EXPECT_EQ(speaker(i)->position(), (Vec2{kSpeakerAt[n].x * screen->sx, kSpeakerAt[n].y * screen->sy}));
        expectedOrder.push_back(text(i));
        expectedOrder.push_back(speaker(i));
    }
    for (engine::Sprite* s : expectedOrder) {
        SCOPED_TRACE(s->name());
        EXPECT_EQ(s->parent(), screen);
        EXPECT_EQ(s->localZOrder(), 1);
        EXPECT_FLOAT_EQ(s->scaleX(), screen->sx);
        EXPECT_FLOAT_EQ(s->scaleY(), screen->sy);
    }
    // Drawn in build order: each later sprite over the earlier ones.
    std::vector<engine::Sprite*> drawn;
    // These sprites all have z 1, so their order among the children decides which covers which.
    // Other children, such as the overlay, are filtered out before comparing.
    for (engine::Node* n : screen->children())
        if (std::find(expectedOrder.begin(), expectedOrder.end(), n) != expectedOrder.end())
            drawn.push_back(static_cast<engine::Sprite*>(n));
    EXPECT_EQ(drawn, expectedOrder);
}

TEST_F(NavkarFixture, TextAndSpeakerStartTheLineAlikePulsingBothThenReciting)
{
    for (const bool onSpeaker : {false, true}) {
        SCOPED_TRACE(onSpeaker ? "speaker" : "text");
        SetUp();  // a fresh screen for each way in
        const double t0 = now();
        runner.tap(onSpeaker ? kSpeakerAt[3] : kTextAt[3]);
        auto state = runner.dump();
        EXPECT_EQ(clicks(state), 1);
        EXPECT_EQ(state["sounds"].size(), 1u);
        EXPECT_EQ(screen->currentLine, 3);
        EXPECT_TRUE(screen->touchLock);
        EXPECT_EQ(moving(), std::vector<int>{3});
        EXPECT_TRUE(pulsing(3));

        // Halfway through a 0.4 s pulse, where the shrinking turns round: the scale is at its
        // smallest, 0.9 of normal.
        runUntil(runner, t0 + 0.2);
        for (engine::Sprite* s : {text(3), speaker(3)}) {
            EXPECT_NEAR(s->scaleX(), 0.9f * screen->sx, 1e-3);
            EXPECT_NEAR(s->scaleY(), 0.9f * screen->sy, 1e-3);
        }
        runUntil(runner, t0 + 0.4 - kFrame);
        EXPECT_TRUE(runner.dump()["sounds"].empty()) << "not before 0.4 s";
        runUntil(runner, t0 + 0.4 + kFrame);
        state = runner.dump();
        ASSERT_EQ(state["sounds"].size(), 1u);
        EXPECT_EQ(state["sounds"][0]["file"], recitation(3));
        // The recorded time must lie within a frame and a half, 0.025 s, of 0.4 s after the tap.
        EXPECT_NEAR(state["sounds"][0]["t"].get<double>() - t0, 0.4, 1.5 * kFrame);

        // Fifteen pulses of 0.4 s.
        runUntil(runner, t0 + 6.0 - 2 * kFrame);
        EXPECT_TRUE(pulsing(3));
        runUntil(runner, t0 + 6.0 + kFrame);
        // 15 × 0.4 = 6.0 s. The pulses must end by themselves and leave the sprites at the normal
        // scale, not somewhere within a pulse.
        EXPECT_TRUE(moving().empty());
        EXPECT_FLOAT_EQ(text(3)->scaleX(), screen->sx);
        EXPECT_FLOAT_EQ(speaker(3)->scaleY(), screen->sy);
    }
}

TEST_F(NavkarFixture, EachLineLocksTheOthersForPointFourPlusItsOwnDelay)
{
    // Lines started one after another: line i, then i+1 as soon as line i lets go.
    double t0 = now();
    runner.tap(kTextAt[1]);
    runner.dump();
    for (int i = 1; i <= kLines; ++i) {
        SCOPED_TRACE(i);
        const int next = i % kLines + 1;
        // The line's own delay is counted from the start of its recitation, 0.4 s after the tap,
        // so both are added to the time of the tap.
        const double unlock = t0 + 0.4 + navkar_learning::lineDelay[static_cast<std::size_t>(i)];
        runUntil(runner, unlock - 2 * kFrame);
        ASSERT_TRUE(screen->touchLock);
        runner.tap(kSpeakerAt[next]);
        auto state = runner.dump();
        EXPECT_EQ(clicks(state), 0) << "a tap inside the lock clicks";
        // This dump reaches back to just after line i was tapped, so it holds the whole locked
        // time: one recitation and no click.
        EXPECT_EQ(countWhere(state["sounds"], "file", recitation(i)), 1);
        EXPECT_EQ(screen->currentLine, i);
        EXPECT_EQ(moving(), std::vector<int>{i}) << "a tap inside the lock pulses";

        runUntil(runner, unlock + kFrame);
        ASSERT_FALSE(screen->touchLock);
        // The tap below starts the next line, whose times are counted from here in the next round.
        t0 = now();
        runner.tap(kTextAt[next]);
        state = runner.dump();
        EXPECT_EQ(clicks(state), 1);
        EXPECT_EQ(screen->currentLine, next);
        // The old line's pulse is cut off and its scale reset before the new one starts.
        EXPECT_EQ(moving(), std::vector<int>{next});
        EXPECT_FLOAT_EQ(text(i)->scaleX(), screen->sx);
        EXPECT_FLOAT_EQ(text(i)->scaleY(), screen->sy);
        EXPECT_FLOAT_EQ(speaker(i)->scaleX(), screen->sx);
        EXPECT_FLOAT_EQ(speaker(i)->scaleY(), screen->sy);
    }
}

TEST_F(NavkarFixture, MoreAppsOpensThePersonalPageAndALineUnderTheSamePointStartsToo)
{
    const Vec2 p{950, 600};  // inside the button, away from the overlay's one-point sprite
    runner.tap(p);
    auto state = runner.dump();
    ASSERT_EQ(state["urls"].size(), 1u);
    EXPECT_EQ(state["urls"][0]["text"], app::bridge::personalDeveloperPage());
    EXPECT_EQ(clicks(state), 1);
    EXPECT_EQ(screen->moreAppsButton->numberOfRunningActions(), 1u);
    EXPECT_FALSE(screen->touchLock);

    // Moved by hand, because no line lies under the button in the real layout. One tap then has to
    // reach both.
    text(5)->setPosition(p);  // a line laid under the button
    runUntil(runner, now() + 0.7);
    runner.dump();
    runner.tap(p);
    state = runner.dump();
    // The earlier opening was cleared by a dump, so this 1 is a second opening of the page.
    EXPECT_EQ(state["urls"].size(), 1u);
    EXPECT_EQ(clicks(state), 2) << "the button's click and the line's";
    EXPECT_EQ(screen->currentLine, 5);
    EXPECT_TRUE(pulsing(5));
}

TEST_F(NavkarFixture, WithThePopupShownLinesIgnoreTapsEvenUnderTheClosingTap)
{
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    for (int i = 1; i <= kLines; ++i)
        runner.tap(kTextAt[i]);
    // Thirty frames are 0.5 s, longer than the 0.4 s before a recitation, so a line started by
    // mistake would be heard by now.
    runner.frames(30);
    auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(moving().empty());
    EXPECT_FALSE(screen->touchLock);

    // Line 6's speaker lies under no: the tap closes the popup and starts nothing.
    app::ExitPopoupView* popup = nullptr;
    // The back key hangs the popup on the screen itself, so it is found among the screen's
    // children. The overlay's button puts it in the overlay instead, as the last test checks.
    for (engine::Node* n : screen->children())
        if (auto* found = dynamic_cast<app::ExitPopoupView*>(n))
            popup = found;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 100);
    const Vec2 p = kSpeakerAt[6];
    // Makes sure that the speaker's point really lies on the no button; if the layout moved them
    // apart, the tap would no longer test both at once.
    ASSERT_TRUE(popup->noButton->boundingBox().containsPoint(p));
    runner.tap(p);
    EXPECT_FALSE(isExitShow);
    state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(moving().empty());
    EXPECT_EQ(screen->currentLine, 0);
    runner.tap(p);
    EXPECT_EQ(screen->currentLine, 6) << "with the popup gone the same point starts line 6";
}

TEST_F(NavkarFixture, BackKeySoonAfterATapCancelsTheRecitationAndTheLockStays)
{
    const double t0 = now();
    runner.tap(kTextAt[2]);
    runUntil(runner, t0 + 0.2);
    runner.key(engine::keycode::Back);
    EXPECT_TRUE(isExitShow);
    // The back key clears all the screen's timers, and with them both the pending recitation and
    // the release of the lock.
    EXPECT_TRUE(screen->timers().empty());
    runUntil(runner, t0 + 0.4 + 4.5 + 0.5);
    auto state = runner.dump();
    EXPECT_EQ(countWhere(state["sounds"], "file", recitation(2)), 0);
    EXPECT_GE(state["stopAllEffects"].get<int>(), 1);

    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);
    runner.frames(1);
    runner.dump();
    runner.tap(kTextAt[1]);
    // A full second, so that a line started by this tap would have had time to click and recite.
    runner.frames(60);
    state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty()) << "the unlock went with the cancelled timers";
    EXPECT_EQ(screen->currentLine, 2);
}

TEST_F(NavkarFixture, OverlayBackButtonOpensThePopupAndYesLeavesForTheChooser)
{
    runner.tap(kBack);
    auto state = runner.dump();
    EXPECT_EQ(countWhere(state["host"], "method", "cacheInterstitial"), 1);
    EXPECT_EQ(clicks(state), 1) << "the overlay's click alone";
    ASSERT_TRUE(isExitShow);
    ASSERT_EQ(screen->backOverlay->children().size(), 3u) << "back button, more apps, popup";
    EXPECT_NE(dynamic_cast<app::ExitPopoupView*>(screen->backOverlay->children().back()), nullptr);
    EXPECT_FALSE(screen->touchLock);

    runner.tap(kTextAt[4]);
    EXPECT_TRUE(runner.dump()["sounds"].empty());

    // A global that another test may have changed, so it is set before yes is tapped.
    whichLevel = 0;
    runner.tap(kYes);
    runner.frames(2);
    const engine::Node* live = host::runningScreen();
    ASSERT_NE(live, nullptr);
    // Compared by class name, so this test needs no header of the screen it leads to.
    EXPECT_STREQ(live->className(), "Sub_level_Screen");
}
