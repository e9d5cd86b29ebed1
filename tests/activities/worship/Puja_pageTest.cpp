// The puja's tests. Sections, in order: the places of the dots and the fixture; the guided puja
// (build, first effect, the dots in order, the hint, the flower, the popup, more apps); the
// demonstration (the play button's run, what it ignores, the back key, behind the popup).
#include "support/ScreenFixture.h"
#include "activities/worship/Puja_page.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"
#include "engine/input/Touch.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace testsupport;
using app::Puja_page;
using engine::Vec2;

namespace {

// Times are checked about a frame before or after the expected moment, because the simulated clock
// moves in steps and an effect due at 0.5 s may not show until the following frame.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kDots = 13;
constexpr int kGuided = 2;
// The build test also opens the screen with mode 0 and expects the same as for 1, so the guided
// puja depends on the value 2.
constexpr int kDemonstration = 1;

// The places to mark: the dot's centre D and the hand's centre H while it points at the dot.
struct Place {
    Vec2 dot, hand;
};
// Entry 0 is left empty so that an index is the dot's own number, from 1 to 13. The entries follow
// the marking order, not the layout on screen: dot 9 is at y 610 and dot 10 at y 550.
constexpr Place kPlaces[kDots + 1] = {
    {},
    {{667, 172}, {761, 208}}, {{351, 170}, {444, 207}}, {{308, 140}, {400, 177}}, {{750, 135}, {840, 171}},
    {{452, 206}, {547, 242}}, {{601, 215}, {694, 250}}, {{398, 377}, {494, 416}}, {{641, 390}, {737, 428}},
    {{520, 610}, {614, 648}}, {{517, 550}, {609, 586}}, {{520, 415}, {612, 468}}, {{520, 313}, {614, 351}},
    {{520, 227}, {613, 262}},
};
// One spot serves both modes: the build puts the hint button here in the guided puja and the play
// button in the other modes.
constexpr Vec2 kActionButton{860, 580};
constexpr Vec2 kPlate{184, 110};   // the offering flower's place on the plate
constexpr Vec2 kFeet{517, 212};    // where it is offered
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kBack{50, 580};
// Inside the hint button but below the exit popup's yes, which covers the button's upper part.
constexpr Vec2 kHintClearOfYes{830, 615};

// Holds the screen under test and its build time. Every test calls open() itself, because the mode
// has to be chosen before the screen is built; until then puja is null and the helpers that read
// it must not be called.
struct PujaFixture : testsupport::ScreenFixture {
    Puja_page* puja = nullptr;
    double t0 = 0;

    /// A new puja screen in the given mode; t0 is its build.
    void open(int mode)
    {
        // The mode must be set before openScreen, since the build chooses its button, hand effect
        // and flower target from it. The dump empties the runner's record, so the next dump tells
        // only what the new screen did. ASSERT_NE leaves this function on failure, not the calling
        // test.
        puja_int = mode;
        runner.dump();
        t0 = now();
        puja = openScreen<Puja_page>(runner);
        ASSERT_NE(puja, nullptr);
    }
    // Runs to a moment counted from the build rather than from the last check, so the small
    // overruns of several waits do not add up.
    void at(double t) { runUntil(runner, t0 + t); }
    engine::Sprite* dot(int j) const { return puja->dots[j]; }
    engine::Sprite* flower() const { return puja->flowers[Puja_page::kOfferingFlower]; }
    // Goes by the picture, not the tag: a tap in the guided puja changes both, but the
    // demonstration changes the picture and leaves the tag as it was.
    bool marked(int j) const { return dot(j)->textureName() == "Kesar_dot.png"; }
    int markedCount() const
    {
        int n = 0;
        for (int j = 1; j <= kDots; ++j)
            n += marked(j) ? 1 : 0;
        return n;
    }
    /// Taps dot j and waits out the lock that a mark sets.
    void mark(int j)
    {
        runner.tap(kPlaces[j].dot);
        runFor(0.5 + kFrame);
    }
    // Needs a guided screen with no dot marked yet. The step starts at 1 and grows by one per dot,
    // so 13 marks leave it at 14, the step at which the flower can be picked.
    void markAll()
    {
        for (int j = 1; j <= kDots; ++j)
            mark(j);
        ASSERT_EQ(puja->hintStep, 14);
    }
    /// The hint button, then until hint_Action has run.
    void hint()
    {
        runner.tap(kActionButton);
        runFor(0.3 + kFrame);
    }
    // Finds the popup by its type among the screen's children and gives null while none is there.
    // It returns the first match, so it cannot show that a second popup was added; the back key
    // test counts them itself.
    const app::ExitPopoupView* popup() const
    {
        for (engine::Node* n : puja->children())
            if (auto* p = dynamic_cast<app::ExitPopoupView*>(n))
                return p;
        return nullptr;
    }
};

// The small tolerance absorbs the float rounding left by a finished movement. The text names the
// moment in the failure message, since the same helper is used at many points of a run.
void expectAt(const engine::Node* n, Vec2 p, const char* what)
{
    EXPECT_NEAR(n->position().x, p.x, 1e-3) << what;
    EXPECT_NEAR(n->position().y, p.y, 1e-3) << what;
}

} // namespace

TEST_F(PujaFixture, BuildLaysOutTheIdolPlateDotsAndHandInBuildOrderInBothModes)
{
    for (const int mode : {kGuided, kDemonstration, 0}) {
        SCOPED_TRACE("puja_int " + std::to_string(mode));
        // Set to true first, so that finding it false below proves that this build cleared it and
        // not that it was false already.
        runner.setBoolSetting(app::keys::rectads, true);
        open(mode);
        const bool guided = mode == kGuided;
        const auto state = runner.dump();
        EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
        EXPECT_EQ(countWhere(state["host"], "method", "showInterstitial"), guided ? 1 : 0);
        EXPECT_EQ(puja->guided, guided);
        EXPECT_EQ(puja->hintStep, 1);
        EXPECT_EQ(puja->markCount, 0);
        EXPECT_EQ(puja->dragState, 0);
        EXPECT_FALSE(puja->touchLock);
        ASSERT_NE(puja->backOverlay, nullptr);
        EXPECT_EQ(puja->backOverlay->localZOrder(), 10000);

        // What the build must give for one sprite. The z value also decides whether the sprite
        // takes part in the drawing order check: those at 1 do, while the hand at 100 and the
        // flower target at -1 do not.
        struct Expected {
            engine::Sprite* sprite;
            std::string texture;
            Vec2 at;
            float scale;
            int z;
        };
        std::vector<Expected> order = {
            {puja->backgroundSprite, "Navkar_bg_ipad.png", {512, 384}, 1, 1},
            {puja->moreAppsButton, "more-apps.png", {968, 580}, 1, 1},
            {puja->idolSprite, "Prabhelo_swami.png", {525, 337}, 1, 1},
            {puja->plateSprite, "puja_Plate.png", {129, 70}, 1, 1},
            {puja->flowers[1], "Flower_1.png", {95, 38}, 1, 1},
            {puja->flowers[2], "Flower_2.png", {169, 55}, 1, 1},
            {puja->flowers[3], "Flower_3.png", kPlate, 1, 1},
        };
        for (int j = 1; j <= kDots; ++j)
            order.push_back({dot(j), "black_Dot.png", kPlaces[j].dot, 1, 1});
        order.push_back({puja->handSprite, "Hand_puja.png", kPlaces[1].hand, 1, 100});
        order.push_back({puja->actionButton, guided ? "hint.png" : "play.png", kActionButton, 0.9f, 1});
        // The target is a real sprite at the feet, but at z -1 it lies behind the background at z
        // 1. The other modes have no target, so the pointer must stay null there.
        if (guided)
            order.push_back({puja->flowerTarget, "Flower_3.png", kFeet, 0.9f, -1});
        else
            EXPECT_EQ(puja->flowerTarget, nullptr);
        // Sprites with the same z are drawn in the order they were added, so this list of those at
        // z 1 is also the order expected among the screen's children.
        std::vector<engine::Node*> expectedDrawn;
        for (const Expected& e : order) {
            ASSERT_NE(e.sprite, nullptr) << e.texture;
            SCOPED_TRACE(e.sprite->name());
            EXPECT_EQ(e.sprite->parent(), puja);
            EXPECT_EQ(e.sprite->textureName(), e.texture);
            expectAt(e.sprite, e.at, "place");
            EXPECT_FLOAT_EQ(e.sprite->scaleX(), e.scale);
            EXPECT_FLOAT_EQ(e.sprite->scaleY(), e.scale);
            EXPECT_EQ(e.sprite->localZOrder(), e.z);
            if (e.z == 1)
                expectedDrawn.push_back(e.sprite);
        }
        // In the guided puja the tag is the dot's number until the dot is marked, which is when it
        // changes to kMarkedTag.
        for (int j = 1; j <= kDots; ++j)
            EXPECT_EQ(dot(j)->tag(), j);
        EXPECT_FALSE(puja->handSprite->isVisible());
        // Keeps just the expected sprites, in the order the screen holds them. Other children,
        // such as the back overlay, would otherwise break the comparison.
        std::vector<engine::Node*> drawn;
        for (engine::Node* n : puja->children())
            if (std::find(expectedDrawn.begin(), expectedDrawn.end(), n) != expectedDrawn.end())
                drawn.push_back(n);
        EXPECT_EQ(drawn, expectedDrawn) << "drawn in build order";
        if (guided) {
            // Before the background, so it is never seen.
            EXPECT_LT(std::find(puja->children().begin(), puja->children().end(), puja->flowerTarget),
                      std::find(puja->children().begin(), puja->children().end(), puja->backgroundSprite));
        }
    }
}

TEST_F(PujaFixture, FirstEffectBlinksTheHandOverDotOneOrPulsesPlayForEver)
{
    open(kGuided);
    // The first effect starts 1.0 s after the build, so one frame earlier the hand must still be
    // without an action.
    at(1.0 - kFrame);
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u);
    at(1.0 + 2 * kFrame);
    ASSERT_EQ(puja->handSprite->numberOfRunningActions(), 1u);
    EXPECT_EQ(puja->handSprite->actions()[0]->describe(), "RepeatForever(Blink(1,1))");
    // Hidden in the first half of each second, shown in the second.
    for (const double t : {1.25, 1.75, 2.25, 2.75, 5.25, 5.75}) {
        at(t);
        // Takes the fraction of the second, as the blink began at a whole second: 2.25 gives 0.25
        // and a hidden hand, 2.75 gives 0.75 and a visible one.
        const bool secondHalf = t - static_cast<int>(t) > 0.5;
        EXPECT_EQ(puja->handSprite->isVisible(), secondHalf) << t;
        expectAt(puja->handSprite, kPlaces[1].hand, "over dot 1");
    }

    open(kDemonstration);
    at(1.0 + 2 * kFrame);
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u);
    ASSERT_EQ(puja->actionButton->numberOfRunningActions(), 1u);
    // One pulse shrinks to 0.8 in 0.2 s and grows back to 0.9 in another 0.2 s. From the start at
    // 1.0 s, the check at 9.2 s falls 8.2 s later, which is 20 and a half pulses, so the button
    // must be small again.
    at(1.2);
    EXPECT_NEAR(puja->actionButton->scaleX(), 0.8f, 1e-3);
    at(1.4);
    EXPECT_NEAR(puja->actionButton->scaleX(), 0.9f, 1e-3);
    at(9.2);
    EXPECT_NEAR(puja->actionButton->scaleX(), 0.8f, 1e-3) << "still pulsing";
}

TEST_F(PujaFixture, DotsTurnSaffronOnlyInTheirOrderAndEachMarkLocksForHalfASecond)
{
    open(kGuided);
    at(1.5);
    runner.dump();
    // Dot 2 is wrong while the step is 1. The tap gives the try again sound but sets no lock and
    // leaves the tag, so the right dot can be tapped straight away.
    runner.tap(kPlaces[2].dot);
    EXPECT_EQ(markedCount(), 0) << "dot 2 first marks nothing";
    EXPECT_FALSE(puja->touchLock);
    EXPECT_EQ(dot(2)->tag(), 2);
    EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"try_again.mp3"});

    const double tapped = now();
    runner.tap(kPlaces[1].dot);
    EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"puja_dot.mp3"});
    EXPECT_TRUE(marked(1));
    // The new tag sets a marked dot apart from one tapped too early: further down, a second tap on
    // dot 1 is silent, whereas the early tap on dot 2 gave a sound.
    EXPECT_EQ(dot(1)->tag(), Puja_page::kMarkedTag);
    EXPECT_EQ(puja->hintStep, 2);
    EXPECT_TRUE(puja->touchLock);
    EXPECT_FALSE(puja->handSprite->isVisible()) << "the hand goes away";
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u);
    // Taps and layout rely on the sprite's box, so changing the picture must not change its width.
    EXPECT_FLOAT_EQ(dot(1)->boundingBox().size.width, 64) << "the saffron dot keeps the black one's box";

    // A second correct tap within 0.5 s is ignored; after it, it marks.
    runUntil(runner, tapped + 0.5 - 2 * kFrame);
    runner.tap(kPlaces[2].dot);
    EXPECT_FALSE(marked(2));
    EXPECT_EQ(puja->hintStep, 2);
    runUntil(runner, tapped + 0.5 + kFrame);
    EXPECT_FALSE(puja->touchLock);
    runner.dump();
    runner.tap(kPlaces[1].dot);
    EXPECT_FALSE(puja->touchLock) << "a marked dot does nothing";
    EXPECT_TRUE(runner.dump()["sounds"].empty()) << "not even a sound";
    runner.tap(kPlaces[2].dot);
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(puja->hintStep, 3);
    runFor(0.5 + kFrame);

    // The rest in order, each with its soft sound.
    runner.dump();
    for (int j = 3; j <= kDots; ++j)
        mark(j);
    EXPECT_EQ(markedCount(), kDots);
    EXPECT_EQ(puja->hintStep, 14);
    EXPECT_EQ(puja->markCount, 0) << "the demonstration's count";
    EXPECT_EQ(countWhere(runner.dump()["sounds"], "file", "puja_dot.mp3"), kDots - 2);
}

TEST_F(PujaFixture, HintBlinksTheHandOverTheNextDotAndSlidesItToTheFeetAtTheEnd)
{
    open(kGuided);
    at(1.5);
    // Presses the hint twice at every step before marking the dot. The press shrinks the button by
    // 0.2 s, hint_Action runs at 0.3 s, and at 0.5 s the button is back at 0.9 and the lock is
    // off.
    for (int step = 1; step <= kDots; ++step) {
        SCOPED_TRACE("hintStep " + std::to_string(step));
        ASSERT_EQ(puja->hintStep, step);
        const double pressed = now();
        runner.tap(kActionButton);
        EXPECT_TRUE(puja->touchLock);
        EXPECT_TRUE(puja->isScheduled("hint_Action"));
        runUntil(runner, pressed + 0.2);
        EXPECT_NEAR(puja->actionButton->scaleX(), 0.8f, 1e-3);
        runUntil(runner, pressed + 0.3 + kFrame);
        expectAt(puja->handSprite, kPlaces[step].hand, "H of the next dot");
        const std::size_t blinks = step == 1 ? 2u : 1u;  // the first effect's blink still runs at dot 1
        EXPECT_EQ(puja->handSprite->numberOfRunningActions(), blinks);
        runUntil(runner, pressed + 0.5 + kFrame);
        EXPECT_FALSE(puja->touchLock);
        EXPECT_NEAR(puja->actionButton->scaleX(), 0.9f, 1e-3);
        // A second hint before the tap adds a second blink.
        hint();
        EXPECT_EQ(puja->handSprite->numberOfRunningActions(), blinks + 1);
        // hint() returned about 0.3 s after its press, so this wait goes well past the end of the
        // lock; otherwise the tap in mark() would be ignored. The mark then clears the blinks,
        // which is why later steps start again from one.
        runFor(0.5);
        mark(step);
    }

    // Longer than a blink's one second, so a blink left over from the last hint would have shown
    // the hand by now.
    runFor(1.0);
    EXPECT_FALSE(puja->handSprite->isVisible());
    const double pressed = now();
    runner.tap(kActionButton);
    runUntil(runner, pressed + 0.3 + kFrame);
    EXPECT_TRUE(puja->handSprite->isVisible());
    ASSERT_EQ(puja->handSprite->numberOfRunningActions(), 1u);
    const double start = now() - kFrame;  // hint_Action ran on the previous frame
    // The glide takes 1 s from (214, 151) to (556, 261). At 0.25 s that gives x = 214 + 342 * 0.25
    // = 299.5 and y = 178.5. The tolerances are about one frame of travel: 342 / 60 = 5.7 across
    // and 110 / 60 = 1.8 up.
    for (const double t : {0.25, 0.5, 0.75}) {
        runUntil(runner, start + t);
        const Vec2 p = puja->handSprite->position();
        const float k = static_cast<float>(t);
        EXPECT_NEAR(p.x, 214 + (556 - 214) * k, 6) << t;
        EXPECT_NEAR(p.y, 151 + (261 - 151) * k, 2) << t;
    }
    // Two frames after the end the hand must be near x 214 again. A glide that ran once would have
    // left it at 556.
    runUntil(runner, start + 1.0 + 2 * kFrame);
    EXPECT_LT(puja->handSprite->position().x, 300) << "jumped back to the plate and again";
}

TEST_F(PujaFixture, TheOfferingFlowerIsRefusedBeforeTheLastDotThenReturnsOrIsOffered)
{
    open(kGuided);
    at(1.5);
    // Stops at dot 12, so the drag below is tried with just the last dot missing.
    for (int j = 1; j <= kDots - 1; ++j)
        mark(j);
    runner.drag(kPlate, kFeet);
    EXPECT_EQ(puja->dragState, 0);
    expectAt(flower(), kPlate, "not picked before dot 13");
    mark(kDots);

    // One release of the flower: where the finger lets go, where the flower must come to rest and
    // whether that counts as an offering.
    struct Drop {
        const char* what;
        Vec2 to;
        Vec2 settles;
        bool offered;
    };
    // The second and third rows close in on the edge of the drop area: 61 to the side misses it
    // and 55 still touches it. The order matters, as each drag starts where the one before left
    // the flower, so the last row picks it up from the feet and offers it again.
    const Drop drops[] = {
        {"far from the feet", {800, 300}, kPlate, false},
        {"just clear of the drop area", {517 + 61, 212}, kPlate, false},
        {"overlapping the drop area", {517 + 55, 212 + 20}, kFeet, true},
        {"on the feet", kFeet, kFeet, true},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.what);
        const Vec2 from = flower()->position();
        runner.down(from);
        EXPECT_EQ(puja->dragState, Puja_page::kDragging);
        EXPECT_FALSE(puja->touchLock) << "a pick does not lock";
        runner.move({(from.x + d.to.x) / 2, (from.y + d.to.y) / 2});
        runner.move(d.to);
        expectAt(flower(), d.to, "follows the finger");
        runner.dump();
        runner.up(d.to);
        EXPECT_EQ(puja->dragState, 0);
        // The first offering completes the puja with a cheer; one offered again is no news.
        EXPECT_EQ(countWhere(runner.dump()["sounds"], "file", "cheer.mp3"), &d == &drops[2] ? 1 : 0);
        const double released = now();
        runUntil(runner, released + 0.25);
        // Halfway through the glide of 0.5 s the flower must not have arrived. The row dropped
        // right on the feet has no way to go and is left out.
        if (std::abs(d.to.x - d.settles.x) > 10) {
            EXPECT_GT(std::abs(flower()->position().x - d.settles.x), 1.0f) << "still on its way";
        }
        runUntil(runner, released + 0.5 + kFrame);
        expectAt(flower(), d.settles, "settled");
        // An offering dims the hint button, and it stays dimmed when the flower is offered a
        // second time.
        EXPECT_EQ(puja->actionButton->opacity(), d.offered ? app::kDimmed : app::kLit);
    }

    // The hints have ended: the dimmed button does nothing.
    runner.tap(kActionButton);
    EXPECT_FALSE(puja->touchLock);
    EXPECT_FALSE(puja->isScheduled("hint_Action"));
}

TEST_F(PujaFixture, PickingTheFlowerHidesTheHintHandAndStopsTheGlideBack)
{
    open(kGuided);
    at(1.5);
    markAll();
    // With all dots marked this hint starts the endless slide from plate to feet, so the hand is
    // moving when the flower is picked.
    hint();
    ASSERT_TRUE(puja->handSprite->isVisible());
    runFor(0.2); // the hint's lock has passed
    runner.drag(kPlate, {800, 300});
    EXPECT_FALSE(puja->handSprite->isVisible());
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u);

    // Caught again half way back, the flower stays in the finger.
    runFor(0.25);
    const Vec2 caught = flower()->position();
    runner.down(caught);
    runner.move({300, 400});
    // Ten frames are about 0.17 s, less than the 0.25 s the glide had left. A glide still running
    // would pull the flower away from the finger here.
    runner.frames(10);
    expectAt(flower(), {300, 400}, "in the finger");
    runner.up({300, 400});
}

TEST_F(PujaFixture, WithThePopupShownTouchesDoNothingAndTheBackKeyKeepsALockItCutShort)
{
    open(kGuided);
    at(1.5);
    const double tapped = now();
    runner.tap(kPlaces[1].dot);
    runUntil(runner, tapped + 0.2);
    // Comes 0.2 s into the lock of 0.5 s. The back key removes the screen's timers, including the
    // one that would have cleared the lock.
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->localZOrder(), 100);
    EXPECT_TRUE(puja->timers().empty()) << "Touch_point_true went with the timers";
    EXPECT_GE(runner.dump()["stopAllEffects"].get<int>(), 1);
    runner.key(engine::keycode::Back);
    int popups = 0;
    for (engine::Node* n : puja->children())
        popups += dynamic_cast<app::ExitPopoupView*>(n) ? 1 : 0;
    EXPECT_EQ(popups, 1);

    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);
    // Four times the length of the lock, so a lock still set afterwards will not end by itself.
    runFor(2.0);
    EXPECT_TRUE(puja->touchLock) << "the lock stays";
    runner.tap(kPlaces[2].dot);
    runner.tap(kActionButton);
    EXPECT_FALSE(marked(2));
    EXPECT_FALSE(puja->isScheduled("hint_Action"));

    // A fresh screen: with the popup open the dots, the hint and the flower are all ignored.
    open(kGuided);
    at(1.5);
    runner.tap(kBack);
    ASSERT_TRUE(isExitShow);
    // Dot 1 is the right one at this step and no lock is set, so the popup alone must keep the tap
    // from marking it.
    runner.tap(kPlaces[1].dot);
    runner.tap(kHintClearOfYes);
    runner.down(kPlate);
    // Makes sure that none of these touches hit the popup's yes and left the screen. The checks
    // below read puja, which must still be the live screen.
    ASSERT_EQ(liveScreen<Puja_page>(), puja);
    EXPECT_FALSE(marked(1));
    EXPECT_FALSE(puja->touchLock);
    EXPECT_EQ(puja->dragState, 0);
    runner.up(kPlate);
}

TEST_F(PujaFixture, MoreAppsOpensThePersonalDeveloperPage)
{
    open(kGuided);
    at(1.5);
    runner.tap({950, 600});
    const auto state = runner.dump();
    ASSERT_EQ(fieldOf(state["urls"], "text"), std::vector<std::string>{app::bridge::personalDeveloperPage()});
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button_more.mp3"});
    EXPECT_EQ(puja->moreAppsButton->numberOfRunningActions(), 1u);
}

// --- the demonstration ------------------------------------------------------------------------

TEST_F(PujaFixture, PlayRunsTheHandFromPlateToEveryDotInOrderAndOffersTheFlowerAtTheEnd)
{
    open(kDemonstration);
    at(1.5);
    const double tap = now();
    runner.tap(kActionButton);
    EXPECT_TRUE(puja->touchLock);
    EXPECT_EQ(puja->actionButton->numberOfRunningActions(), 1u) << "the endless pulse is replaced by one press";
    // Counts from the tap, so the moments below can be read as one timeline over the whole run.
    auto when = [&](double t) { runUntil(runner, tap + t); };

    when(0.5 - kFrame);
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u);
    when(0.5 + kFrame);
    ASSERT_EQ(puja->handSprite->numberOfRunningActions(), 1u);
    EXPECT_EQ(puja->actionButton->numberOfRunningActions(), 0u);
    EXPECT_NEAR(puja->actionButton->scaleX(), 0.9f, 1e-3);
    when(2.5 - kFrame);
    EXPECT_FALSE(puja->handSprite->isVisible());
    expectAt(puja->handSprite, kPlaces[1].hand, "where the build put it");
    when(2.5 + kFrame);
    EXPECT_TRUE(puja->handSprite->isVisible()) << "shown 2.5 s after the tap, and on its way to the plate";

    // Each dot takes 4 s, counted from 2.5 s after the tap: 1 s to the plate, 0.5 s to tilt and
    // 0.5 s back, 1 s to the dot, then 0.5 s to tilt and mark. For dot 3 the cycle starts at 10.5
    // s, the hand is at the plate at 11.5 s and the mark comes at 14.0 s.
    for (int j = 1; j <= kDots; ++j) {
        SCOPED_TRACE("dot " + std::to_string(j));
        const double cycle = 2.5 + 4.0 * (j - 1);
        when(cycle + 1.0 + kFrame);
        expectAt(puja->handSprite, {208, 137}, "dipping at the plate");
        when(cycle + 1.5);
        // The tilt of 3 degrees in 0.5 s is 0.1 degree a frame, so 0.15 allows for being a frame
        // off.
        EXPECT_NEAR(puja->handSprite->rotation(), -3, 0.15);
        when(cycle + 2.0 + kFrame);
        EXPECT_NEAR(puja->handSprite->rotation(), 0, 0.15);
        when(cycle + 3.0 + kFrame);
        expectAt(puja->handSprite, kPlaces[j].hand, "pointing at the dot");
        // Marked 6.0 s after the tap, then every 4.0 s.
        when(cycle + 3.5 - kFrame);
        EXPECT_EQ(markedCount(), j - 1);
        when(cycle + 3.5 + kFrame);
        EXPECT_EQ(markedCount(), j);
        EXPECT_TRUE(marked(j));
        EXPECT_EQ(puja->markCount, j);
        EXPECT_EQ(dot(j)->tag(), j) << "the demonstration leaves the tags";
        EXPECT_NEAR(puja->handSprite->rotation(), -3, 0.15);
    }

    // Thirteen cycles of 4 s after the first 2.5 s end at 54.5 s. The last step hides the hand,
    // raises the count from 13 to 14 and brings the flower forward for its glide.
    when(54.5 - kFrame);
    EXPECT_TRUE(puja->handSprite->isVisible());
    EXPECT_EQ(flower()->localZOrder(), 1);
    when(54.5 + kFrame);
    EXPECT_FALSE(puja->handSprite->isVisible());
    EXPECT_EQ(puja->markCount, 14);
    EXPECT_EQ(flower()->localZOrder(), 99) << "in front of the dots and the idol";
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u) << "the sequence has ended";
    // A 1.5 s glide: 55.5 s after the demonstration began, half a second after the tap.
    when(56.0 - 2 * kFrame);
    EXPECT_GT(std::abs(flower()->position().x - 520), 0.5f);
    when(56.0 + kFrame);
    expectAt(flower(), {520, 215}, "at the feet");
    when(70);
    EXPECT_EQ(puja->markCount, 14) << "once a visit";
    EXPECT_FALSE(puja->handSprite->isVisible());
}

TEST_F(PujaFixture, InTheDemonstrationDotsFlowerAndASecondPlayDoNothing)
{
    open(kDemonstration);
    at(1.5);
    // Dot 1 would be the right one in the guided puja, so it is the mode that makes this tap do
    // nothing.
    runner.tap(kPlaces[1].dot);
    runner.drag(kPlate, kFeet);
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(puja->dragState, 0);
    expectAt(flower(), kPlate, "the flower stays");

    runner.tap(kActionButton);
    // By now the first press is over and its start, due 0.5 s after the tap, has run. Anything
    // scheduled or running on the button after the second tap could come just from that tap.
    runFor(1.0);
    runner.tap(kActionButton);
    EXPECT_FALSE(puja->isScheduled("puja_Start"));
    EXPECT_EQ(puja->actionButton->numberOfRunningActions(), 0u) << "no second press";
    runFor(3.0);
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 1u) << "one sequence";
}

TEST_F(PujaFixture, ABackKeyWithinHalfASecondOfPlayPreventsTheDemonstrationForTheVisit)
{
    open(kDemonstration);
    at(1.5);
    runner.tap(kActionButton);
    // Less than the 0.5 s between the tap and the start of the run, so the back key removes the
    // timer before the hand has been given its sequence.
    runFor(0.3);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);
    runFor(1.0);
    runner.tap(kActionButton);
    // Longer than a whole demonstration, which takes 56 s from tap to offered flower, so a late or
    // slow start would be noticed too.
    runFor(60);
    EXPECT_EQ(puja->handSprite->numberOfRunningActions(), 0u);
    EXPECT_FALSE(puja->handSprite->isVisible());
    EXPECT_EQ(puja->markCount, 0);
    EXPECT_TRUE(puja->touchLock) << "play stays locked";
}

TEST_F(PujaFixture, TheDemonstrationGoesOnBehindThePopupAndIsFoundWhereItGotTo)
{
    open(kDemonstration);
    at(1.5);
    const double tap = now();
    runner.tap(kActionButton);
    // Unlike the back key before the start, this one comes when the run is already an action on
    // the hand, and removing timers does not stop it. Marks fall at 6 and 10 s, so two are done
    // here; by 30.5 s those at 14, 18, 22, 26 and 30 s make it seven.
    runUntil(runner, tap + 10.5);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    EXPECT_EQ(puja->markCount, 2);
    runUntil(runner, tap + 30.5);
    EXPECT_EQ(puja->markCount, 7) << "marking behind the popup";
    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);
    EXPECT_EQ(markedCount(), 7);
    runUntil(runner, tap + 56);
    EXPECT_EQ(markedCount(), kDots);
    expectAt(flower(), {520, 215}, "offered");
}
