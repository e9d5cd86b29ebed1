/*
 * Plays the worksheet screen through a headless runner, from its first second without input to the
 * way back out, and checks what it shows, marks and speaks. Answers stand in shuffled places, so
 * tests ask a picture for its position before tapping it. The fixture sets the worksheet and
 * category globals, opens the screen and, where a test needs it, runs on until the first page is
 * playable. Sounds and host calls are read through dumps expected to hold just what came since the
 * previous dump, so the order of taps and reads matters.
 */
#include "support/ScreenFixture.h"
#include "activities/lessons/Workseet_all_level.h"

#include "app/Globals.h"
#include "engine/input/EventDispatcher.h"
#include "menus/Sub_level_Screen.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace testsupport;
using app::Workseet_all_level;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr Vec2 kNext{615, 88};
constexpr Vec2 kPrev{465, 88};
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kOverlayBack{50, 580};
// Index 0 is unused because places count from 1: upper left, upper right, lower left, lower right.
// placeOrder[m] gives the place of answer m.
constexpr Vec2 kAnswerSlot[5] = {{}, {236, 498}, {858, 487}, {230, 138}, {858, 138}};

struct WorksheetFixture : testsupport::ScreenFixture {
    Workseet_all_level* screen = nullptr;
    double built = 0; ///< when the screen's timers started counting

    void SetUp() override { open(1); }
    /// A fresh worksheet W, before its first second is up.
    void open(int W, int category = 8)
    {
        // Both globals are how the choice reaches the screen, so they are set before it is opened.
        // The default category 8 is one that asks for no interstitial.
        selected_workseet = W;
        level_part = category;
        screen = openScreen<Workseet_all_level>(runner);
        ASSERT_NE(screen, nullptr);
        built = now() - kFrame; // the frame that swapped the scene in counts
        runner.dump();
    }
    /// A fresh worksheet W with its first page grown in and input on.
    void openShown(int W)
    {
        open(W);
        // The fourth answer is full 2.4 s after the start, and input has been on since 1.0 s.
        runUntil(runner, built + 2.4 + kFrame);
        runner.dump();
    }
    // Numbered from 1 across the whole worksheet, and null past its last answer. onPage converts
    // from the number within the page: answer 2 of page 3 is 4 * 2 + 2 = 10.
    engine::Sprite* answer(int j) const { return screen->answerPictures[j]; }
    /// Answer m (1..4) of the page shown.
    engine::Sprite* onPage(int m) const { return answer(4 * (screen->currentPage - 1) + m); }
    std::vector<std::string> sounds() { return fieldOf(runner.dump()["sounds"], "file"); }
    /// Taps answer m of the page shown and waits out the lock.
    std::vector<std::string> tapAnswer(int m)
    {
        runner.tap(onPage(m)->position());
        // Read before the wait, so the result holds the tap's own sound alone; the cheer of a
        // solved page comes later and stays in the record for the next dump.
        auto heard = sounds();
        runner.wait(0.8 + kFrame);
        return heard;
    }
    /// Taps an arrow and waits until the page has grown in and the lock is gone.
    void turn(Vec2 arrow)
    {
        runner.tap(arrow);
        runner.wait(2.0);
        runner.dump();
    }
    bool pulsing() const { return screen->nextButton->numberOfRunningActions() > 0; }
};

} // namespace

TEST_F(WorksheetFixture, BuildLaysOutTheQuestionPanelsArrowsHiddenMarksAndTaggedAnswers)
{
    EXPECT_EQ(screen->backOverlay->localZOrder(), 10000);
    EXPECT_EQ(screen->questionPicture->textureName(), "Workseet_1.png");
    EXPECT_EQ(screen->questionPicture->position(), (Vec2{545, 335}));
    EXPECT_EQ(screen->moreAppsButton->position(), (Vec2{1200, 12000}));
    EXPECT_FLOAT_EQ(screen->moreAppsButton->scaleX(), 0);
    EXPECT_EQ(screen->nextButton->textureName(), "next.png");
    EXPECT_EQ(screen->nextButton->position(), (Vec2{615, 88}));
    EXPECT_EQ(screen->prevButton->textureName(), "prev.png");
    EXPECT_EQ(screen->prevButton->position(), (Vec2{465, 88}));
    EXPECT_EQ(screen->prevButton->opacity(), 150);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    const Vec2 panels[5] = {{}, {235, 520}, {855, 520}, {235, 160}, {855, 160}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(screen->answerPanels[k]->position(), panels[k]);
        EXPECT_EQ(screen->answerPanels[k]->textureName(), "Workseet_penal.png");
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(screen->marks[k]->isVisible());
        EXPECT_EQ(screen->marks[k]->localZOrder(), 100);
        EXPECT_EQ(screen->marks[k]->position(), (Vec2{490, 560}));
    }
    for (int j = 1; j <= 12; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(answer(j)->textureName(), "WorkSeet_item_1_" + std::to_string(j) + ".png");
        // The first two answers of each four are the right ones and carry tag 10: here 1, 2, 5, 6,
        // 9 and 10. The others carry 1.
        EXPECT_EQ(answer(j)->tag(), (j % 4 == 1 || j % 4 == 2) ? 10 : 1);
        EXPECT_FLOAT_EQ(answer(j)->scaleX(), 0);
    }
    EXPECT_EQ(answer(13), nullptr);
}

TEST_F(WorksheetFixture, NothingReachesTheAppDuringTheFirstSecond)
{
    // Input is off for the whole application, not just for this screen's pictures, which is why
    // even the back key does nothing until the first second is up.
    EXPECT_FALSE(engine::EventDispatcher::instance().isEnabled());
    runUntil(runner, built + 1.0 - 2 * kFrame);
    for (const Vec2 p : {kNext, kOverlayBack, kAnswerSlot[1], Vec2{0, 0}})
        runner.tap(p);
    runner.key(engine::keycode::Back);
    auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["host"].empty());
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(screen->currentPage, 1);

    runUntil(runner, built + 1.0 + kFrame);
    EXPECT_TRUE(engine::EventDispatcher::instance().isEnabled());
    runner.key(engine::keycode::Back);
    EXPECT_TRUE(isExitShow) << "the back key works from the first second on";
}

TEST_F(WorksheetFixture, EachPageShowsItsFourAnswersInShuffledPlacesGrowingFromPointTwo)
{
    runUntil(runner, built + 1.4 + kFrame);
    // A set drops repeats, so finding four different values proves that each place was dealt out.
    const std::set<int> places(screen->placeOrder.begin(), screen->placeOrder.end());
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(screen->duplicateCount, 0);
    runUntil(runner, built + 1.6);
    EXPECT_LT(answer(1)->scaleX(), 1e-3f) << "the first waits 0.2 s too";
    // Answer m grows from 1.6 + 0.2 * (m - 1) to 1.6 + 0.2 * m: answer 3 starts at 2.0 s and is
    // full at 2.2 s. The small tolerance allows for rounding right on the edge, where the next one
    // is about to start.
    for (int m = 1; m <= 4; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(answer(m)->position(), kAnswerSlot[screen->placeOrder[m]]);
        // Each has grown when the next one starts.
        runUntil(runner, built + 1.6 + 0.2 * m);
        EXPECT_FLOAT_EQ(answer(m)->scaleX(), 1);
        if (m < 4) {
            EXPECT_LT(answer(m + 1)->scaleX(), 1e-3f);
        }
    }
    for (int j = 5; j <= 12; ++j)
        EXPECT_FLOAT_EQ(answer(j)->scaleX(), 0);
}

TEST_F(WorksheetFixture, EveryWorksheetHasItsPagesAndTheFirstTwoOfEachFourAreRight)
{
    const int pages[6] = {0, 3, 6, 5, 4, 4};
    for (int W = 1; W <= 5; ++W) {
        SCOPED_TRACE("worksheet " + std::to_string(W));
        openShown(W);
        EXPECT_EQ(screen->questionPicture->textureName(), "Workseet_" + std::to_string(W) + ".png");
        for (int p = 1; p <= pages[W]; ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            if (p > 1)
                turn(kNext);
            ASSERT_EQ(screen->currentPage, p);
            std::set<std::pair<float, float>> at;
            for (int m = 1; m <= 4; ++m) {
                const int j = 4 * (p - 1) + m;
                EXPECT_EQ(onPage(m)->textureName(),
                          "WorkSeet_item_" + std::to_string(W) + "_" + std::to_string(j) + ".png");
                EXPECT_FLOAT_EQ(onPage(m)->scaleX(), 1) << m;
                at.insert({onPage(m)->position().x, onPage(m)->position().y});
            }
            EXPECT_EQ(at.size(), 4u) << "four places, one each";
            // Wrong ones first: a cross and the wrong sound, and the page stays unsolved.
            EXPECT_EQ(tapAnswer(4), std::vector<std::string>{"wrongShape.mp3"});
            EXPECT_EQ(tapAnswer(3), std::vector<std::string>{"wrongShape.mp3"});
            EXPECT_EQ(screen->rightFound, 0);
            EXPECT_EQ(tapAnswer(2), std::vector<std::string>{"rightShape.mp3"});
            EXPECT_EQ(tapAnswer(1), std::vector<std::string>{"rightShape.mp3"});
            // Two right answers bring the count to 2, and on a page with a successor it moves on
            // to 3 and the next arrow starts to pulse. The last page has nowhere to lead, so it
            // stays at 2: on worksheet 1, pages 1 and 2 end at 3 and page 3 ends at 2.
            const bool last = p == pages[W];
            EXPECT_EQ(screen->rightFound, last ? 2 : 3);
            EXPECT_EQ(pulsing(), !last);
        }
        runner.tap(kNext);
        runner.wait(0.9);
        EXPECT_EQ(screen->currentPage, pages[W]) << "nothing past the last page";
    }
}

TEST_F(WorksheetFixture, ARightAnswerIsMarkedWithABurstAndCountsOnce)
{
    openShown(2);
    engine::Sprite* right = onPage(2);
    runner.tap(right->position());
    EXPECT_EQ(screen->rightFound, 1);
    // An opacity of 254 instead of 255 sets a found answer apart; a later visit to the page
    // expects 255 again.
    EXPECT_EQ(right->opacity(), 254);
    EXPECT_TRUE(screen->marks[1]->isVisible());
    EXPECT_EQ(screen->marks[1]->position(), right->position());
    EXPECT_EQ(screen->marks[1]->textureName(), "Right_1.png");
    ASSERT_NE(screen->answerParticles, nullptr);
    EXPECT_EQ(screen->answerParticles->position(), right->position());
    EXPECT_EQ(screen->answerParticles->localZOrder(), 1002);
    const std::string particles = screen->answerParticles->name();
    EXPECT_EQ(particles, "answerParticles");

    // Past the 0.8 s lock, so the silence below comes from the answer having been found already.
    // touchLock staying false shows that the second tap was not taken at all.
    runner.wait(0.9);
    runner.dump();
    runner.tap(right->position());
    EXPECT_TRUE(sounds().empty()) << "a found answer takes no more taps";
    EXPECT_EQ(screen->rightFound, 1);
    EXPECT_FALSE(screen->touchLock);
    runner.wait(3);
    EXPECT_TRUE(screen->marks[1]->isVisible()) << "the tick stays until the page changes";
}

TEST_F(WorksheetFixture, AWrongAnswerFlashesItsCrossForPointThreeAndMayBeTriedAgain)
{
    openShown(1);
    engine::Sprite* wrong = onPage(3);
    const double t0 = now();
    runner.tap(wrong->position());
    EXPECT_EQ(sounds(), std::vector<std::string>{"wrongShape.mp3"});
    runner.frames(1);
    EXPECT_TRUE(screen->marks[3]->isVisible());
    EXPECT_EQ(screen->marks[3]->textureName(), "Right_2.png");
    EXPECT_EQ(screen->marks[3]->position(), wrong->position());
    // The cross is checked one frame before and two frames after 0.3 s. It vanishes well inside
    // the 0.8 s lock, so taps are still refused for a while after it has gone.
    runUntil(runner, t0 + 0.3 - kFrame);
    EXPECT_TRUE(screen->marks[3]->isVisible());
    runUntil(runner, t0 + 0.3 + 2 * kFrame);
    EXPECT_FALSE(screen->marks[3]->isVisible());
    EXPECT_EQ(wrong->opacity(), 255);

    // Inside the lock nothing reacts; after it the same wrong answer flashes again.
    runUntil(runner, t0 + 0.8 - 2 * kFrame);
    runner.tap(wrong->position());
    runner.tap(onPage(1)->position());
    runner.tap(kNext);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(screen->rightFound, 0);
    runUntil(runner, t0 + 0.8 + kFrame);
    runner.tap(wrong->position());
    EXPECT_EQ(sounds(), std::vector<std::string>{"wrongShape.mp3"});
}

TEST_F(WorksheetFixture, TheSolvedPageKeepsTheNextArrowPulsingUntilAnArrowIsTapped)
{
    for (const Vec2 arrow : {kNext, kPrev}) {
        SCOPED_TRACE(arrow == kNext ? "next" : "previous");
        openShown(1);
        // The previous arrow is dimmed on page 1, so it is tried from page 2.
        if (arrow == kPrev)
            turn(kNext);
        tapAnswer(1);
        tapAnswer(2);
        ASSERT_EQ(screen->rightFound, 3);
        // Ten seconds would show a pulse that runs out or a cheer that repeats. The cheer is still
        // in the record because tapAnswer read its sounds before it came.
        runner.wait(10);
        EXPECT_TRUE(pulsing()) << "without end";
        EXPECT_EQ(sounds(), std::vector<std::string>{"cheer.mp3"}) << "the solved page's cheer, once";
        runner.tap(onPage(3)->position());
        EXPECT_TRUE(sounds().empty()) << "a solved page takes no more answers";

        runner.tap(arrow);
        EXPECT_EQ(screen->rightFound, 0);
        for (int k = 1; k <= 3; ++k)
            EXPECT_FALSE(screen->marks[k]->isVisible());
        // A pulse stopped midway could leave the arrow at an odd size, so its scale must be back
        // at the resting 0.9 as well.
        runner.wait(0.4);
        EXPECT_FALSE(pulsing());
        EXPECT_FLOAT_EQ(screen->nextButton->scaleX(), 0.9f);
    }
}

TEST_F(WorksheetFixture, APageShownAgainKeepsNothingOfTheEarlierVisit)
{
    openShown(3);
    tapAnswer(1);
    tapAnswer(2);
    turn(kNext);
    turn(kPrev);
    ASSERT_EQ(screen->currentPage, 1);
    EXPECT_EQ(screen->rightFound, 0);
    EXPECT_FALSE(pulsing());
    std::set<std::pair<float, float>> at;
    for (int m = 1; m <= 4; ++m) {
        // A found answer takes no more taps, so the page has to clear that state before the answer
        // can be found and counted again.
        EXPECT_EQ(onPage(m)->opacity(), 255);
        EXPECT_FLOAT_EQ(onPage(m)->scaleX(), 1);
        at.insert({onPage(m)->position().x, onPage(m)->position().y});
    }
    EXPECT_EQ(at.size(), 4u);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(screen->marks[k]->isVisible());
    EXPECT_EQ(tapAnswer(1), std::vector<std::string>{"rightShape.mp3"}) << "found again, counted again";
    EXPECT_EQ(screen->rightFound, 1);
}

TEST_F(WorksheetFixture, OnlyTheAnswersOfThePageShownTakeATap)
{
    // Page 1's answers wait at their places at scale 0 and full opacity; a tap exactly on such a
    // place belongs to the answer of page 2 that stands there.
    openShown(1);
    const Vec2 hidden = answer(1)->position();
    turn(kNext);
    ASSERT_TRUE(answer(1)->boundingBox().containsPoint(hidden));
    // The shuffle decides which answer of page 2 stands on this point, so it is looked up first; 0
    // means none. Answers 1 and 2 are right, so the expected sound and count depend on the result.
    int shownThere = 0;
    for (int m = 1; m <= 4; ++m)
        shownThere = onPage(m)->position() == hidden ? m : shownThere;
    ASSERT_NE(shownThere, 0);
    runner.tap(hidden);
    // Answer 1 is a right one, so a tap taken by it would have lowered this to 254.
    EXPECT_EQ(answer(1)->opacity(), 255);
    EXPECT_EQ(sounds(), std::vector<std::string>{shownThere <= 2 ? "rightShape.mp3" : "wrongShape.mp3"});
    EXPECT_EQ(screen->rightFound, shownThere <= 2 ? 1 : 0);
}

TEST_F(WorksheetFixture, QuickTurnsLeaveNoAnswerOfAnEarlierPageBehind)
{
    openShown(2);
    for (const Vec2 arrow : {kNext, kNext, kPrev}) {
        runner.tap(arrow);
        runner.wait(0.8 + kFrame);
    }
    runner.wait(2);
    ASSERT_EQ(screen->currentPage, 2);
    // The turns lead from page 1 to 2, 3 and back to 2, so of the six pages' 24 answers just 5 to
    // 8 may be visible.
    for (int j = 1; j <= 24; ++j)
        EXPECT_EQ(answer(j)->scaleX() > 0, j >= 5 && j <= 8) << j;
}

TEST_F(WorksheetFixture, WithThePopupShownAnswersAndArrowsDoNothingAndALateBackKeyKeepsTheLock)
{
    openShown(1);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    runner.tap(onPage(1)->position());
    runner.tap(kNext);
    runner.wait(1);
    EXPECT_TRUE(sounds().empty());
    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);

    runner.tap(kNext);
    // The key comes while the turn is still under way and cancels its timers: the page number is
    // already 2, but the lock stays on and the arrow and answer below are refused.
    runner.wait(0.2);
    runner.key(engine::keycode::Back);
    runner.tap(kNo);
    runner.wait(2);
    runner.dump();
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_TRUE(screen->touchLock);
    runner.tap(kPrev);
    // Named by its number in the worksheet, since onPage would already point at page 2's answers.
    runner.tap(answer(1)->position());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(WorksheetFixture, OnlyCategoriesThreeFiveAndSevenAskForAnInterstitial)
{
    for (int category = 1; category <= 9; ++category) {
        SCOPED_TRACE(category);
        selected_workseet = 1;
        level_part = category;
        // open() would not do here, because it ends with a dump that would swallow the request.
        // The dump below comes before another frame has run, so the request has to be made while
        // the scene is being set up.
        engine::Director::instance().replaceScene(Workseet_all_level::createScene());
        const bool asked = countWhere(runner.dump()["host"], "method", "showInterstitial") == 1;
        EXPECT_EQ(asked, category == 3 || category == 5 || category == 7);
        runner.frames(2);
    }
}

TEST(WorksheetsFromTheChooser, EveryWorksheetEntryOpensItsWorksheetAndTheWayOutWaitsForInput)
{
    host::HeadlessRunner runner{appOptions()};
    for (const app::Sub_level_Screen::Activity& a : app::Sub_level_Screen::activityTable()) {
        if (std::string(a.screen) != "Workseet_all_level")
            continue;
        SCOPED_TRACE(std::to_string(a.category) + "/" + std::to_string(a.item));
        // Straight on from the worksheet before, while its input is still off.
        ASSERT_TRUE(host::scenario::goToActivity(runner, a.category, a.item));
        auto* sheet = liveScreen<Workseet_all_level>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->worksheet, a.value);
        EXPECT_EQ(selected_workseet, a.value);
        // This is also the starting point of the next round: goToActivity has to find its way out
        // of a worksheet that doesn't take input yet.
        EXPECT_FALSE(engine::EventDispatcher::instance().isEnabled());
    }
}

TEST_F(WorksheetFixture, EachPagesQuestionIsSpokenWhenItShowsAndAgainOnATapOfItsPanel)
{
    constexpr Vec2 kQuestion{545, 335};
    for (const int W : {1, 5}) {
        SCOPED_TRACE(W);
        const std::vector<std::string> question{"Workseet_question_Sound_" + std::to_string(W) + ".mp3"};
        open(W);
        runUntil(runner, built + 1.0 - kFrame);
        EXPECT_TRUE(sounds().empty()) << "the first second is the page's own";
        runUntil(runner, built + 1.0 + kFrame);
        EXPECT_EQ(sounds(), question);
        runner.wait(1.5);
        runner.tap(kQuestion);
        EXPECT_EQ(sounds(), question);
        // Follows the question tap without a wait, and the turn still has to go through. Hearing
        // the question again must therefore not take the lock, unlike the sentence panel of the
        // lesson screen.
        runner.tap(kNext);
        runner.wait(0.4 + kFrame);
        // Counts the question alone, because the same dump may hold other sounds of the turn.
        EXPECT_EQ(countWhere(runner.dump()["sounds"], "file", question.front()), 1) << "the next page asks again";
    }
    runner.wait(2);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    runner.tap(kQuestion);
    EXPECT_TRUE(sounds().empty()) << "not from behind the popup";
}
