/*
 * Drives the lesson screen through a headless runner: it opens a lesson, moves the clock to chosen
 * moments, taps fixed points and compares the screen's fields, pictures and recorded sounds with a
 * table of expected pages. The fixture picks the lesson through a global and notes when the timers
 * began, so tests can name moments relative to that start. Reading the sounds takes a dump, and
 * the expectations count on a dump holding just what happened since the previous one, so a stray
 * dump before a check would swallow what the check looks for.
 */
#include "support/ScreenFixture.h"
#include "activities/lessons/Learning_all_level.h"

#include "app/Globals.h"
#include "menus/Sub_level_Screen.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;
using app::Learning_all_level;
using engine::Vec2;

namespace {

// One frame at 60 a second, used as the margin on either side of a timed change, where a check
// exactly on the edge could go either way.
constexpr double kFrame = 1.0 / 60.0;
constexpr Vec2 kNext{540, 105};
constexpr Vec2 kPrev{540, 565};
constexpr Vec2 kNo{906, 394};
/// The four item places: upper left, lower left, upper right, lower right.
constexpr Vec2 kSlot[5] = {{}, {226, 463}, {234, 200}, {860, 463}, {860, 180}};

/// One lesson as a child meets it: its items page by page and the numbers its files carry.
struct LessonCase {
    int lesson;
    // The number in the item picture and sound names. It can differ from the lesson: lesson 3 uses
    // the files of 2 and goes on at item 19, where lesson 2 stops at 18.
    int fileLesson;
    std::vector<std::vector<int>> pages; ///< the items of each page, in the order they grow in
    // Runs parallel to pages: slots[p][m] is the kSlot index of item pages[p][m], so both must
    // have the same shape.
    std::vector<std::vector<int>> slots; ///< the place of each of those items
};

std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int j = first; j <= last; ++j)
        v.push_back(j);
    return v;
}

const std::vector<int> kFull{1, 2, 3, 4};
// A last page of two items fills places 1 and 3, the upper ones. The item count in the page test
// relies on a last page having either four or two items.
const std::vector<LessonCase> kLessons = {
    {1, 1, {range(1, 4), range(5, 8), range(9, 12)}, {kFull, kFull, kFull}},
    {2, 2, {range(1, 4), range(5, 8), range(9, 12), range(13, 16), {17, 18}}, {kFull, kFull, kFull, kFull, {1, 3}}},
    {3, 2, {range(19, 22), range(23, 26), range(27, 30)}, {kFull, kFull, kFull}},
    {4, 4, {range(1, 4), range(5, 8), range(9, 12), range(13, 16), range(17, 20)}, {kFull, kFull, kFull, kFull, kFull}},
    {5, 5, {range(1, 4), range(5, 8), range(9, 12), range(13, 16), {17, 18}}, {kFull, kFull, kFull, kFull, {1, 3}}},
    {6, 6, {range(1, 4), range(5, 8), range(9, 12), range(13, 16), {17, 18}}, {kFull, kFull, kFull, kFull, {1, 3}}},
};

struct LessonFixture : testsupport::ScreenFixture {
    Learning_all_level* screen = nullptr;
    double built = 0; ///< when the screen's timers started counting

    void SetUp() override { open(1); }
    void open(int lesson)
    {
        // The lesson number reaches the screen through this global, so it has to be set before the
        // screen is opened.
        Selected_learnig = lesson;
        screen = openScreen<Learning_all_level>(runner);
        ASSERT_NE(screen, nullptr);
        built = now() - kFrame; // the frame that swapped the scene in counts
        runner.dump();
    }
    engine::Sprite* item(int j) const { return screen->itemPictures[j]; }
    /// Items at their full scale.
    std::vector<int> shown() const
    {
        std::vector<int> out;
        // Any scale above zero counts, so an item halfway through growing or shrinking is listed
        // too; an empty result means that all are fully shrunk.
        for (int j = 1; j <= Learning_all_level::kMaxItem; ++j)
            if (item(j) && item(j)->scaleX() > 0)
                out.push_back(j);
        return out;
    }
    std::vector<std::string> sounds() { return fieldOf(runner.dump()["sounds"], "file"); }
    /// Taps an arrow and waits until the new page has grown in and the lock is gone.
    void turn(Vec2 arrow)
    {
        runner.tap(arrow);
        // The fourth item is full 1.6 s after the tap and the lock ends at 0.8 s, so 1.7 s covers
        // both.
        runner.wait(1.7);
    }
    static std::string sound(int fileLesson, int j)
    {
        return "learning_Sound_" + std::to_string(fileLesson) + "_" + std::to_string(j) + ".mp3";
    }
};

} // namespace

TEST_F(LessonFixture, BuildPlacesTheFixedPicturesAndEveryItemAtScaleZero)
{
    EXPECT_EQ(screen->backOverlay->localZOrder(), 10000);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_FALSE(screen->touchLock);
    struct Fixed {
        engine::Sprite* sprite;
        const char* texture;
        Vec2 at;
        float scale;
    };
    const Fixed fixed[] = {
        {screen->backgroundSprite, "Navkar_bg_ipad.png", {512, 384}, 1},
        {screen->moreAppsButton, "more-apps.png", {-1968, 580}, 0},
        {screen->mainSentence, "Learning_main_sentens_1.png", {545, 400}, 1},
        {screen->tapForSound, "tap_for_sound.png", {545, 235}, 1},
        {screen->bluePanel, "UP_Blue_panel.png", {855, 312}, 1},
        {screen->yellowPanel, "UP_Yello Panel.png", {230, 312}, 1},
        {screen->subSentenceLeft, "Learning_Sub_sentens_1_1.png", {260, 620}, 1},
        {screen->subSentenceRight, "Learning_Sub_sentens_1_2.png", {846, 620}, 1},
        {screen->nextButton, "UP_next.png", {540, 105}, 0.9f},
        {screen->prevButton, "UP_prv.png", {540, 565}, 0.9f},
    };
    std::vector<engine::Node*> order;
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.texture);
        EXPECT_EQ(f.sprite->textureName(), f.texture);
        EXPECT_EQ(f.sprite->position(), f.at);
        EXPECT_FLOAT_EQ(f.sprite->scaleX(), f.scale);
        EXPECT_EQ(f.sprite->localZOrder(), 1);
        order.push_back(f.sprite);
    }
    EXPECT_EQ(screen->prevButton->opacity(), 150);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    for (int j = 1; j <= 12; ++j)
        order.push_back(item(j));
    // Drawn in the order of the build, the items last.
    std::vector<engine::Node*> drawn;
    // Keeps just the nodes listed in order, in the sequence in which the screen holds them, so
    // that other children such as the overlay don't disturb the comparison. The fixed pictures
    // share z-order 1, which alone can't tell their sequence.
    for (engine::Node* n : screen->children())
        if (std::find(order.begin(), order.end(), n) != order.end())
            drawn.push_back(n);
    EXPECT_EQ(drawn, order);
    EXPECT_TRUE(shown().empty());
}

TEST_F(LessonFixture, EveryLessonShowsItsItemsPageByPageAtTheirPlacesWithTheirSounds)
{
    for (const LessonCase& c : kLessons) {
        SCOPED_TRACE("lesson " + std::to_string(c.lesson));
        open(c.lesson);
        const std::string L = std::to_string(c.lesson);
        EXPECT_EQ(screen->mainSentence->textureName(), "Learning_main_sentens_" + L + ".png");
        EXPECT_EQ(screen->subSentenceLeft->textureName(), "Learning_Sub_sentens_" + L + "_1.png");
        EXPECT_EQ(screen->subSentenceRight->textureName(), "Learning_Sub_sentens_" + L + "_2.png");
        int items = 0;
        for (int j = 1; j <= Learning_all_level::kMaxItem; ++j)
            items += item(j) ? 1 : 0;
        // Four per page, less two when the last page is short: lesson 2 gives 5 * 4 - 2 = 18.
        // Lesson 3 gives 12 although its numbers run from 19 to 30, because pictures are counted
        // here.
        EXPECT_EQ(items, static_cast<int>(c.pages.size() * 4 - (c.pages.back().size() == 2 ? 2 : 0)));

        runUntil(runner, built + 2.3);
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            if (p > 0)
                turn(kNext);
            EXPECT_EQ(screen->currentPage, static_cast<int>(p + 1));
            ASSERT_EQ(shown(), c.pages[p]);
            EXPECT_EQ(screen->prevButton->opacity(), p == 0 ? 150 : 255);
            EXPECT_EQ(screen->nextButton->opacity(), p + 1 == c.pages.size() ? 150 : 255);
            runner.dump();
            for (std::size_t m = 0; m < c.pages[p].size(); ++m) {
                const int j = c.pages[p][m];
                const Vec2 at = kSlot[c.slots[p][m]];
                EXPECT_EQ(item(j)->position(), at) << j;
                EXPECT_EQ(item(j)->textureName(), "Learning_Sub_item_" + std::to_string(c.fileLesson) + "_" +
                                                      std::to_string(j) + ".png");
                runner.tap(at);
                EXPECT_EQ(sounds(), std::vector<std::string>{sound(c.fileLesson, j)});
                // Lets this tap's 0.8 s lock run out; otherwise the next item's tap would be
                // ignored.
                runner.wait(0.8);
            }
        }
        // Past the last page the lower arrow does nothing.
        runner.tap(kNext);
        runner.wait(0.9);
        EXPECT_EQ(screen->currentPage, static_cast<int>(c.pages.size()));
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(shown(), c.pages.back());
    }
}

TEST_F(LessonFixture, FirstPageGrowsItemByItemFromOnePointFourSeconds)
{
    runUntil(runner, built + 1.4 - kFrame);
    EXPECT_TRUE(shown().empty());
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        const int j = m + 1;
        // Item m + 1 grows from 1.4 + 0.2 * m for 0.2 s: for m = 2, item 3 starts at 1.8 s and is
        // full at 2.0 s. One item's end is the next one's start, so from the second round on this
        // target is the moment already reached.
        runUntil(runner, built + 1.4 + 0.2 * m + kFrame);
        EXPECT_GT(item(j)->scaleX(), 0.0f);
        // At an even pace one frame is 1/12 of the growth, about 0.08, and two frames about 0.17,
        // so 0.2 leaves a frame of slack.
        EXPECT_LT(item(j)->scaleX(), 0.2f);
        if (j < 4) {
            EXPECT_FLOAT_EQ(item(j + 1)->scaleX(), 0.0f) << "the next one waits its 0.2 s";
        }
        runUntil(runner, built + 1.6 + 0.2 * m + kFrame);
        EXPECT_FLOAT_EQ(item(j)->scaleX(), 1.0f);
    }
}

// Times count from the tap: the arrow dips to 0.6 at 0.2 s and is back at 0.9 at 0.4 s, the old
// page is gone shortly after 0.6 s, the lock opens at 0.8 s, and the new items are full at 1.0,
// 1.2, 1.4 and 1.6 s.
TEST_F(LessonFixture, APageTurnPulsesShrinksGrowsAndHoldsTheLockForPointEight)
{
    runUntil(runner, built + 2.3);
    runner.dump();
    const double t0 = now();
    runner.tap(kNext);
    EXPECT_EQ(sounds(), std::vector<std::string>{"button-17.mp3"});
    // Page number, lock and arrow opacity change with the tap itself, well before the pictures do,
    // so during a turn currentPage doesn't tell which items are visible.
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_TRUE(screen->touchLock);
    EXPECT_EQ(screen->prevButton->opacity(), 255);

    runUntil(runner, t0 + 0.2);
    EXPECT_NEAR(screen->nextButton->scaleX(), 0.6f, 0.01f);
    runUntil(runner, t0 + 0.4);
    EXPECT_FLOAT_EQ(screen->nextButton->scaleX(), 0.9f);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4})) << "the old page stays until 0.4 s";
    runUntil(runner, t0 + 0.6 + 2 * kFrame);
    EXPECT_TRUE(shown().empty());

    // Still locked just before 0.8 s: neither the arrows nor an item react.
    runUntil(runner, t0 + 0.8 - 2 * kFrame);
    runner.tap(kPrev);
    runner.tap(kSlot[1]);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(screen->currentPage, 2);
    runUntil(runner, t0 + 0.8 + kFrame);
    EXPECT_FALSE(screen->touchLock);
    for (int m = 0; m < 4; ++m) {
        runUntil(runner, t0 + 1.0 + 0.2 * m + kFrame);
        EXPECT_FLOAT_EQ(item(5 + m)->scaleX(), 1.0f) << m;
    }

    // The upper arrow leads back, and dims itself on page 1.
    runner.tap(kPrev);
    runner.wait(1.7);
    EXPECT_EQ(screen->currentPage, 1);
    EXPECT_EQ(screen->prevButton->opacity(), 150);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4}));
    runner.dump();
    runner.tap(kPrev);
    runner.wait(0.9);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(screen->currentPage, 1);
}

TEST_F(LessonFixture, QuickTurnsLeaveNoPictureOfAnEarlierPageBehind)
{
    // A turn as soon as the lock lets go, while the fourth item of the page before still waits to grow.
    runUntil(runner, built + 2.3);
    for (const Vec2 arrow : {kNext, kNext, kPrev}) {
        runner.tap(arrow);
        // The fourth item of a turn is full only at 1.6 s, so a tap at about 0.82 s catches it
        // still waiting. If that wait outlived the turn, the item would pop up on a later page.
        runner.wait(0.8 + kFrame);
    }
    runner.wait(2);
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_EQ(shown(), (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(LessonFixture, AnItemPulsesAndSpeaksAndSentencesMayOverlapAfterTheLock)
{
    runUntil(runner, built + 2.3);
    runner.dump();
    const double t0 = now();
    runner.tap(kSlot[3]);
    EXPECT_EQ(sounds(), std::vector<std::string>{sound(1, 3)});
    EXPECT_TRUE(screen->touchLock);
    runUntil(runner, t0 + 0.2);
    EXPECT_NEAR(item(3)->scaleX(), 0.9f, 0.01f);
    runUntil(runner, t0 + 0.4);
    EXPECT_FLOAT_EQ(item(3)->scaleX(), 1.0f);

    runUntil(runner, t0 + 0.8 - 2 * kFrame);
    runner.tap(kSlot[4]);
    runner.tap(kNext);
    EXPECT_TRUE(sounds().empty()) << "inside the lock";
    EXPECT_EQ(item(4)->numberOfRunningActions(), 0u);
    runUntil(runner, t0 + 0.8 + kFrame);
    runner.tap(kSlot[4]);
    // Both fields come from one dump, because a second one would no longer hold this tap's sound.
    const auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{sound(1, 4)});
    EXPECT_EQ(state["stopAllEffects"], 0) << "the first sentence goes on";
}

TEST_F(LessonFixture, OnlyThePictureOfThePageShownTakesATap)
{
    // Lesson 2's last page leaves the lower places empty; the items of the other pages wait there at
    // scale 0, and a tap exactly on such a place must not speak for them.
    open(2);
    runUntil(runner, built + 2.3);
    for (int p = 2; p <= 5; ++p)
        turn(kNext);
    ASSERT_EQ(shown(), (std::vector<int>{17, 18}));
    // Makes sure the tap really lands on a hidden item: even at scale 0 its box contains its own
    // position, so a bounds test alone would accept the tap and something else has to refuse it.
    ASSERT_EQ(item(2)->position(), kSlot[2]);
    ASSERT_TRUE(item(2)->boundingBox().containsPoint(kSlot[2]));
    runner.dump();
    runner.tap(kSlot[2]);
    runner.tap(kSlot[4]);
    EXPECT_TRUE(sounds().empty());
    EXPECT_FALSE(screen->touchLock);
}

TEST_F(LessonFixture, WithThePopupShownItemsAndArrowsDoNothingAndALateBackKeyKeepsTheLock)
{
    runUntil(runner, built + 2.3);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    runner.tap(kSlot[1]);
    runner.tap(kNext);
    runner.wait(1);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(screen->currentPage, 1);

    runner.tap(kNo);
    ASSERT_FALSE(isExitShow);
    runner.tap(kNext); // a turn, and the back key before its page comes
    // 0.2 s lies before 0.4 s, when the old page would start to go. The page number is already 2,
    // but the change of pictures and the unlock are still to come, and the back key cancels both.
    runner.wait(0.2);
    runner.key(engine::keycode::Back);
    runner.tap(kNo);
    runner.wait(2);
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_TRUE(screen->touchLock) << "the unlock went with the cancelled timers";
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4})) << "the pending turn never completes";
    runner.dump();
    runner.tap(kSlot[1]);
    runner.tap(kPrev);
    EXPECT_TRUE(sounds().empty());
}

// Goes through the menus instead of setting the global by hand, so the table entries and the
// navigation are covered too. One runner serves all the entries in turn.
TEST(LessonsFromTheChooser, EveryLessonEntryOpensItsLesson)
{
    host::HeadlessRunner runner{appOptions()};
    for (const app::Sub_level_Screen::Activity& a : app::Sub_level_Screen::activityTable()) {
        if (std::string(a.screen) != "Learning_all_level")
            continue;
        SCOPED_TRACE(std::to_string(a.category) + "/" + std::to_string(a.item));
        ASSERT_TRUE(host::scenario::goToActivity(runner, a.category, a.item));
        auto* lesson = liveScreen<Learning_all_level>();
        ASSERT_NE(lesson, nullptr);
        EXPECT_EQ(lesson->lesson, a.value);
        EXPECT_EQ(Selected_learnig, a.value);
    }
}

TEST_F(LessonFixture, TappingTheSentencePanelReadsItAloudOnceALock)
{
    constexpr Vec2 kSentence{545, 400};
    // The sentence sound goes by the lesson's own number, unlike the item sounds: lesson 3 speaks
    // learning_main_Sound_3 while its items use files numbered 2.
    for (const int L : {1, 3, 6}) {
        SCOPED_TRACE(L);
        open(L);
        runUntil(runner, built + 2.3);
        runner.dump();
        runner.tap(kSentence);
        EXPECT_EQ(sounds(), std::vector<std::string>{"learning_main_Sound_" + std::to_string(L) + ".mp3"});
        EXPECT_TRUE(screen->touchLock);
        runner.tap(kSlot[1]);
        EXPECT_TRUE(sounds().empty()) << "the item waits the lock out";
        runner.wait(0.8 + kFrame);
    }
    // Lesson 6 is still open from the last round and its lock has run out, so the silence below is
    // due to the popup and not to the lock.
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    runner.tap(kSentence);
    EXPECT_TRUE(sounds().empty()) << "not from behind the popup";
}
