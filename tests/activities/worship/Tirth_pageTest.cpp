/*
 * Checks a gallery of sixteen places, each a murti and a photo, by sending taps and keys and
 * running the clock to chosen moments. SetUp opens a gallery for every test, and tests that need
 * the first pair at full size open a fresh one and wait for it. An arrow tap changes the place and
 * sets a lock at once, while the pictures follow over 1.2 s, so the checks on place, lock and
 * scale belong to different moments. Sounds and host calls are read from a record that is emptied
 * by reading it, so it is cleared before the action under test.
 */
#include "support/ScreenFixture.h"
#include "activities/worship/Tirth_page.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"
#include "engine/input/Touch.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testsupport;
using app::Tirth_page;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Places are numbered from 1 to 16, and the gallery's sprite arrays are read with the same
// numbers.
constexpr int kPlaces = 16;
// The arrow positions serve twice: as the places the build must use and as the points to tap.
constexpr Vec2 kNext{950, 70};
constexpr Vec2 kPrev{660, 70};
constexpr Vec2 kMurtiAt{820, 395};
constexpr Vec2 kPhotoAt{330, 310};
constexpr Vec2 kYes{906, 544};
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kBack{50, 580};

struct GalleryFixture : testsupport::ScreenFixture {
    Tirth_page* gallery = nullptr;
    double t0 = 0;

    // Runs before each test, so gallery is set when the test body starts. A test that first
    // changes a global or a setting has to call open() again for the build to see it.
    void SetUp() override { open(); }
    /// A new gallery; t0 is its build.
    void open()
    {
        runner.dump();
        t0 = now();
        gallery = openScreen<Tirth_page>(runner);
        ASSERT_NE(gallery, nullptr);
    }
    /// A new gallery with its first place fully shown.
    void openShown()
    {
        open();
        // The first pair is at full size 1.8 s after the build; the extra frame makes sure that
        // the last step of its growth has been applied.
        runUntil(runner, t0 + 1.8 + kFrame);
    }
    /// The places whose murti or photo has any size, in order.
    std::vector<int> shown() const
    {
        std::vector<int> out;
        for (int i = 1; i <= kPlaces; ++i)
            if (gallery->murtiSprites[i]->scaleX() > 0 || gallery->photoSprites[i]->scaleX() > 0)
                out.push_back(i);
        return out;
    }
    /// True when place i's pair stands at full size.
    bool full(int i) const
    {
        // Compares exactly, as a finished scaling ends on its target value; a picture still
        // growing or shrinking does not count as full.
        return gallery->murtiSprites[i]->scaleX() == gallery->sm && gallery->photoSprites[i]->scaleX() == gallery->sm;
    }
    /// One accepted tap on an arrow and the whole turn (1.2 s).
    void turn(Vec2 arrow)
    {
        runner.tap(arrow);
        runFor(1.2 + kFrame);
    }
    // Reading empties the whole record, so a second call straight after gives 0, and other sounds
    // made since the last dump are lost with it.
    int clicks() { return countWhere(runner.dump()["sounds"], "file", "button-17.mp3"); }
};

} // namespace

TEST_F(GalleryFixture, BuildLeadsThePopupToTheMenuAndStandsEveryPairAtScaleZero)
{
    // Both values are set to the opposite of what the build must leave, and the gallery is opened
    // again because the one from SetUp was built before this.
    whichLevel = 0;
    runner.setBoolSetting(app::keys::rectads, true);
    open();
    EXPECT_EQ(whichLevel, 1);
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    EXPECT_EQ(gallery->placeIndex, 1);
    EXPECT_FALSE(gallery->touchLock);
    ASSERT_NE(gallery->backOverlay, nullptr);
    EXPECT_EQ(gallery->backOverlay->localZOrder(), 10000);
    EXPECT_TRUE(runner.dump()["host"].empty()) << "the gallery asks the host for nothing";

    struct Expected {
        engine::Sprite* sprite;
        std::string texture;
        Vec2 at;
        float scale;
    };
    std::vector<Expected> order = {
        {gallery->backgroundSprite, "Navkar_bg_ipad.png", {512, 384}, 1},
        {gallery->moreAppsButton, "more-apps.png", {968, 580}, 1},
        {gallery->nextButton, "next.png", kNext, 0.9f},
        {gallery->prevButton, "prev.png", kPrev, 0.9f},
    };
    // The murti of a place is added before its photo, and the pairs follow in order. All these
    // sprites share z 1, so this is the drawing order too.
    for (int i = 1; i <= kPlaces; ++i) {
        order.push_back({gallery->murtiSprites[i], "tirth_murti_" + std::to_string(i) + ".png", kMurtiAt, 0});
        order.push_back({gallery->photoSprites[i], "Tirth_photo_" + std::to_string(i) + ".png", kPhotoAt, 0});
    }
    std::vector<engine::Node*> expectedDrawn;
    for (const Expected& e : order) {
        SCOPED_TRACE(e.texture);
        ASSERT_NE(e.sprite, nullptr);
        EXPECT_EQ(e.sprite->parent(), gallery);
        EXPECT_EQ(e.sprite->textureName(), e.texture);
        EXPECT_FLOAT_EQ(e.sprite->position().x, e.at.x);
        EXPECT_FLOAT_EQ(e.sprite->position().y, e.at.y);
        EXPECT_FLOAT_EQ(e.sprite->scaleX(), e.scale);
        EXPECT_FLOAT_EQ(e.sprite->scaleY(), e.scale);
        EXPECT_EQ(e.sprite->localZOrder(), 1);
        expectedDrawn.push_back(e.sprite);
    }
    // Filters the children down to the expected sprites, so the back overlay and other children do
    // not disturb the comparison.
    std::vector<engine::Node*> drawn;
    for (engine::Node* n : gallery->children())
        if (std::find(expectedDrawn.begin(), expectedDrawn.end(), n) != expectedDrawn.end())
            drawn.push_back(n);
    EXPECT_EQ(drawn, expectedDrawn) << "drawn in build order";
    EXPECT_EQ(gallery->nextButton->opacity(), app::kLit);
    EXPECT_EQ(gallery->prevButton->opacity(), app::kDimmed);
}

TEST_F(GalleryFixture, TheFirstPlaceGrowsInFromOnePointSixToOnePointEightSeconds)
{
    // One frame before the growth starts every pair must still be at zero. At 1.7 s, halfway
    // through the 0.2 s of growth, the first has some size but is not full.
    runUntil(runner, t0 + 1.6 - kFrame);
    EXPECT_TRUE(shown().empty());
    runUntil(runner, t0 + 1.7);
    EXPECT_EQ(shown(), std::vector<int>{1});
    EXPECT_FALSE(full(1));
    runUntil(runner, t0 + 1.8 + kFrame);
    EXPECT_TRUE(full(1));
    EXPECT_EQ(shown(), std::vector<int>{1});
    runFor(5);
    EXPECT_EQ(shown(), std::vector<int>{1}) << "it stays";
}

TEST_F(GalleryFixture, ATurnClicksPulsesShrinksTheOldPairAndGrowsTheNextOne)
{
    openShown();
    runner.dump();
    const double tapped = now();
    runner.tap(kNext);
    EXPECT_EQ(gallery->placeIndex, 2);
    EXPECT_TRUE(gallery->touchLock);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(gallery->prevButton->opacity(), app::kLit);
    EXPECT_EQ(gallery->nextButton->opacity(), app::kLit);
    // The places that may be seen at a moment after the tap and, where it matters, the size of the
    // pressed arrow.
    struct Moment {
        double t;
        std::vector<int> shown;
        float nextScale;  // 0 where not looked at
    };
    // The arrow shrinks to 0.8 and is back at 0.9 by 0.4 s, while the old pair is still there. It
    // is gone by 0.6 s, nothing is shown until 1.0 s, and at 1.1 s the next pair is growing, so
    // the two pairs do not overlap.
    const Moment timeline[] = {
        {0.2, {1}, 0.8f},
        {0.4 + kFrame, {1}, 0.9f},
        {0.6 + kFrame, {}, 0},
        {1.0 - kFrame, {}, 0},
        {1.1, {2}, 0},
    };
    for (const Moment& m : timeline) {
        runUntil(runner, tapped + m.t);
        EXPECT_EQ(shown(), m.shown) << "at " << m.t;
        if (m.nextScale > 0) {
            EXPECT_NEAR(gallery->nextButton->scaleX(), m.nextScale, 1e-3) << "at " << m.t;
        }
    }
    runUntil(runner, tapped + 0.8 + kFrame);
    EXPECT_FALSE(gallery->touchLock);
    runUntil(runner, tapped + 1.2 + kFrame);
    EXPECT_TRUE(full(2));
    EXPECT_FALSE(full(1));
}

TEST_F(GalleryFixture, TheArrowsStopAtBothEndsAndASecondTapWithinTheLockIsIgnored)
{
    openShown();
    runner.tap(kPrev);
    EXPECT_EQ(gallery->placeIndex, 1) << "the dim previous arrow does nothing";
    EXPECT_FALSE(gallery->touchLock);
    EXPECT_EQ(clicks(), 0);

    // Fifteen accepted taps lead from place 1 to 16. The next arrow stays lit up to place 15 and
    // dims on reaching 16.
    for (int place = 2; place <= kPlaces; ++place) {
        SCOPED_TRACE(place);
        const double tapped = now();
        runner.tap(kNext);
        ASSERT_EQ(gallery->placeIndex, place);
        EXPECT_EQ(gallery->prevButton->opacity(), app::kLit);
        EXPECT_EQ(gallery->nextButton->opacity(), place == kPlaces ? app::kDimmed : app::kLit);
        // Both arrows are tried shortly before 0.8 s, with the lock still set. The single click
        // counted below belongs to the accepted tap, as ignored taps make no sound.
        runUntil(runner, tapped + 0.8 - 2 * kFrame);
        runner.tap(kNext);
        runner.tap(kPrev);
        EXPECT_EQ(gallery->placeIndex, place) << "inside the lock";
        EXPECT_EQ(clicks(), 1);
        runUntil(runner, tapped + 1.2 + kFrame);
        EXPECT_EQ(shown(), std::vector<int>{place});
    }
    runner.tap(kNext);
    EXPECT_EQ(gallery->placeIndex, kPlaces);
    EXPECT_FALSE(gallery->touchLock);

    for (int place = kPlaces - 1; place >= 1; --place)
        turn(kPrev);
    EXPECT_EQ(gallery->placeIndex, 1);
    EXPECT_EQ(gallery->prevButton->opacity(), app::kDimmed);
    EXPECT_EQ(gallery->nextButton->opacity(), app::kLit);
    EXPECT_EQ(shown(), std::vector<int>{1});
}

TEST_F(GalleryFixture, NoOnThePopupLeavesTheGalleryOnTheSamePlaceAndYesLeadsToTheCategoryMenu)
{
    openShown();
    turn(kNext);
    turn(kNext);
    ASSERT_EQ(gallery->placeIndex, 3);

    struct Way {
        const char* what;
        bool byKey;
    };
    // The popup can be opened in two ways, and both must leave place 3 as it was after a no. The
    // wait of 2 s is longer than a turn, so a tap that had slipped through would show.
    for (const Way w : {Way{"back key", true}, Way{"overlay's back button", false}}) {
        SCOPED_TRACE(w.what);
        if (w.byKey)
            runner.key(engine::keycode::Back);
        else
            runner.tap(kBack);
        ASSERT_TRUE(isExitShow);
        runner.tap(kNext);
        EXPECT_EQ(gallery->placeIndex, 3) << "the arrows ignore taps under the popup";
        runner.tap(kNo);
        ASSERT_FALSE(isExitShow);
        runFor(2);
        EXPECT_EQ(gallery->placeIndex, 3);
        EXPECT_EQ(shown(), std::vector<int>{3});
        EXPECT_TRUE(full(3));
    }

    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.tap(kYes);
    // The change of screen is given two frames to happen. After that gallery must not be used, so
    // the running screen is asked for its class name instead.
    runner.frames(2);
    const engine::Node* live = host::runningScreen();
    ASSERT_NE(live, nullptr);
    EXPECT_STREQ(live->className(), "Main_Level_Screen");
}

TEST_F(GalleryFixture, ABackKeyInMidTurnLeavesTheLockSetAndTheTurnUnfinished)
{
    openShown();
    const double tapped = now();
    runner.tap(kNext);
    // At 0.2 s the place is already 2 but the old pair has not shrunk. The back key removes the
    // timers that would have gone on with the turn, so place 2 stays current while pair 1 stays on
    // screen, and the lock is not cleared.
    runUntil(runner, tapped + 0.2);
    runner.key(engine::keycode::Back);
    EXPECT_TRUE(gallery->timers().empty());
    runner.tap(kNo);
    runFor(3);
    EXPECT_TRUE(gallery->touchLock);
    EXPECT_EQ(gallery->placeIndex, 2);
    EXPECT_EQ(shown(), std::vector<int>{1}) << "the old pair is still shown";
    runner.tap(kNext);
    EXPECT_EQ(gallery->placeIndex, 2) << "the arrows no longer react";
}

TEST_F(GalleryFixture, MoreAppsOpensThePersonalDeveloperPage)
{
    openShown();
    runner.tap({950, 600});
    const auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["urls"], "text"), std::vector<std::string>{app::bridge::personalDeveloperPage()});
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button_more.mp3"});
}

TEST_F(GalleryFixture, TappingThePicturesSaysThePlaceAndWhoseIdolItIsButNotUnderThePopup)
{
    openShown();
    // Two places are tried to show that the sound's number follows the current place; at place 1
    // alone a fixed number would pass too.
    for (const int place : {1, 2}) {
        SCOPED_TRACE(place);
        if (place == 2)
            turn(kNext);
        const std::string n = std::to_string(place);
        runner.dump();
        runner.tap(kPhotoAt);
        EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"Tirth_name_Sound_" + n + ".mp3"});
        runner.tap(kMurtiAt);
        EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"Tirth_murti_Sound_" + n + ".mp3"});
    }
    runner.tap(kNext);
    // Clears away the arrow's own click, so the empty record after the next tap shows that the
    // photo is silent during the turn.
    runner.dump();
    runner.tap(kPhotoAt);
    EXPECT_TRUE(runner.dump()["sounds"].empty()) << "nothing while the pair turns";
    runFor(1.2 + kFrame);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    // Drops whatever was recorded while the popup opened, so the last check is about the tap on
    // the photo alone.
    runner.dump();
    runner.tap(kPhotoAt);
    EXPECT_TRUE(runner.dump()["sounds"].empty());
}
