// The exit popup and the back-button overlay, on a small activity of the tests' own whose buttons lie
// exactly under the popup's yes and no, so that any touch leaking through to the activity shows.
#include "support/ScreenFixture.h"
#include "shell/ExitPopoupView.h"
#include "shell/Setting_class.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Sub_level_Screen.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/Screen.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "shell/HostBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testsupport;
using app::ExitPopoupView;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The popup's buttons form a column at x 906, 150 apart. Points such as (906, 470), between yes
// and no, serve as misses.
constexpr Vec2 kYes{906, 544};
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kPopupMore{906, 244};
constexpr Vec2 kBack{50, 580};
constexpr Vec2 kOverlayMore{968, 580};
constexpr Vec2 kAside{300, 300};

// What the activity's buttons heard, "phase:button"; outlives the screen, which yes replaces.
std::vector<std::string>& presses()
{
    // A function-local static lasts until the process ends, so it can still be read after the
    // screen that wrote to it is gone. It also survives from one test to the next, which is why
    // SetUp() clears it.
    static std::vector<std::string> p;
    return p;
}

// An activity like the real ones: overlay, view scaler, background, own buttons, a timer and an update.
class PopupHost : public app::ActivityScreen {
public:
    static PopupHost* create() { return app::createScreen<PopupHost>(); }
    static engine::Scene* createScene() { return app::createSceneWith<PopupHost>(); }
    const char* className() const override { return "PopupHost"; }

    bool init() override
    {
        if (!Layer::init())
            return false;
        computeDesignFactors();
        addBackOverlay();
        addViewScaler();
        // Starts the setting at false, so that the true seen after the popup opens must come from
        // the popup.
        writeRectads(false);
        addBackground(asset::NavkarBackground());
        underYes = addSprite(asset::SoundButton(), "underYes", kYes, sx, sy, 1);
        underNo = addSprite(asset::SoundButton(), "underNo", kNo, sx, sy, 1);
        aside = addSprite(asset::SoundButton(), "aside", kAside, sx, sy, 1);
        scheduleUpdate();
        // The named timer and the update above give the back key something to stop; their counters
        // show later whether either has started again.
        schedule([this](float) { ++ticks; }, 0.1f, "tick");
        registerListeners();
        return true;
    }
    void update(float) override { ++updates; }

    engine::Sprite* underYes = nullptr;
    engine::Sprite* underNo = nullptr;
    engine::Sprite* aside = nullptr;
    int updates = 0;
    int ticks = 0;

protected:
    void touchBegan(Vec2 p, const engine::Touch&, engine::TouchEvent&) override
    {
        // The popup lowers this flag when yes or no is pressed. If the same touch then travelled
        // on to the screen, this check would let it through and it would be recorded, which is how
        // the tests notice a leak.
        if (!isExitShow)
            record("began", p);
    }
    // Buttons that fire on lift too, so a drag that ends over them would show.
    void touchEnded(Vec2 p, const engine::Touch&, engine::TouchEvent&) override
    {
        if (!isExitShow)
            record("ended", p);
    }

private:
    void record(const char* phase, Vec2 p)
    {
        // The name given to addSprite() becomes the second half of the record, as in
        // "began:underNo".
        for (engine::Sprite* b : {underYes, underNo, aside})
            if (inside(b, p))
                presses().push_back(std::string(phase) + ":" + b->name());
    }
};

std::vector<ExitPopoupView*> popupsIn(const engine::Node* parent)
{
    // Looks at direct children alone, so a popup on the screen and one on the overlay, itself a
    // child of the screen, are counted apart.
    std::vector<ExitPopoupView*> out;
    for (engine::Node* n : parent->children())
        if (auto* p = dynamic_cast<ExitPopoupView*>(n))
            out.push_back(p);
    return out;
}

struct PopupFixture : testsupport::ScreenFixture {
    PopupHost* screen = nullptr;

    void SetUp() override
    {
        // Has to come before the new screen opens, as records from an earlier test would look like
        // leaked touches.
        presses().clear();
        screen = openScreen<PopupHost>(runner);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->backOverlay, nullptr);
        // Lets the new screen settle, then drops the records of its build, so each test sees its
        // own events alone.
        runner.frames(2);
        runner.dump();
    }
    bool rectads() const { return engine::Settings::instance().getBool(app::keys::rectads); }
    /// The value in the settings file, as the host would read it after the flush.
    bool storedRectads() const
    {
        // Opening the file again at its own path replaces the values in memory with the stored
        // ones. A value that was set but not flushed would be lost here, and the old one returned.
        engine::Settings& settings = engine::Settings::instance();
        settings.open(settings.path());
        return rectads();
    }
    /// The back key on the activity; returns the popup it shows on the screen.
    ExitPopoupView* backKey()
    {
        runner.key(engine::keycode::Back);
        // Searches the screen, not the overlay. The result is null when the key opened nothing, or
        // when the one popup shown hangs on the overlay.
        auto popups = popupsIn(screen);
        return popups.empty() ? nullptr : popups.front();
    }
};

} // namespace

// --- the popup, shown by the back key -------------------------------------------------------------

TEST_F(PopupFixture, BackKeyShowsOnePopupOverTheScreenStopsTimersAndWritesRectads)
{
    ASSERT_FALSE(rectads());
    ExitPopoupView* popup = backKey();
    ASSERT_NE(popup, nullptr);
    // Lower than the overlay's 10000. Both are children of the screen, so the overlay is drawn
    // above a popup shown this way.
    EXPECT_EQ(popup->localZOrder(), 100);
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(rectads());
    EXPECT_TRUE(storedRectads()) << "flushed";
    // Each handler that acts on the key stops the effects once, so the number tells how many
    // acted: one now, two below when the popup listens as well.
    EXPECT_EQ(runner.dump()["stopAllEffects"], 1) << "only the screen handled the key: the overlay leaves it alone";
    EXPECT_TRUE(screen->timers().empty());
    EXPECT_FALSE(screen->isUpdateScheduled());
    EXPECT_TRUE(popupsIn(screen->backOverlay).empty());

    // Again while shown: the popup and the screen both stop the effects; still one popup.
    runner.key(engine::keycode::Back);
    EXPECT_EQ(runner.dump()["stopAllEffects"], 2);
    EXPECT_EQ(popupsIn(screen).size(), 1u);
    EXPECT_TRUE(isExitShow);
    runner.key(42);
    EXPECT_EQ(runner.dump()["stopAllEffects"], 0) << "other keys do nothing";
}

TEST_F(PopupFixture, PopupSwitchesTheDispatcherOnWhenBuilt)
{
    // With the dispatcher off no touch could reach yes or no, so building the popup has to switch
    // it on again.
    engine::EventDispatcher::instance().setEnabled(false);
    ASSERT_NE(ExitPopoupView::showOn(screen, 100), nullptr);
    EXPECT_TRUE(engine::EventDispatcher::instance().isEnabled());
    // A refused second popup is reported as null, so callers of showOn() must be ready for that.
    EXPECT_EQ(ExitPopoupView::showOn(screen, 100), nullptr) << "one is shown already";
    EXPECT_EQ(popupsIn(screen).size(), 1u);
}

TEST_F(PopupFixture, NoClosesThePopupAndTheScreenStaysStopped)
{
    ASSERT_NE(backKey(), nullptr);
    // Read after the back key has stopped the screen; equal counts later mean that closing the
    // popup did not start it again.
    const int updates = screen->updates;
    const int ticks = screen->ticks;
    runner.tap(kNo);
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(rectads());
    EXPECT_FALSE(storedRectads()) << "flushed";
    // Half a second, in which the 0.1 s timer would have ticked several times had it been running.
    runner.frames(30);
    EXPECT_TRUE(popupsIn(screen).empty());
    EXPECT_EQ(screen->updates, updates);
    EXPECT_EQ(screen->ticks, ticks);
    EXPECT_TRUE(screen->timers().empty());
    EXPECT_TRUE(presses().empty()) << "the closing tap reached the screen below";
    // The point really is on a button of the screen: with the popup gone it presses it.
    runner.tap(kNo);
    // A single tap leaves two records, since the activity notes both the press and the lift.
    EXPECT_EQ(presses(), (std::vector<std::string>{"began:underNo", "ended:underNo"}));
    EXPECT_NE(backKey(), nullptr) << "the back key asks again";
}

TEST_F(PopupFixture, YesLeavesWithoutFadeForTheMenuThatWhichLevelNames)
{
    struct Case {
        int whichLevel;
        const char* expected;
    };
    // The 7 stands for a value that is neither 0 nor 1: only 1 leads to the main menu here, and
    // the other values tried lead to the chooser.
    for (const Case c : {Case{0, "Sub_level_Screen"}, Case{1, "Main_Level_Screen"}, Case{7, "Sub_level_Screen"}}) {
        SCOPED_TRACE(c.whichLevel);
        // Yes replaced the screen of the previous case, so each case opens its own and points
        // screen at it again.
        screen = openScreen<PopupHost>(runner);
        ASSERT_NE(backKey(), nullptr);
        presses().clear();
        // Set after the popup is up, which shows that the popup reads it when yes is pressed and
        // not when it is built.
        whichLevel = c.whichLevel;
        runner.tap(kYes);
        EXPECT_FALSE(isExitShow);
        EXPECT_TRUE(presses().empty()) << "the leaving tap pressed the button under yes";
        runner.frames(2);
        const engine::Node* live = host::runningScreen();
        ASSERT_NE(live, nullptr);
        EXPECT_STREQ(live->className(), c.expected);
        EXPECT_FALSE(engine::Director::instance().isInTransition());
    }
}

TEST_F(PopupFixture, DragsStartedOnYesOrNoPressNothingBelowWhereverTheyLift)
{
    struct Case {
        Vec2 from;
        Vec2 to;
    };
    // The press already closes the popup and the lift comes several frames later, with the flag
    // down. In the first case a lift that got through would be recorded as "ended:underYes"; the
    // second lifts over a button that no part of the popup covers.
    for (const Case c : {Case{kNo, kYes}, Case{kNo, kAside}, Case{kYes, kNo}}) {
        SCOPED_TRACE(testing::Message() << "from (" << c.from.x << ", " << c.from.y << ")");
        screen = openScreen<PopupHost>(runner);
        ASSERT_NE(backKey(), nullptr);
        presses().clear();
        runner.drag(c.from, c.to, 6);
        EXPECT_FALSE(isExitShow);
        // The message is evaluated only when the check fails, and then the list has at least one
        // entry, so front() is never called on an empty list.
        EXPECT_TRUE(presses().empty()) << presses().front();
    }
}

TEST_F(PopupFixture, WhileShownTouchesOffTheButtonsDoNothingAnywhere)
{
    ExitPopoupView* popup = backKey();
    ASSERT_NE(popup, nullptr);
    runner.dump();
    // The screen's own button, the overlay's back button, and gaps around the popup's buttons (the
    // overlay's more-apps point lies under yes, so it is left out).
    for (const Vec2 p : {kAside, kBack, Vec2{512, 384}, Vec2{906, 470}, Vec2{906, 620}, Vec2{700, 244}})
        runner.tap(p);
    // One second, longer than the 0.6 s that the popup's more-apps button takes from press to
    // page, so a delayed effect would show too.
    runner.frames(60);
    const auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["urls"].empty());
    EXPECT_TRUE(state["host"].empty());
    EXPECT_TRUE(presses().empty());
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(popupsIn(screen).size(), 1u);
    // A back button that had taken the tap would be pulsing, or at least have left its sound in
    // the records above.
    EXPECT_EQ(screen->backOverlay->backButton->numberOfRunningActions(), 0u);
}

TEST_F(PopupFixture, MoreAppsNotOfferedPressesNothingNotEvenAtItsCentrePoint)
{
    ExitPopoupView* popup = backKey();
    ASSERT_NE(popup, nullptr);
    // While the button is not offered its box has no size at all, so there is no area to hit.
    EXPECT_EQ(popup->moreAppsButton->boundingBox().size.width, 0);
    EXPECT_EQ(popup->moreAppsButton->boundingBox().size.height, 0);
    // The exact centre is the hard case: an empty box still has a corner point, and a test that
    // counts edges as inside would accept a touch there.
    for (const Vec2 p : {Vec2{906.5f, 244}, Vec2{905.5f, 243.5f}, kPopupMore})
        runner.tap(p);
    runner.frames(60);
    EXPECT_TRUE(runner.dump()["urls"].empty());
    // The scale stays at 0.8 although the box is empty, so it tells whether the button was
    // pressed, not whether it is offered. A press would shrink it.
    EXPECT_FLOAT_EQ(popup->moreAppsButton->scaleX(), 0.8f) << "a hidden button is not pressed";
    EXPECT_TRUE(isExitShow);
}

TEST_F(PopupFixture, MoreAppsOfferedShrinksWithBackOutThenOpensTheCompanyPage)
{
    // The setting must be in place before backKey() builds the popup, or the button would be
    // hidden as in the test above.
    runner.setBoolSetting(app::keys::isMoreShow, true);
    ExitPopoupView* popup = backKey();
    ASSERT_NE(popup, nullptr);
    engine::Sprite* more = popup->moreAppsButton;
    ASSERT_GT(more->boundingBox().size.width, 0);
    runner.dump();
    const double t0 = now();
    // Off its centre, still inside.
    runner.tap({950, 270});
    runUntil(runner, t0 + 0.2);
    EXPECT_NEAR(more->scaleX(), 0.6f, 1e-3);
    EXPECT_NEAR(more->scaleY(), 0.6f, 1e-3);
    float highest = 0;
    // The small allowance keeps a rounding error in the clock from adding one more frame at the
    // end.
    while (now() < t0 + 0.6 - 1e-6) {
        runner.frames(1);
        highest = std::max(highest, more->scaleX());
    }
    // The button goes from 0.6 back to 0.7 between 0.2 s and 0.6 s. The final value alone could
    // not tell a back-out from a plain ease, so the highest value on the way is checked.
    EXPECT_GT(highest, 0.7f) << "the back-out overshoots before it settles";
    EXPECT_NEAR(more->scaleX(), 0.7f, 1e-3);
    runner.frames(2);
    const auto state = runner.dump();
    ASSERT_EQ(state["urls"].size(), 1u);
    EXPECT_EQ(state["urls"][0]["text"], app::bridge::companyDeveloperPage());
    // The page opens when the animation ends, not on the press; two frames of slack cover the
    // stepping of the clock.
    EXPECT_NEAR(state["urls"][0]["t"].get<double>() - t0, 0.6, 2 * kFrame);
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(popupsIn(screen).size(), 1u);
    EXPECT_TRUE(rectads());
    EXPECT_TRUE(presses().empty());
}

// --- the back-button overlay ---------------------------------------------------------------------

TEST_F(PopupFixture, OverlayIsTransparentWithItsBackButtonAndAnInvisibleMoreApps)
{
    app::Setting_class* overlay = screen->backOverlay;
    EXPECT_EQ(overlay->parent(), screen);
    EXPECT_EQ(overlay->localZOrder(), 10000);
    EXPECT_EQ(overlay->backButton->position(), kBack);
    EXPECT_FLOAT_EQ(overlay->backButton->scaleX(), 0.9f * overlay->sx);
    EXPECT_FLOAT_EQ(overlay->backButton->scaleY(), 0.9f * overlay->sy);
    EXPECT_EQ(overlay->moreAppsButton->position(), kOverlayMore);
    // Hidden by a scale of zero, unlike the popup's more-apps button, which keeps 0.8 and has an
    // empty box.
    EXPECT_EQ(overlay->moreAppsButton->scaleX(), 0);
    EXPECT_EQ(overlay->moreAppsButton->scaleY(), 0);
}

TEST_F(PopupFixture, BackButtonAsksForAnInterstitialPulsesAndOpensOnePopupOnTheOverlay)
{
    app::Setting_class* overlay = screen->backOverlay;
    const double t0 = now();
    runner.tap(kBack);
    auto state = runner.dump();
    ASSERT_EQ(state["host"].size(), 1u);
    EXPECT_EQ(state["host"][0]["method"], "cacheInterstitial");
    ASSERT_EQ(state["sounds"].size(), 1u);
    EXPECT_EQ(state["sounds"][0]["file"], "button_more.mp3");
    EXPECT_TRUE(isExitShow);
    const auto popups = popupsIn(overlay);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->localZOrder(), 100);
    // The overlay's back button hangs the popup on the overlay, whereas the back key hangs it on
    // the screen.
    EXPECT_TRUE(popupsIn(screen).empty());
    EXPECT_TRUE(rectads());

    runUntil(runner, t0 + 0.2);
    EXPECT_NEAR(overlay->backButton->scaleX(), 0.8f * overlay->sm, 1e-3);
    EXPECT_NEAR(overlay->backButton->scaleY(), 0.8f * overlay->sm, 1e-3);
    // The pulse shrinks for 0.2 s and grows back for 0.2 s; the extra frame makes sure that its
    // last step has run.
    runUntil(runner, t0 + 0.4 + kFrame);
    EXPECT_FLOAT_EQ(overlay->backButton->scaleX(), 0.9f * overlay->sm);
    EXPECT_FLOAT_EQ(overlay->backButton->scaleY(), 0.9f * overlay->sm);

    // Shown: the back button is dead, and the back key opens no second popup anywhere.
    runner.tap(kBack);
    // The key goes to the screen, which has no popup among its own children. It must still open
    // none, because one is shown elsewhere.
    runner.key(engine::keycode::Back);
    state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["host"].empty());
    EXPECT_EQ(overlay->backButton->numberOfRunningActions(), 0u);
    EXPECT_EQ(popupsIn(overlay).size(), 1u);
    EXPECT_TRUE(popupsIn(screen).empty());

    // No on the overlay's popup closes it; the screen's button beneath stays unpressed.
    runner.tap(kNo);
    // The flag drops with the tap, but the popup's removal is given a frame before the overlay's
    // children are looked at.
    runner.frames(1);
    EXPECT_FALSE(isExitShow);
    EXPECT_TRUE(popupsIn(overlay).empty());
    EXPECT_TRUE(presses().empty());
}

TEST_F(PopupFixture, TheTapThatOpensThePopupReachesNeitherTheNewPopupNorTheScreen)
{
    // The back button laid over the screen's button and the popup's no: a leak either way would show.
    app::Setting_class* overlay = screen->backOverlay;
    // One point now lies on three buttons: the overlay's back button, the popup's no and the
    // screen's underNo. The tap must act on the first alone.
    overlay->backButton->setPosition(kNo);
    runner.tap(kNo);
    EXPECT_TRUE(isExitShow) << "the popup heard the tap that made it and closed";
    EXPECT_EQ(popupsIn(overlay).size(), 1u);
    EXPECT_TRUE(presses().empty());
    // A second call would mean that the back button had handled the same tap twice.
    EXPECT_EQ(countWhere(runner.dump()["host"], "method", "cacheInterstitial"), 1);
}

TEST_F(PopupFixture, OverlayMoreAppsIsNeverPressedSoItStaysHidden)
{
    app::Setting_class* overlay = screen->backOverlay;
    // The exact centre and two points half a unit away from it, the places where a button of zero
    // size could still be hit by rounding or by counting its edges.
    for (const Vec2 p : {Vec2{968.5f, 580}, Vec2{968, 579.5f}, kOverlayMore})
        runner.tap(p);
    // Two thirds of a second, time for a press animation to change the scale if one had begun.
    runner.frames(40);
    const auto state = runner.dump();
    // The screen's own button at the same place answers, once per press; the overlay's never does.
    EXPECT_LE(state["urls"].size(), 1u);
    EXPECT_FLOAT_EQ(overlay->moreAppsButton->scaleX(), 0.0f);
    EXPECT_EQ(overlay->moreAppsButton->boundingBox().size.width, 0);
    EXPECT_FALSE(isExitShow);
}
