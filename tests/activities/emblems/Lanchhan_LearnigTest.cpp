/*
 * Opens the emblem learning screen in a simulated runner, taps or presses keys, advances time
 * frame by frame, and compares the sprites' scales, opacities and recorded sounds with a fixed
 * timetable. The times are offsets from `built` for the first showing and from the moment of the
 * tap for a page turn. Each dump hands over the sounds gathered since the dump before, so tests
 * call it both to read sounds and to throw old ones away. A pair counts as visible by its scale
 * alone, since hidden pages and pictures stay in the tree at scale 0.
 */
#include "support/ScreenFixture.h"
#include "activities/emblems/Lanchhan_Learnig.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;
using app::Lanchhan_Learnig;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPairs = Lanchhan_Learnig::kPairs;
constexpr Vec2 kNext{980, 316};
constexpr Vec2 kPrev{50, 316};
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kOverlayBack{50, 580};
constexpr Vec2 kMoreApps{968, 580};

// Where the Tirthankara and the emblem of place k stand (design points).
constexpr Vec2 kGodAt[5] = {{}, {238, 476}, {674, 476}, {238, 170}, {674, 170}};
// Index 0 is an empty filler in both tables, so that place k, counted from 1 to 4, can be used as
// the index without an offset.
constexpr Vec2 kAnimalAt[5] = {{}, {405, 490}, {846, 490}, {405, 175}, {846, 175}};

struct EmblemLearningFixture : testsupport::ScreenFixture {
    Lanchhan_Learnig* screen = nullptr;
    double built = 0; ///< when the screen's timers started counting

    void SetUp() override
    {
        screen = openScreen<Lanchhan_Learnig>(runner);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->timers().size(), 1u);
        // The timer may already have counted a little when openScreen returns, so its elapsed time
        // is taken off: with 0.05 s counted, `built` lies 0.05 s before now.
        built = now() - screen->timers().front().elapsed;
        // Discards whatever was recorded while opening, so that the first dump in a test holds
        // only what the test caused.
        runner.dump();
    }
    /// Both pictures of pair i at the same uniform scale.
    float pairScale(int i) const
    {
        // The check is non-fatal, so a mismatch is reported and the Tirthankara's scale is still
        // returned. Every reading of a pair thus also checks that its two pictures move together.
        EXPECT_FLOAT_EQ(screen->godPictures[i]->scaleX(), screen->animalPictures[i]->scaleX()) << "pair " << i;
        return screen->godPictures[i]->scaleX();
    }
    /// Pairs whose pictures show at any size.
    std::vector<int> growing() const
    {
        // One picture above scale 0 is enough, so a pair that is only half gone still counts. The
        // indices come out in ascending order, which the comparisons with pairsOf rely on.
        std::vector<int> out;
        for (int i = 1; i <= kPairs; ++i)
            if (screen->godPictures[i]->scaleX() > 0 || screen->animalPictures[i]->scaleX() > 0)
                out.push_back(i);
        return out;
    }
    // Pages count from 1 and hold four pairs each: page 2 gives 5, 6, 7, 8.
    static std::vector<int> pairsOf(int page) { return {4 * page - 3, 4 * page - 2, 4 * page - 1, 4 * page}; }
    /// Waits out the first showing.
    void firstPageShown() { runUntil(runner, built + 2.5); }
    /// An accepted turn, waited out until the new page stands.
    void turn(Vec2 arrow)
    {
        // Taken before the tap so that time spent in the tap itself counts towards the wait. The
        // last pair is full-grown 1.8 s after a turn, and 1.9 leaves a few frames to spare.
        const double t = now();
        runner.tap(arrow);
        runUntil(runner, t + 1.9);
    }
    int clicks(const nlohmann::ordered_json& state) const { return countWhere(state["sounds"], "file", "button-17.mp3"); }
};

} // namespace

TEST_F(EmblemLearningFixture, BuildPlacesEveryPairOnItsPageBesideItsOwnEmblem)
{
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    ASSERT_NE(screen->backOverlay, nullptr);
    EXPECT_EQ(screen->backOverlay->localZOrder(), 10000);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_FALSE(screen->touchLock);

    struct Expected {
        engine::Sprite* sprite;
        const char* texture;
        Vec2 at;
        float scaleX, scaleY;
    };
    // The panels stand at the screen's uniform scale and the arrows at 0.7 of it, so the expected
    // values must be worked out from the live screen.
    const float sm = screen->sm;
    for (const Expected& e : std::initializer_list<Expected>{
             {screen->backgroundSprite, "Navkar_bg_ipad.png", {512, 384}, 1, 1},
             {screen->moreAppsButton, "more-apps.png", {968, 580}, 0, 0},
             {screen->titlePicture, "learing bhagvan-lanchhan.png", {508, 644}, 1, 1},
             {screen->bluePanel, "Blue_panel.png", {518, 165}, sm, sm},
             {screen->yellowPanel, "Yello_Panel.png", {518, 470}, sm, sm},
             {screen->nextButton, "next.png", {980, 316}, 0.7f * sm, 0.7f * sm},
             {screen->prevButton, "prev.png", {50, 316}, 0.7f * sm, 0.7f * sm},
         }) {
        SCOPED_TRACE(e.texture);
        ASSERT_NE(e.sprite, nullptr);
        EXPECT_EQ(e.sprite->textureName(), e.texture);
        EXPECT_EQ(e.sprite->parent(), screen);
        EXPECT_EQ(e.sprite->localZOrder(), 1);
        EXPECT_EQ(e.sprite->position(), e.at);
        EXPECT_FLOAT_EQ(e.sprite->scaleX(), e.scaleX);
        EXPECT_FLOAT_EQ(e.sprite->scaleY(), e.scaleY);
    }
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    // The previous arrow is dimmed from the start because page 1 has nothing before it.
    EXPECT_EQ(screen->prevButton->opacity(), 150);

    for (int p = 1; p <= Lanchhan_Learnig::kPages; ++p) {
        EXPECT_EQ(screen->pageLayers[p]->parent(), screen);
        EXPECT_EQ(screen->pageLayers[p]->localZOrder(), 1);
        // The layer and its pictures both start at scale 0, so each has to grow before a pair can
        // be seen.
        EXPECT_EQ(screen->pageLayers[p]->scaleX(), 0);
    }
    for (int i = 1; i <= kPairs; ++i) {
        SCOPED_TRACE(i);
        // Integer division finds the page, the remainder the place: pair 7 gives p = 10 / 4 = 2
        // and k = 7 - 4 = 3.
        const int p = (i + 3) / 4, k = i - 4 * (p - 1);
        engine::Sprite* god = screen->godPictures[i];
        engine::Sprite* animal = screen->animalPictures[i];
        EXPECT_EQ(god->textureName(), "lern_God_" + std::to_string(i) + ".png");
        EXPECT_EQ(animal->textureName(), "animal_God_" + std::to_string(i) + ".png");
        const auto& onPage = screen->pageLayers[p]->childrenInArrivalOrder();
        // Must stop the test on failure, because the next lines index up to element 7. Place 3 has
        // its two pictures at elements 4 and 5.
        ASSERT_EQ(onPage.size(), 8u);
        EXPECT_EQ(onPage[static_cast<std::size_t>(2 * k - 2)], god) << "the Tirthankara first";
        EXPECT_EQ(onPage[static_cast<std::size_t>(2 * k - 1)], animal);
        EXPECT_EQ(god->position(), kGodAt[k]);
        EXPECT_EQ(animal->position(), kAnimalAt[k]);
        EXPECT_EQ(god->localZOrder(), 1);
        EXPECT_EQ(god->scaleX(), 0);
        EXPECT_EQ(animal->scaleY(), 0);
    }
}

TEST_F(EmblemLearningFixture, NothingShowsForOnePointSixSecondsThenThePairsGrowOneAfterAnother)
{
    // Falls between the page layer's start at 1.4 s and the first pair's at 1.6 s, so the layer
    // already has a size while its pictures have none.
    runUntil(runner, built + 1.55);
    EXPECT_TRUE(growing().empty());
    EXPECT_GT(screen->pageLayers[1]->scaleX(), 0) << "the page itself grows from 1.4 s";
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // Half-way through its growth pair k is half grown and pair k + 1 has not begun.
        runUntil(runner, built + 1.5 + 0.2 * k);
        // Pair k grows for 0.2 s from 1.4 + 0.2 * k. Pair 1 runs from 1.6 to 1.8 s and is read at
        // 1.7 s; the tolerance absorbs the frame steps.
        EXPECT_NEAR(pairScale(k), 0.5f * screen->sm, 0.1f);
        if (k < 4) {
            EXPECT_EQ(pairScale(k + 1), 0);
        }
    }
    EXPECT_FLOAT_EQ(screen->pageLayers[1]->scaleX(), screen->sm);
    // The fourth pair finishes at 1.6 + 4 * 0.2 = 2.4 s; the extra frame makes sure its last step
    // has been applied.
    runUntil(runner, built + 2.4 + kFrame);
    for (int i : pairsOf(1))
        EXPECT_FLOAT_EQ(pairScale(i), screen->sm);
    EXPECT_EQ(growing(), pairsOf(1)) << "the other pages stay away";
    EXPECT_TRUE(runner.dump()["sounds"].empty());
}

TEST_F(EmblemLearningFixture, ATurnShrinksThePageAwayThenGrowsTheNextOneAndLocksForPointEight)
{
    firstPageShown();
    double t = now();
    runner.tap(kNext);
    auto state = runner.dump();
    EXPECT_EQ(clicks(state), 1);
    EXPECT_EQ(state["sounds"].size(), 1u);
    // Page number, lock and arrow opacities change with the tap itself, before page 1 has begun to
    // disappear.
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_TRUE(screen->touchLock);
    EXPECT_EQ(screen->prevButton->opacity(), 255);
    EXPECT_EQ(screen->nextButton->opacity(), 255);

    runUntil(runner, t + 0.2);
    // The pressed arrow dips from 0.7 to about 0.6 of the uniform scale and is back at 0.7 by 0.45
    // s.
    EXPECT_NEAR(screen->nextButton->scaleX(), 0.6f * screen->sm, 0.02f);
    runUntil(runner, t + 0.45);
    EXPECT_NEAR(screen->nextButton->scaleX(), 0.7f * screen->sm, 1e-4f);
    EXPECT_GT(pairScale(1), 0) << "page 1 still shrinking";
    runUntil(runner, t + 0.65);
    EXPECT_TRUE(growing().empty());
    EXPECT_EQ(screen->pageLayers[1]->scaleX(), 0);

    // Two frames on either side of 0.8 s pin down the release without depending on which exact
    // frame runs it.
    runUntil(runner, t + 0.8 - 2 * kFrame);
    runner.tap(kNext);
    EXPECT_EQ(screen->currentPage, 2) << "still locked";
    runUntil(runner, t + 0.8 + 2 * kFrame);
    EXPECT_FALSE(screen->touchLock);
    runUntil(runner, t + 1.1);
    // On a turn the pairs start from 1.0 s, not 1.6 s: pair 5 grows from 1.0 to 1.2 s and pair 8
    // ends at 1.8 s.
    EXPECT_NEAR(pairScale(5), 0.5f * screen->sm, 0.1f);
    EXPECT_EQ(pairScale(6), 0);
    runUntil(runner, t + 1.8 + kFrame);
    EXPECT_EQ(growing(), pairsOf(2));
    for (int i : pairsOf(2))
        EXPECT_FLOAT_EQ(pairScale(i), screen->sm);
    EXPECT_FLOAT_EQ(screen->pageLayers[2]->scaleX(), screen->sm);

    // And back: page 2 shrinks away, pairs 1 to 4 come again; the previous arrow dims on page 1.
    t = now();
    runner.tap(kPrev);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_EQ(screen->prevButton->opacity(), 150);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    runUntil(runner, t + 0.7);
    EXPECT_TRUE(growing().empty());
    runUntil(runner, t + 1.8 + kFrame);
    EXPECT_EQ(growing(), pairsOf(1));
    // The last dump was taken right after the first turn, so this single click belongs to the way
    // back and the tap refused under the lock made none.
    EXPECT_EQ(clicks(runner.dump()), 1);
}

TEST_F(EmblemLearningFixture, ATurnAsSoonAsTheLockLiftsLeavesNoPairOfThePageBeforeGrowingBack)
{
    firstPageShown();
    const double t = now();
    runner.tap(kNext);
    // At 0.8 s the lock lifts while page 2's last pairs still wait to grow (until 1.6 s).
    runUntil(runner, t + 0.8 + kFrame);
    runner.tap(kNext);
    // Proves that the second tap was accepted; otherwise the check below would say nothing about
    // leftover growth. Pair 8's growth, due at 1.6 s, must not bring it back after page 2 has
    // gone.
    ASSERT_EQ(screen->currentPage, 3);
    runUntil(runner, t + 0.8 + 1.9);
    EXPECT_EQ(growing(), pairsOf(3)) << "only page 3 shows";
}

TEST_F(EmblemLearningFixture, TheArrowLeadingPastEitherEndIsDimmedAndDoesNothing)
{
    firstPageShown();
    runner.tap(kPrev);
    auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    // No running action means that the refused arrow does not even play its press movement.
    EXPECT_EQ(screen->prevButton->numberOfRunningActions(), 0u);
    EXPECT_FALSE(screen->touchLock);
    EXPECT_EQ(screen->currentPage, 1);

    for (int page = 2; page <= 6; ++page) {
        turn(kNext);
        SCOPED_TRACE(page);
        EXPECT_EQ(screen->currentPage, page);
        EXPECT_EQ(screen->prevButton->opacity(), 255);
        EXPECT_EQ(screen->nextButton->opacity(), page == 6 ? 150 : 255);
        EXPECT_EQ(growing(), pairsOf(page));
    }
    // Drops the clicks of the five turns, so that an empty list below speaks for the refused tap
    // alone.
    runner.dump();
    runner.tap(kNext);
    runner.frames(30);
    state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_EQ(screen->nextButton->numberOfRunningActions(), 0u);
    EXPECT_EQ(screen->currentPage, 6);
    EXPECT_EQ(growing(), pairsOf(6));
}

TEST_F(EmblemLearningFixture, WithTheExitPopupShownTheArrowsDoNothing)
{
    firstPageShown();
    runner.tap(kOverlayBack);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    runner.tap(kNext);
    runner.frames(60);
    EXPECT_EQ(clicks(runner.dump()), 0);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_FALSE(screen->touchLock);
}

TEST_F(EmblemLearningFixture, TheInvisibleMoreAppsButtonIsNeverPressed)
{
    firstPageShown();
    // At scale 0 the button shrinks to a single point, so the exact centre is the one spot a plain
    // bounds check could still hit. Both that point and one half a unit beside it are tried.
    for (const Vec2 p : {Vec2{kMoreApps.x + 0.5f, kMoreApps.y}, kMoreApps})
        runner.tap(p);
    runner.frames(40);
    const auto state = runner.dump();
    EXPECT_TRUE(state["urls"].empty()) << "neither the screen's hidden button nor the overlay's, both at this point";
    EXPECT_EQ(countWhere(state["sounds"], "file", "button_more.mp3"), 0);
    EXPECT_FALSE(screen->moreAppsButton->isShown() && screen->moreAppsButton->scaleX() > 0);
    EXPECT_EQ(screen->currentPage, 1);
}

TEST_F(EmblemLearningFixture, BackKeyDuringATurnCancelsItAndTheArrowsStayLocked)
{
    firstPageShown();
    const double t = now();
    runner.tap(kNext);
    runUntil(runner, t + 0.2);
    runner.key(engine::keycode::Back);
    EXPECT_TRUE(isExitShow);
    // The lock's release is one of the timers cleared here, which is why the arrows stay dead
    // after the popup has closed.
    EXPECT_TRUE(screen->timers().empty());
    EXPECT_GE(runner.dump()["stopAllEffects"].get<int>(), 1);
    runUntil(runner, t + 2.5);
    // The turn never happened: page 1 stands as it stood, page 2 never came.
    EXPECT_EQ(growing(), pairsOf(1));
    EXPECT_EQ(screen->pageLayers[2]->scaleX(), 0);

    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);
    runner.frames(1);
    runner.dump();
    runner.tap(kNext);
    runner.tap(kPrev);
    runner.frames(60);
    EXPECT_TRUE(runner.dump()["sounds"].empty());
    EXPECT_TRUE(screen->touchLock);
    // The number moved on with the tap and is not taken back, so it says 2 although page 1 is the
    // one on display.
    EXPECT_EQ(screen->currentPage, 2);
}

TEST_F(EmblemLearningFixture, TheChoosersEmblemEntryOpensIt)
{
    ASSERT_TRUE(host::scenario::goToActivity(runner, 4, 2));
    EXPECT_NE(liveScreen<Lanchhan_Learnig>(), nullptr);
}

TEST_F(EmblemLearningFixture, TappingATirthankaraOrHisEmblemSaysItsNameOnThePageShownOnly)
{
    // Every call takes a dump and so empties the record; each tap is judged only by the sounds it
    // made itself.
    const auto said = [this] { return fieldOf(runner.dump()["sounds"], "file"); };
    runner.tap(kGodAt[1]);
    EXPECT_TRUE(said().empty()) << "nothing has grown in yet";
    firstPageShown();
    for (const int page : {1, 2}) {
        SCOPED_TRACE(page);
        if (page == 2)
            turn(kNext);
        runner.dump();
        for (int k = 1; k <= 4; ++k) {
            // Both pages use the same four points, so the number tells which page answered: page
            // 2, place 3 must say 7. Comparing the whole list also rules out a second voice from
            // the hidden page.
            const std::string i = std::to_string(4 * (page - 1) + k);
            runner.tap(kGodAt[k]);
            EXPECT_EQ(said(), std::vector<std::string>{"God_name_Sound_" + i + ".mp3"});
            runner.tap(kAnimalAt[k]);
            EXPECT_EQ(said(), std::vector<std::string>{"Lanchhan_name_Sound_" + i + ".mp3"});
        }
    }
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    runner.tap(kGodAt[1]);
    EXPECT_TRUE(said().empty()) << "not from behind the popup";
}
