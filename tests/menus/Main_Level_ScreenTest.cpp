/*
 * Drives the category menu with taps and keys at chosen times and checks its positions, captions,
 * sounds and the screen that follows. MenuFixture builds the menu straight from level_part and
 * measures time from that build, so a test can look just before and just after a change.
 * runner.dump() reports the sounds, links and host calls made since the dump before it, so tests
 * call it also to clear away what came earlier. Much of the menu works by timers that compete: a
 * card choice, the home button and the back key each lead to another screen, and the tests pin
 * down which one wins.
 */
#include "support/ScreenFixture.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Main_Screen.h"
#include "menus/Sub_level_Screen.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"
#include "engine/input/Touch.h"
#include "shell/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;
using app::Main_Level_Screen;
using engine::Vec2;

namespace {

// One frame at 60 a second. Changes happen on whole frames, so the checks keep a frame or two away
// from the exact time.
constexpr double kFrame = 1.0 / 60.0;

// Tap points: the arrows are hit below the cards' boxes, which reach down over the arrows' tops.
constexpr Vec2 kNext{573, 80};
constexpr Vec2 kPrev{398, 80};
// The two card points are where the cards come to rest, so they hit nothing until the slide is
// over.
constexpr Vec2 kLeftCard{246, 316};
constexpr Vec2 kRightCard{680, 345};
constexpr Vec2 kHome{50, 580};
constexpr Vec2 kMoreApps{968, 580};
// Inside both the home button's box and the left card's box.
constexpr Vec2 kHomeAndLeftCard{60, 535.5f};

// A fresh app whose loading screen is replaced at once by a category menu; t0 is the menu's build.
struct MenuFixture : testsupport::ScreenFixture {
    // Good only while that menu is the live screen. Each open() sets it to the newly built one.
    Main_Level_Screen* menu = nullptr;
    double t0 = 0;

    // The tests count on these starting values, for example on page 1 from a level_part of 2. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        // The runner's construction put every process-wide variable back.
        ASSERT_EQ(level_part, 2);
        ASSERT_FALSE(isFromMainScreen);
        ASSERT_FALSE(isExitShow);
        ASSERT_EQ(whichLevel, 0);
    }
    /// Builds a menu now (level_part as it is) and runs until it is live.
    void open()
    {
        // Clears what the screens before the menu recorded, so the next dump holds only what the
        // menu did.
        runner.dump();
        // Taken before the menu is built, since openScreen runs frames until it is live and a
        // later reading would shift every time in the tests.
        t0 = engine::Director::instance().totalTime();
        menu = openScreen<Main_Level_Screen>(runner);
        ASSERT_NE(menu, nullptr);
    }
    /// Builds a menu and runs until its arrows and cards have slid in.
    void openShown()
    {
        open();
        // The slide ends at 2.0 s; the extra 0.05 s is three frames of margin.
        at(2.05);
    }
    // Runs to a time counted from the build, not for a length of time, so the margins of several
    // checks do not add up.
    void at(double t) { runUntil(runner, t0 + t); }
    template <class T>
    bool live() const
    {
        // False during a fade as well, so a true result right after a timer also shows that the
        // screen was changed without one.
        return liveScreen<T>() && !engine::Director::instance().isInTransition();
    }
};

} // namespace

TEST_F(MenuFixture, BuildPreparesAnInterstitialAndMarksTheMenuAsSeen)
{
    // Set beforehand, so that finding it false afterwards shows that the build cleared it.
    runner.setBoolSetting(app::keys::rectads, true);
    open();
    const auto state = runner.dump();
    const auto& host = state["host"];
    const auto& urls = state["urls"];
    ASSERT_EQ(fieldOf(host, "method"), std::vector<std::string>{"cacheInterstitial"});
    ASSERT_EQ(fieldOf(urls, "text"), std::vector<std::string>{"Admob_Intertitial"});
    // The seq numbers can be compared across the two lists, which gives the order between a host
    // call and an opened link.
    EXPECT_LT(host[0]["seq"], urls[0]["seq"]) << "the cache request comes first";
    EXPECT_TRUE(isFromMainScreen);
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    EXPECT_TRUE(state["sounds"].empty());
}

TEST_F(MenuFixture, ArrowsAndCardsJumpAtOneSecondSlideInAndTheCaptionsChangeHalfWay)
{
    level_part = 5;  // page 3, so that the captions visibly change
    open();
    ASSERT_EQ(menu->page, 3);
    struct Where {
        double t;
        float nextY, prevY, leftX, rightX;
    };
    // At 1.0 s the arrows and the left card jump by 200, for example from -307 to -107, and wait
    // there. From 1.5 s to 2.0 s they slide into place. The right card has no jump: it waits at
    // 1680 and only slides.
    const Where timeline[] = {
        {0.0, -307, -307, -546, 1680},
        {1.0 - kFrame, -307, -307, -546, 1680},
        {1.1, -107, -107, -346, 1680},
        {1.5 - kFrame, -107, -107, -346, 1680},
        {2.0 + 2 * kFrame, 107, 107, 246, 680},
    };
    for (const Where& w : timeline) {
        at(w.t);
        EXPECT_NEAR(menu->nextButton->position().y, w.nextY, 1e-3) << "at " << w.t;
        EXPECT_NEAR(menu->prevButton->position().y, w.prevY, 1e-3) << "at " << w.t;
        EXPECT_NEAR(menu->leftCard->position().x, w.leftX, 1e-3) << "at " << w.t;
        EXPECT_NEAR(menu->rightCard->position().x, w.rightX, 1e-3) << "at " << w.t;
    }
    EXPECT_FLOAT_EQ(menu->nextButton->position().x, 573);
    EXPECT_FLOAT_EQ(menu->prevButton->position().x, 398);
    EXPECT_FLOAT_EQ(menu->leftCard->position().y, 316);
    EXPECT_FLOAT_EQ(menu->rightCard->position().y, 345);

    // Half way through the slide everything is moving.
    open();
    // Only bounds are checked here, so the test does not fix the curve of the movement.
    at(1.75);
    EXPECT_GT(menu->nextButton->position().y, -107);
    EXPECT_LT(menu->nextButton->position().y, 107);
    EXPECT_GT(menu->leftCard->position().x, -346);
    EXPECT_LT(menu->rightCard->position().x, 1680);

    // The captions change at 1.5 s, keeping their rectangles.
    open();
    // The menu is built with the captions of page 1, whatever its page, and gets the right ones at
    // 1.5 s. The size is noted now to show that the new pictures are fitted to it.
    const engine::Rect before = menu->leftText->boundingBox();
    at(1.5 - 2 * kFrame);
    EXPECT_EQ(menu->leftText->textureName(), "text_1_1.png");
    EXPECT_EQ(menu->rightText->textureName(), "text_2_1.png");
    at(1.5 + kFrame);
    EXPECT_EQ(menu->leftText->textureName(), "text_1_3.png");
    EXPECT_EQ(menu->rightText->textureName(), "text_2_3.png");
    EXPECT_EQ(menu->leftText->boundingBox().size.width, before.size.width);
    EXPECT_EQ(menu->leftText->boundingBox().size.height, before.size.height);
}

TEST_F(MenuFixture, EachBuildOpensOnThePageOfLevelPart)
{
    struct Case {
        int levelPart, page;
    };
    // For 1 to 10 the page is (level_part + 1) / 2 in whole numbers: 7 and 8 both give 4. Anything
    // outside that range opens page 1, also far out or negative.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3},  {6, 3},   {7, 4},  {8, 4},
                          {9, 5}, {10, 5}, {0, 1}, {-1, 1}, {11, 1}, {-9, 1}, {1000, 1}};
    for (const Case& c : cases) {
        level_part = c.levelPart;
        openShown();
        SCOPED_TRACE("level_part " + std::to_string(c.levelPart));
        EXPECT_EQ(menu->page, c.page);
        EXPECT_EQ(level_part, c.levelPart) << "building does not choose";
        // Only the first page dims the previous arrow and only the last dims the next one; the
        // pages do not wrap round.
        EXPECT_EQ(menu->prevButton->opacity(), c.page == 1 ? app::kDimmed : app::kLit);
        EXPECT_EQ(menu->nextButton->opacity(), c.page == 5 ? app::kDimmed : app::kLit);
        EXPECT_EQ(menu->leftText->textureName(), "text_1_" + std::to_string(c.page) + ".png");
        // Page 5 keeps the right card off screen with its old caption.
        EXPECT_EQ(menu->rightText->textureName(), "text_2_" + std::to_string(c.page == 5 ? 1 : c.page) + ".png");
        EXPECT_FLOAT_EQ(menu->rightCard->position().x, c.page == 5 ? 1680 : 680);
    }
}

TEST_F(MenuFixture, NextArrowTurnsToPageFiveWhereItIsDimmedAndOnlyTheLeftCardRemains)
{
    openShown();
    for (int expected = 2; expected <= 5; ++expected) {
        // The times below count from this press, not from the build.
        const double pressed = now();
        runner.tap(kNext);
        // The page and the dimming change with the press itself; the captions follow while the
        // cards are off screen.
        EXPECT_EQ(menu->page, expected);
        EXPECT_EQ(menu->prevButton->opacity(), app::kLit);
        EXPECT_EQ(menu->nextButton->opacity(), expected == 5 ? app::kDimmed : app::kLit);
        const auto state = runner.dump();
        EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button-17.mp3"});
        // Jump off 0.1 s after the press, back in place 1.1 s after it, captions at 0.6 s.
        runUntil(runner, pressed + 0.1 + 2 * kFrame);
        // The same places as after the jump in the opening, so a page turn replays that slide from
        // there.
        EXPECT_FLOAT_EQ(menu->nextButton->position().y, -107);
        EXPECT_FLOAT_EQ(menu->leftCard->position().x, -346);
        runUntil(runner, pressed + 0.6 + kFrame);
        EXPECT_EQ(menu->leftText->textureName(), "text_1_" + std::to_string(expected) + ".png");
        runUntil(runner, pressed + 1.1 + 2 * kFrame);
        EXPECT_FLOAT_EQ(menu->nextButton->position().y, 107);
        EXPECT_FLOAT_EQ(menu->nextButton->scaleX(), menu->sm) << "pulsed and back";
    }
    EXPECT_FLOAT_EQ(menu->rightCard->position().x, 1680);
    // The right caption is left as page 4 had it, because page 5 shows no right card. A menu
    // opened directly on page 5 has the caption of page 1 there instead.
    EXPECT_EQ(menu->rightText->textureName(), "text_2_4.png");

    // A dimmed arrow and the empty right slot do nothing.
    runner.tap(kNext);
    runner.tap(kRightCard);
    auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_EQ(menu->page, 5);
    // A refused tap must not take the lock either, or the left card tapped next would not react.
    EXPECT_FALSE(menu->touchLock);

    runner.tap(kLeftCard);
    state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"arrow.mp3"});
    // The left card of a page stands for category 2 x page - 1, here 9.
    EXPECT_EQ(level_part, 9);
}

TEST_F(MenuFixture, AnArrowPressLocksBothArrowsAndTheCardsForPointEightSeconds)
{
    openShown();
    const double pressed = now();
    runner.tap(kNext);
    // Three frames are 0.05 s, and the arrows and cards jump away only at 0.1 s. The taps below
    // therefore still hit them, and it is the lock that refuses them.
    runner.frames(3);
    runner.tap(kNext);
    runner.tap(kPrev);
    runner.tap(kLeftCard);
    const auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button-17.mp3"});
    EXPECT_EQ(menu->page, 2);
    EXPECT_EQ(level_part, 2) << "no card chosen";
    runUntil(runner, pressed + 0.8 - kFrame);
    EXPECT_TRUE(menu->touchLock);
    runUntil(runner, pressed + 0.8 + kFrame);
    EXPECT_FALSE(menu->touchLock);
    // Once the arrows are back, a press is accepted again.
    runUntil(runner, pressed + 1.2);
    runner.tap(kPrev);
    EXPECT_EQ(menu->page, 1);
    EXPECT_EQ(menu->prevButton->opacity(), app::kDimmed);
    EXPECT_EQ(menu->nextButton->opacity(), app::kLit);
}

TEST_F(MenuFixture, TheDimmedPreviousArrowOnPageOneDoesNothing)
{
    openShown();
    runner.tap(kPrev);
    const auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_EQ(menu->page, 1);
    EXPECT_FALSE(menu->touchLock);
    EXPECT_TRUE(menu->prevButton->actions().empty()) << "no pulse";
}

TEST_F(MenuFixture, ACardStoresItsCategoryMovesAsideAndOpensTheChooserPointNineSecondsLater)
{
    struct Case {
        int page;
        bool left;
        int category;
    };
    // A left card gives 2 x page - 1 and a right card 2 x page, so page 4 gives 7 and 8. The right
    // card of page 3 is left out because category 6 opens another screen, which the next test
    // covers.
    const Case cases[] = {{1, true, 1}, {1, false, 2}, {2, true, 3}, {2, false, 4},
                          {3, true, 5}, {4, true, 7},  {4, false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + (c.left ? " left" : " right"));
        // An even level_part opens the page that is half of it, for example 8 opens page 4.
        level_part = 2 * c.page;
        openShown();
        ASSERT_EQ(menu->page, c.page);
        const double chosen = now();
        runner.tap(c.left ? kLeftCard : kRightCard);
        EXPECT_EQ(level_part, c.category);
        EXPECT_TRUE(menu->touchLock);
        EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"arrow.mp3"});

        runUntil(runner, chosen + 0.5 + 2 * kFrame);
        const Vec2 chosenCard = (c.left ? menu->leftCard : menu->rightCard)->position();
        EXPECT_FLOAT_EQ(chosenCard.x, 512);
        EXPECT_FLOAT_EQ(chosenCard.y, 316) << "both cards end at the left card's height";
        // The arrows leave by 1000 to the right after a left card and to the left after a right
        // card, the same way as the card that was not chosen.
        const float away = c.left ? 1000 : -1000;
        EXPECT_FLOAT_EQ(menu->nextButton->position().x, 573 + away);
        EXPECT_FLOAT_EQ(menu->prevButton->position().x, 398 + away);
        // The card not chosen leaves the screen at the side it stood on. The left one also changes
        // to height 345, where the right card rests.
        if (c.left) {
            EXPECT_FLOAT_EQ(menu->rightCard->position().x, 1680);
        } else {
            EXPECT_FLOAT_EQ(menu->leftCard->position().x, -320);
            EXPECT_FLOAT_EQ(menu->leftCard->position().y, 345);
        }

        // Checked on both sides of 0.9 s: two frames before it the menu is still there, one frame
        // after it the chooser is live.
        runUntil(runner, chosen + 0.9 - 2 * kFrame);
        EXPECT_TRUE(live<Main_Level_Screen>());
        runUntil(runner, chosen + 0.9 + kFrame);
        EXPECT_TRUE(live<app::Sub_level_Screen>()) << "plainly, without a fade";
    }
}

TEST_F(MenuFixture, TheSixthCategoryOpensThePilgrimageGalleryPlainly)
{
    level_part = 5;
    openShown();
    const double chosen = now();
    runner.tap(kRightCard);
    EXPECT_EQ(level_part, 6);
    // Clears the records of the press, so the last dump tells only of what opening the gallery
    // did.
    runner.dump();
    runUntil(runner, chosen + 0.9 - 2 * kFrame);
    EXPECT_TRUE(live<Main_Level_Screen>());
    runUntil(runner, chosen + 0.9 + kFrame);
    const engine::Node* gallery = host::runningScreen();
    ASSERT_NE(gallery, nullptr) << "plainly, without a fade";
    // Compared by class name, so the test needs no header of the gallery.
    EXPECT_STREQ(gallery->className(), "Tirth_page");
    const auto state = runner.dump();
    EXPECT_TRUE(state["host"].empty()) << "no chooser was built";
    for (const auto& line : state["log"])
        EXPECT_EQ(line.get<std::string>().find("not built yet"), std::string::npos) << line;
}

TEST_F(MenuFixture, ATouchOnACardAndTheHomeButtonActsOnBothAndHomeWins)
{
    openShown();
    const double touched = now();
    runner.tap(kHomeAndLeftCard);
    // The order of the sounds shows that the card acts before the home button on the same touch.
    EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), (std::vector<std::string>{"arrow.mp3", "button_more.mp3"}));
    EXPECT_EQ(level_part, 1);
    // Both timers run now: the card's would fire after 0.9 s, the home button's after 0.5 s, so
    // home comes first.
    EXPECT_TRUE(menu->isScheduled("playaera"));
    EXPECT_TRUE(menu->isScheduled("home_page"));
    runUntil(runner, touched + 0.5 + kFrame);
    EXPECT_TRUE(live<app::Main_Screen>()) << "plainly, the title screen";
    // Runs to 1.5 s after the touch, well past the 0.9 s at which the card's choice would have
    // opened the chooser.
    runFor(1.0);
    EXPECT_TRUE(live<app::Main_Screen>()) << "the menu's own timer died with it";
    EXPECT_EQ(countWhere(runner.dump()["host"], "method", "showInterstitial"), 0) << "no chooser was built";
}

TEST_F(MenuFixture, AfterACardChoiceOnlyTheHomeButtonReactsAndTheEarlierTimerDecides)
{
    struct Case {
        double homeAfter;  // seconds from the card choice to the home touch
        bool titleWins;
    };
    // Home takes 0.5 s from its own touch. Touched at 0.2 s it fires at 0.7 s, before the card's
    // 0.9 s; touched at 0.6 s it would fire at 1.1 s, when the chooser has already replaced the
    // menu.
    for (const Case c : {Case{0.2, true}, Case{0.6, false}}) {
        SCOPED_TRACE("home after " + std::to_string(c.homeAfter));
        openShown();
        const double chosen = now();
        runner.tap(kLeftCard);
        runner.dump();
        runner.frames(1);
        // Taps where the arrow and the card are at this moment, since both are already moving
        // away. That way a tap without effect is refused and not merely a miss.
        runner.tap(menu->nextButton->position());
        runner.tap(menu->rightCard->position());
        EXPECT_TRUE(runner.dump()["sounds"].empty());
        EXPECT_EQ(menu->page, 1);
        EXPECT_EQ(level_part, 1);

        runUntil(runner, chosen + c.homeAfter);
        runner.tap(kHome);
        EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"button_more.mp3"});
        // Even in the later case this is 0.8 s after the choice, so the menu still exists and its
        // button can be read.
        runFor(0.2);
        EXPECT_NEAR(menu->homeButton->scaleX(), 0.8f * menu->sm, 1e-3);
        // Later than both timers could fire, 0.9 s and 1.1 s, so the screen found here is the
        // final one.
        runUntil(runner, chosen + 1.2);
        if (c.titleWins)
            EXPECT_TRUE(live<app::Main_Screen>());
        else
            EXPECT_TRUE(live<app::Sub_level_Screen>());
    }
}

TEST_F(MenuFixture, MoreAppsOpensThePersonalDeveloperPageEvenWhileLocked)
{
    openShown();
    // Only puts the lock on; the dump after it removes the arrow's sound from the list checked
    // below.
    runner.tap(kNext);  // locks the arrows and cards
    runner.dump();
    ASSERT_TRUE(menu->touchLock);
    runner.tap(kMoreApps);
    const auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button_more.mp3"});
    EXPECT_EQ(fieldOf(state["urls"], "text"), std::vector<std::string>{app::bridge::personalDeveloperPage()});
    // The pulse shrinks the button to 0.9 in 0.3 s and brings it back in another 0.3 s.
    runFor(0.3);
    EXPECT_NEAR(menu->moreAppsButton->scaleX(), 0.9f, 1e-3);
    runFor(0.3 + kFrame);
    EXPECT_NEAR(menu->moreAppsButton->scaleX(), 1.0f, 1e-3);
}

TEST_F(MenuFixture, BackKeyStopsEverythingAndFadesToANewTitleScreen)
{
    openShown();
    runner.tap(kLeftCard);  // a pending choice must not survive the back key
    runner.dump();
    runner.key(engine::keycode::Back);
    const auto state = runner.dump();
    EXPECT_EQ(state["stopAllEffects"], 1);
    // The timers are gone with the key press itself, while the menu is still on screen. Otherwise
    // the pending card choice could still fire during the fade.
    EXPECT_TRUE(menu->timers().empty());
    EXPECT_FALSE(menu->isUpdateScheduled());
    runner.frames(1);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    // The fade begins on the frame after the key and takes 0.5 s, so it is still running here and
    // over three frames later.
    runFor(0.5 - 2 * kFrame);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    runFor(3 * kFrame);
    EXPECT_TRUE(live<app::Main_Screen>());
    // Brings the time since the card tap past 0.9 s, when the chooser would have opened.
    runFor(1.0);
    EXPECT_TRUE(live<app::Main_Screen>()) << "the chosen category never opened";

    // Other keys are not the back key.
    openShown();
    runner.dump();
    // Any code other than Back serves here; neither the effects nor the screen may react to it.
    runner.key(42);
    EXPECT_EQ(runner.dump()["stopAllEffects"], 0);
    EXPECT_TRUE(live<Main_Level_Screen>());
}
