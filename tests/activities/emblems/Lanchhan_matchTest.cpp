// The emblem match's tests. Sections, in order: the fixture; the build and its shuffles; the
// level's arrival; drops (right, wrong, let go, picks of other levels); the level arrows and the
// level kept across visits; the back key and the popup during a drag; more apps; the names said.
#include "support/ScreenFixture.h"
#include "activities/emblems/Lanchhan_match.h"

#include "app/Globals.h"
#include "engine/data/Settings.h"
#include "engine/scene/ParticleSystem.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

using namespace testsupport;
using app::Lanchhan_match;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCount = Lanchhan_match::kCount;
constexpr Vec2 kNext{979, 100};
constexpr Vec2 kPrev{50, 100};
constexpr Vec2 kNo{906, 394};
constexpr Vec2 kMoreApps{968, 580};
/// On the board between the two rows of boxes: the probe (84 x 84) meets no box there.
constexpr Vec2 kNoBox{518, 440};

// The places of a level (design points).
constexpr Vec2 kGodAt[7] = {{}, {212, 513}, {477, 513}, {744, 513}, {212, 285}, {477, 285}, {744, 285}};
constexpr Vec2 kBoxAt[7] = {{}, {324, 565}, {591, 565}, {860, 565}, {324, 320}, {591, 320}, {860, 320}};
constexpr Vec2 kRowAt[7] = {{}, {190, 95}, {320, 95}, {450, 95}, {580, 95}, {710, 95}, {840, 95}};

// Sorts a copy and compares it with 1 to n. {3, 1, 2} passes; {1, 1, 3} fails on the duplicate,
// and an undrawn 0 fails too. An empty span passes.
bool isPermutation(std::span<const int> values)
{
    std::vector<int> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(values.size());
    std::iota(expected.begin(), expected.end(), 1);
    return sorted == expected;
}

struct EmblemMatchFixture : testsupport::ScreenFixture {
    Lanchhan_match* screen = nullptr;
    double built = 0; ///< when the screen's timers started counting

    void SetUp() override { open(1); }
    /// A new match screen opened on `level`.
    void open(int level)
    {
        // The level is a global that the screen picks up when it opens, so it has to be set before
        // openScreen.
        Lanchhan_count = level;
        screen = openScreen<Lanchhan_match>(runner);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->timers().size(), 1u);
        built = now() - screen->timers().front().elapsed;
        runner.dump();
    }
    /// Waits until the level is fully shown after the build.
    void levelShown() { runUntil(runner, built + 2.9); }
    /// Index of place k on the level shown.
    static int at(int k) { return Lanchhan_match::indexOf(Lanchhan_count, k); }
    // Goes through the global level, so the same k means another sprite after an arrow tap:
    // emblem(1) is index 1 on level 1 and index 7 on level 2.
    engine::Sprite* emblem(int k) const { return screen->emblems[at(k)]; }
    // rowOrder turns a place into a slot of the row. If rowOrder[2] is 5, the emblem of place 2
    // lies in the fifth slot. The answer changes with each new draw.
    Vec2 rowPlace(int k) const { return screen->rowSlots[screen->rowOrder[k]]; }
    /// The emblem of place k dragged (moving) from where it lies to `to`.
    void dragEmblem(int k, Vec2 to) { runner.drag(emblem(k)->position(), to); }
    /// An emblem put into its own box and the lock waited out.
    void place(int k)
    {
        dragEmblem(k, screen->boxSlots[k]);
        // The lock lasts 0.4 s after a drop; a shorter wait would make the next pick fail.
        runner.wait(0.5);
    }
    /// One accepted arrow tap, waited out until the new level stands.
    void changeLevel(Vec2 arrow)
    {
        // An arrow's change of level takes 2.2 s from the tap, counted from before the tap is
        // delivered.
        const double t = now();
        runner.tap(arrow);
        runUntil(runner, t + 2.3);
    }
    // Looks at the screen's direct children only. A burst that has finished is still counted,
    // since it stays in the tree, so tests that need a fresh count must allow for older ones.
    std::vector<engine::ParticleSystem*> bursts() const
    {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* n : screen->children())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(n))
                out.push_back(p);
        return out;
    }
    static int sounds(const nlohmann::ordered_json& state, const char* file)
    {
        return countWhere(state["sounds"], "file", file);
    }
};

} // namespace

TEST_F(EmblemMatchFixture, BuildPutsEachTirthankaraBesideHisBoxWithHisOwnEmblem)
{
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));
    ASSERT_NE(screen->backOverlay, nullptr);
    EXPECT_EQ(screen->backOverlay->localZOrder(), 10000);
    EXPECT_FALSE(screen->touchLock);
    EXPECT_EQ(screen->pickedIndex, 0);
    EXPECT_TRUE(isPermutation(screen->tirthankaraOrder.numbered()));

    EXPECT_EQ(screen->backgroundSprite->position(), (Vec2{512, 384}));
    EXPECT_EQ(screen->moreAppsButton->scaleX(), 0);
    EXPECT_EQ(screen->boardPanel->textureName(), "Lanchhan_match_penal.png");
    EXPECT_EQ(screen->boardPanel->position(), (Vec2{518, 326}));
    EXPECT_EQ(screen->nextButton->position(), (Vec2{979, 100}));
    EXPECT_EQ(screen->prevButton->position(), (Vec2{50, 100}));
    EXPECT_FLOAT_EQ(screen->nextButton->scaleX(), 0.7f * screen->sm);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    EXPECT_EQ(screen->prevButton->opacity(), 150);
    EXPECT_EQ(screen->dragMarker->textureName(), "Close_btn.png");
    EXPECT_EQ(screen->dragMarker->parent(), screen);
    // The marker lies behind everything at order -1. It serves as the drag probe: it follows the
    // finger, and its overlap with a box decides the drop.
    EXPECT_EQ(screen->dragMarker->localZOrder(), -1);
    EXPECT_EQ(screen->dragMarker->position(), (Vec2{518, 389}));
    EXPECT_FLOAT_EQ(screen->dragMarker->scaleX(), 0.7f * screen->sx);
    EXPECT_FLOAT_EQ(screen->dragMarker->scaleY(), 0.7f * screen->sy);

    for (int L = 1; L <= Lanchhan_match::kLevels; ++L) {
        EXPECT_EQ(screen->levelLayers[L]->localZOrder(), 1);
        EXPECT_EQ(screen->levelLayers[L]->scaleX(), 0);
        // Six places with three sprites each: Tirthankara, box and emblem.
        EXPECT_EQ(screen->levelLayers[L]->childrenInArrivalOrder().size(), 18u);
    }
    for (int i = 1; i <= kCount; ++i) {
        SCOPED_TRACE(i);
        // Index 14 gives L = 19 / 6 = 3 and k = 14 - 12 = 2, the second place of level 3.
        const int L = (i + 5) / 6, k = i - 6 * (L - 1);
        // The place follows from the index, but the picture number comes from the shuffled order.
        // The same number must name both Tirthankara and emblem, or the pair would not match.
        const std::string n = std::to_string(screen->tirthankaraOrder[i]);
        engine::Sprite* god = screen->godPictures[i];
        engine::Sprite* box = screen->boxes[i];
        engine::Sprite* item = screen->emblems[i];
        EXPECT_EQ(god->textureName(), "Lanchhan_god_" + n + ".png");
        EXPECT_EQ(item->textureName(), "Lanchhan_match_penal_item_" + n + ".png");
        EXPECT_EQ(box->textureName(), "Lanchhan_match_Box.png");
        EXPECT_EQ(box->tag(), 10 * i);
        // Box and emblem of one index share a tag, 140 for index 14, and no other index has it.
        EXPECT_EQ(item->tag(), box->tag());
        EXPECT_EQ(god->position(), kGodAt[k]);
        EXPECT_EQ(box->position(), kBoxAt[k]);
        const auto& onLevel = screen->levelLayers[L]->childrenInArrivalOrder();
        // Place 2 owns elements 3, 4 and 5 of its layer, in the order picture, box, emblem.
        const auto first = static_cast<std::size_t>(3 * k - 3);
        EXPECT_EQ(onLevel[first], god);
        EXPECT_EQ(onLevel[first + 1], box);
        EXPECT_EQ(onLevel[first + 2], item);
        for (engine::Sprite* s : {god, box, item}) {
            EXPECT_EQ(s->localZOrder(), 1);
            EXPECT_EQ(s->scaleX(), 0);
        }
    }
}

TEST_F(EmblemMatchFixture, EveryOrderDrawnIsATruePermutation)
{
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // The seed must be set before opening, because the order of the Tirthankaras is already
        // drawn when the screen is built.
        runner.seed(seed);
        open(1);
        EXPECT_TRUE(isPermutation(screen->tirthankaraOrder.numbered()));
        // The row is drawn by a timer about 1 s after the build, so its order can be checked only
        // after this wait.
        levelShown();
        EXPECT_TRUE(isPermutation(screen->rowOrder.numbered()));
        EXPECT_EQ(screen->duplicateCount, 0);
    }
    // Many more draws straight through the screen's own two operations.
    for (int draw = 0; draw < 200; ++draw) {
        // Order and flags are cleared before every draw. Without that, a valid permutation left
        // from the round before could pass the check even if nothing new had been drawn.
        screen->rowOrder.fill(0);
        screen->usedFlags6.fill(false);
        screen->Rendome_number(6, 1);
        ASSERT_TRUE(isPermutation(screen->rowOrder.numbered())) << draw;
        screen->tirthankaraOrder.fill(0);
        screen->usedFlags24.fill(false);
        screen->Rendome_number1(24, 1);
        ASSERT_TRUE(isPermutation(screen->tirthankaraOrder.numbered())) << draw;
        ASSERT_EQ(screen->duplicateCount, 0);
    }
}

TEST_F(EmblemMatchFixture, TheLevelComesAtOnePointFourPlaceByPlaceWithItsEmblemsShuffledInTheRow)
{
    runUntil(runner, built + 0.95);
    // The six zeros mark slots that have not been drawn; they are replaced somewhere between 0.95
    // and 1.1 s.
    EXPECT_EQ(std::count(screen->rowOrder.begin(), screen->rowOrder.end(), 0), 6) << "not drawn before 1.0 s";
    runUntil(runner, built + 1.1);
    EXPECT_TRUE(isPermutation(screen->rowOrder.numbered()));
    runUntil(runner, built + 1.45);
    for (int k = 1; k <= 6; ++k) {
        // The emblems are laid into their row slots while still at scale 0, so the player never
        // sees them jump there.
        EXPECT_EQ(emblem(k)->position(), rowPlace(k)) << k;
        EXPECT_EQ(emblem(k)->scaleX(), 0);
    }
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Place k grows from 1.4 + 0.2 * k for 0.2 s, and this is its midpoint: place 6 runs from
        // 2.6 to 2.8 s and is read at 2.7 s.
        runUntil(runner, built + 1.5 + 0.2 * k);
        for (engine::Sprite* s : {screen->godPictures[at(k)], screen->boxes[at(k)], emblem(k)})
            EXPECT_NEAR(s->scaleX(), 0.5f * screen->sm, 0.1f);
        if (k < 6) {
            EXPECT_EQ(emblem(k + 1)->scaleX(), 0);
        }
    }
    runUntil(runner, built + 2.8 + kFrame);
    for (int i = 1; i <= kCount; ++i) {
        // Only indices 1 to 6 belong to level 1; the other eighteen must still be at scale 0.
        const float expected = i <= 6 ? screen->sm : 0.0f;
        EXPECT_FLOAT_EQ(screen->godPictures[i]->scaleX(), expected) << i;
        EXPECT_FLOAT_EQ(screen->emblems[i]->scaleY(), expected) << i;
    }
    EXPECT_FLOAT_EQ(screen->levelLayers[1]->scaleX(), screen->sm);
}

TEST_F(EmblemMatchFixture, ARightDropSnapsIntoTheBoxAndBurstsThereAfterPointTwo)
{
    levelShown();
    // The sprite's index and its place are kept apart: pickedIndex counts through all levels,
    // pickedPlace within the level. On level 1 they happen to be equal.
    const int k = 2, i = at(k);
    const Vec2 box = screen->boxSlots[k];
    runner.down(emblem(k)->position());
    auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"),
              (std::vector<std::string>{"pickShape.mp3", "Lanchhan_name_Sound_" + std::to_string(screen->tirthankaraOrder[i]) + ".mp3"}))
        << "the pick says the emblem's name";
    EXPECT_TRUE(screen->touchLock);
    EXPECT_EQ(screen->pickedIndex, i);
    EXPECT_EQ(screen->pickedPlace, k);

    const Vec2 near{box.x + 20, box.y - 25}; // the probe still meets the box
    // The first move goes elsewhere, so that arriving at `near` shows the emblem and the marker
    // following every step and not just the first.
    runner.move({400, 300});
    runner.move(near);
    EXPECT_EQ(emblem(k)->position(), near);
    EXPECT_EQ(screen->dragMarker->position(), near);
    // While dragged, the emblem is raised to 1000 within its own layer, and goes back to 1 on
    // release.
    EXPECT_EQ(emblem(k)->localZOrder(), 1000);
    EXPECT_EQ(screen->levelLayers[1]->children().back(), emblem(k)) << "drawn over the others";

    const double t = now();
    runner.up({100, 700}); // where the finger lifts does not count; the probe does
    state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"rightShape.mp3"});
    EXPECT_EQ(screen->pickedIndex, 0);
    EXPECT_EQ(emblem(k)->localZOrder(), 1);
    // The burst is due 0.2 s after the drop, when the emblem has finished sliding into the box, so
    // nothing may show two frames earlier.
    runUntil(runner, t + 0.2 - 2 * kFrame);
    EXPECT_TRUE(bursts().empty());
    runUntil(runner, t + 0.2 + kFrame);
    EXPECT_EQ(emblem(k)->position(), box);
    // A right drop ends at the uniform scale; a wrong one ends at the separate x and y scales
    // instead.
    EXPECT_FLOAT_EQ(emblem(k)->scaleX(), screen->sm);
    ASSERT_EQ(bursts().size(), 1u);
    engine::ParticleSystem* burst = bursts().front();
    EXPECT_EQ(burst->fileName(), "fruit.plist");
    EXPECT_EQ(burst->position(), box);
    EXPECT_EQ(burst->localZOrder(), 1000);
    EXPECT_FLOAT_EQ(burst->duration(), 0.3f);

    // Locked until 0.4 s after the drop: the next emblem cannot be picked before.
    runUntil(runner, t + 0.4 - 2 * kFrame);
    runner.tap(emblem(3)->position());
    EXPECT_EQ(screen->pickedIndex, 0);
    EXPECT_EQ(sounds(runner.dump(), "pickShape.mp3"), 0);
    runUntil(runner, t + 0.4 + kFrame);
    EXPECT_FALSE(screen->touchLock);
    runner.down(emblem(3)->position());
    EXPECT_EQ(screen->pickedIndex, at(3));
    runner.up(emblem(3)->position());

    // The burst only stops emitting; it stays on the screen.
    runUntil(runner, t + 3);
    // Still exactly one: picking emblem 3 up and letting it go in the row added no burst.
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_FALSE(bursts().front()->isActive());
}

TEST_F(EmblemMatchFixture, AWrongDropGoesBackToItsRowPlaceAndSaysSoOnlyOverABox)
{
    struct Case {
        const char* name;
        Vec2 to;
        int wrongSounds;
    };
    levelShown();
    const int k = 4;
    // The three targets separate the two outcomes: only overlap with a foreign box is reported as
    // wrong, while empty board or the neighbouring picture sends the emblem back in silence.
    for (const Case& c : {Case{"another box", kBoxAt[1], 1}, Case{"no box", kNoBox, 0},
                          Case{"the picture beside its box", kGodAt[4], 0}}) {
        SCOPED_TRACE(c.name);
        dragEmblem(k, c.to);
        auto state = runner.dump();
        EXPECT_EQ(sounds(state, "wrongShape.mp3"), c.wrongSounds);
        EXPECT_EQ(sounds(state, "rightShape.mp3"), 0);
        EXPECT_EQ(screen->pickedIndex, 0);
        // The drag helper runs a frame after delivering the release, so the drop's own time is one
        // frame back; the offsets below would otherwise be a frame late.
        const double t = now() - kFrame; // the drop was delivered before the last frame
        runUntil(runner, t + 0.2 + kFrame);
        EXPECT_EQ(emblem(k)->position(), rowPlace(k));
        EXPECT_FLOAT_EQ(emblem(k)->scaleX(), screen->sx);
        EXPECT_FLOAT_EQ(emblem(k)->scaleY(), screen->sy);
        // The flight back takes 0.2 s but the lock 0.4 s, so the emblem has come to rest before it
        // can be picked again.
        EXPECT_TRUE(screen->touchLock);
        runUntil(runner, t + 0.4 + kFrame);
        EXPECT_FALSE(screen->touchLock);
        EXPECT_TRUE(bursts().empty());
    }
}

TEST_F(EmblemMatchFixture, APickLetGoWithoutMovingStaysWhereItIsSilently)
{
    levelShown();
    place(1);
    place(2);
    runner.dump();
    // The probe lies over box 2: tapping the emblem of box 1 would otherwise throw it back.
    for (const int k : {1, 3}) {
        SCOPED_TRACE(k);
        const Vec2 before = emblem(k)->position();
        const double t = now();
        runner.tap(before);
        EXPECT_EQ(screen->pickedIndex, 0);
        auto state = runner.dump();
        EXPECT_EQ(fieldOf(state["sounds"], "file").front(), "pickShape.mp3");
        EXPECT_EQ(state["sounds"].size(), 2u) << "and the emblem's name, nothing else";
        EXPECT_TRUE(screen->touchLock);
        // A pick without a move takes the same 0.4 s lock as a real drop.
        runUntil(runner, t + 0.4 - 2 * kFrame);
        EXPECT_TRUE(screen->touchLock);
        runUntil(runner, t + 0.4 + 2 * kFrame);
        EXPECT_FALSE(screen->touchLock);
        EXPECT_EQ(emblem(k)->position(), before);
        // The position alone could match before a return flight has started; having no action left
        // shows that none is coming.
        EXPECT_EQ(emblem(k)->numberOfRunningActions(), 0u);
        EXPECT_TRUE(runner.dump()["sounds"].empty());
    }
    EXPECT_EQ(emblem(1)->position(), screen->boxSlots[1]);

    // An emblem in its box can still be picked and dragged out again.
    dragEmblem(1, kNoBox);
    // Covers the 0.2 s flight back. The emblem's row slot stays reserved while it sits in the box,
    // so it returns to where it lay first.
    runner.wait(0.3);
    EXPECT_EQ(emblem(1)->position(), rowPlace(1));
}

TEST_F(EmblemMatchFixture, OnlyTheEmblemsOfTheLevelOnScreenCanBePicked)
{
    levelShown();
    // Leaves an emblem of level 1 at the box position that level 2 uses as well, as bait for the
    // tap below.
    place(1);
    changeLevel(kNext);
    ASSERT_EQ(Lanchhan_count, 2);
    // Level 1's emblems lie at scale 0 where level 2's lie now, and its first emblem in box 1.
    runner.dump();
    runner.tap(kBoxAt[1]);
    EXPECT_EQ(screen->pickedIndex, 0);
    EXPECT_FALSE(screen->touchLock);
    EXPECT_TRUE(runner.dump()["sounds"].empty());
    for (int j = 1; j <= 6; ++j) {
        SCOPED_TRACE(j);
        runner.down(kRowAt[j]);
        // Must stop on failure, because the index is used on the array right after; 0 stands for
        // nothing picked.
        ASSERT_GT(screen->pickedIndex, 0);
        EXPECT_EQ(Lanchhan_match::levelOf(screen->pickedIndex), 2);
        EXPECT_EQ(screen->emblems[screen->pickedIndex]->position(), kRowAt[j]);
        // Released at the same point without a move, so the emblem stays and the following slots
        // are undisturbed.
        runner.up(kRowAt[j]);
        runner.wait(0.5);
    }
}

TEST_F(EmblemMatchFixture, TheArrowsChangeTheLevelInTwoPointTwoSecondsAndDimAtTheEnds)
{
    levelShown();
    runner.tap(kPrev);
    auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_EQ(Lanchhan_count, 1);
    EXPECT_FALSE(screen->touchLock);

    const double t = now();
    runner.tap(kNext);
    state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button-17.mp3"});
    EXPECT_EQ(Lanchhan_count, 2);
    EXPECT_TRUE(screen->touchLock);
    EXPECT_EQ(screen->prevButton->opacity(), 255);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    // No pick while the level changes, though level 1 still stands for a moment.
    runUntil(runner, t + 0.3);
    // At 0.3 s the old level can still be seen and at 0.7 s it has gone; the taps cover both
    // halves of the change, and neither may pick anything.
    runner.tap(screen->emblems[1]->position());
    runUntil(runner, t + 0.7);
    runner.tap(kRowAt[1]);
    EXPECT_EQ(sounds(runner.dump(), "pickShape.mp3"), 0);
    EXPECT_EQ(screen->levelLayers[1]->scaleX(), 0);
    EXPECT_EQ(screen->emblems[1]->scaleX(), 0);
    runUntil(runner, t + 0.8 + 2 * kFrame);
    EXPECT_FALSE(screen->touchLock);
    // Index 12 is place 6 of level 2, the last to grow: it starts at 2.0 s and ends at 2.2 s, so
    // three frames earlier it must still be short of full size.
    runUntil(runner, t + 2.2 - 3 * kFrame);
    EXPECT_LT(screen->emblems[12]->scaleX(), screen->sm);
    runUntil(runner, t + 2.2 + kFrame);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_FLOAT_EQ(emblem(k)->scaleX(), screen->sm) << k;
        EXPECT_EQ(emblem(k)->position(), rowPlace(k)) << k;
    }
    EXPECT_TRUE(isPermutation(screen->rowOrder.numbered()));

    changeLevel(kNext);
    // Level 3 has neighbours on both sides, so the next arrow dims only with the step to level 4.
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    changeLevel(kNext);
    EXPECT_EQ(Lanchhan_count, 4);
    EXPECT_EQ(screen->nextButton->opacity(), 150);
    runner.dump();
    runner.tap(kNext);
    runner.frames(60);
    EXPECT_TRUE(runner.dump()["sounds"].empty());
    EXPECT_EQ(Lanchhan_count, 4);

    // Back to level 1: its emblems are laid into the row in the order of the new draw.
    for (int i = 0; i < 3; ++i)
        changeLevel(kPrev);
    EXPECT_EQ(Lanchhan_count, 1);
    EXPECT_EQ(screen->prevButton->opacity(), 150);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(emblem(k)->position(), rowPlace(k)) << k;
}

TEST_F(EmblemMatchFixture, TheLevelIsKeptAcrossVisitsWithANewShuffle)
{
    ASSERT_TRUE(host::scenario::goToActivity(runner, 4, 3));
    auto* first = liveScreen<Lanchhan_match>();
    ASSERT_NE(first, nullptr);
    // The helpers read `screen`, so it must point at the instance the chooser opened and not at
    // the one from SetUp.
    screen = first;
    runner.wait(3);
    changeLevel(kNext);
    changeLevel(kNext);
    ASSERT_EQ(Lanchhan_count, 3);
    // Copied by value, because the comparison comes after this visit's screen has been left.
    const std::vector<int> order(first->tirthankaraOrder.begin(), first->tirthankaraOrder.end());

    ASSERT_TRUE(host::scenario::goToActivity(runner, 4, 3));
    screen = liveScreen<Lanchhan_match>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Lanchhan_count, 3);
    EXPECT_EQ(screen->nextButton->opacity(), 255);
    EXPECT_EQ(screen->prevButton->opacity(), 255);
    // Chance could hardly repeat an order of 24 numbers, so equality would mean that the old
    // shuffle was kept.
    EXPECT_NE(std::vector<int>(screen->tirthankaraOrder.begin(), screen->tirthankaraOrder.end()), order);
    runner.wait(3);
    EXPECT_FLOAT_EQ(screen->levelLayers[3]->scaleX(), screen->sm);
    EXPECT_FLOAT_EQ(emblem(6)->scaleX(), screen->sm);
    EXPECT_EQ(screen->levelLayers[1]->scaleX(), 0);
}

TEST_F(EmblemMatchFixture, BackKeyWhileAReleaseIsPendingLeavesTheScreenLocked)
{
    struct Case {
        const char* name;
        bool afterDrop;
    };
    for (const Case& c : {Case{"after a drop", true}, Case{"after an arrow", false}}) {
        SCOPED_TRACE(c.name);
        // Level 2 has a level on either side, so both arrows would answer if the lock were off.
        open(2);
        levelShown();
        const double t = now();
        // Either branch leaves a release waiting, due 0.4 s after a drop or 0.8 s after an arrow.
        if (c.afterDrop)
            dragEmblem(1, screen->boxSlots[1]);
        else
            runner.tap(kNext);
        // Early enough that neither the release nor the burst, due at 0.2 s, has run when the key
        // clears the timers.
        runUntil(runner, now() + 0.1);
        runner.key(engine::keycode::Back);
        ASSERT_TRUE(isExitShow);
        EXPECT_TRUE(screen->timers().empty());
        runUntil(runner, t + 3);
        runner.tap(kNo);
        ASSERT_FALSE(isExitShow);
        runner.frames(1);
        runner.dump();
        EXPECT_TRUE(screen->touchLock);
        EXPECT_TRUE(bursts().empty()) << "the burst went with the timers";
        if (!c.afterDrop) {
            // The level number changes with the tap and survives the cancelled change, so the
            // number and the layer on display differ from here on.
            EXPECT_EQ(Lanchhan_count, 3);
            EXPECT_EQ(screen->levelLayers[3]->scaleX(), 0) << "the new level never came";
            EXPECT_FLOAT_EQ(screen->levelLayers[2]->scaleX(), screen->sm);
        }
        // Emblem and both arrows are tried, since the one lock guards them all.
        runner.tap(emblem(2)->position());
        runner.tap(kNext);
        runner.tap(kPrev);
        runner.frames(60);
        EXPECT_TRUE(runner.dump()["sounds"].empty());
        EXPECT_EQ(screen->pickedIndex, 0);
    }
}

TEST_F(EmblemMatchFixture, ADragUnderWayWhenThePopupOpensStillEndsWithItsDrop)
{
    levelShown();
    runner.down(emblem(5)->position());
    runner.move({500, 200});
    // Clears the timers while the emblem is still held. The release timer is created only by the
    // later drop, so it escapes the clearing and the lock can lift.
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.move(screen->boxSlots[5]);
    runner.up(screen->boxSlots[5]);
    auto state = runner.dump();
    EXPECT_EQ(sounds(state, "rightShape.mp3"), 1);
    runner.wait(0.5);
    EXPECT_EQ(emblem(5)->position(), screen->boxSlots[5]);
    EXPECT_FALSE(screen->touchLock) << "the drop scheduled its own release";
    runner.tap(emblem(6)->position());
    EXPECT_EQ(screen->pickedIndex, 0) << "but the popup still blocks picks";
    runner.tap(kNo);
    runner.frames(1);
    // With the popup gone and the lock already lifted, the emblem that was refused a moment ago
    // can be picked.
    runner.down(emblem(6)->position());
    EXPECT_EQ(screen->pickedIndex, at(6));
    runner.up(emblem(6)->position());
}

TEST_F(EmblemMatchFixture, TheInvisibleMoreAppsButtonIsNeverPressed)
{
    levelShown();
    runner.tap({kMoreApps.x, kMoreApps.y - 0.5f});
    runner.tap(kMoreApps);
    runner.frames(40);
    EXPECT_TRUE(runner.dump()["urls"].empty()) << "screen and overlay both hide a button at this point";
    EXPECT_FLOAT_EQ(screen->moreAppsButton->scaleX(), 0.0f);
    EXPECT_FALSE(screen->touchLock);
}

TEST_F(EmblemMatchFixture, TappingATirthankaraSaysHisNameAndAFinishedLevelCheersOnce)
{
    levelShown();
    for (int k = 1; k <= Lanchhan_match::kPerLevel; ++k) {
        SCOPED_TRACE(k);
        runner.tap(screen->godSlots[k]);
        EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"),
                  std::vector<std::string>{"God_name_Sound_" + std::to_string(screen->tirthankaraOrder[at(k)]) + ".mp3"});
    }
    // One placed and taken out again, four more placed, and the sixth let go away from its box: no cheer.
    place(1);
    // A row slot meets no box, so this takes emblem 1 out again and it flies back to its own
    // place; the level must stop counting it as placed.
    dragEmblem(1, rowPlace(3));
    runner.wait(0.5);
    for (int k = 2; k <= 5; ++k)
        place(k);
    // Box 1 is empty at this point, but it is not the sixth emblem's box, so the drop must not
    // count.
    dragEmblem(6, screen->boxSlots[1]);
    runner.wait(1.0);
    EXPECT_EQ(sounds(runner.dump(), "cheer.mp3"), 0);
    // Now five are in place. Counting drops instead of emblems in their boxes would give six here
    // and cheer too early.
    place(1);
    runner.wait(1.0);
    EXPECT_EQ(sounds(runner.dump(), "cheer.mp3"), 0);
    dragEmblem(6, screen->boxSlots[6]);
    const double t = now(); // the drop, at the drag's end
    // The burst starts at 0.2 s and emits for 0.3 s, so it is over at 0.5 s; the cheer follows at
    // 0.6 s.
    runUntil(runner, t + 0.6 - 2 * kFrame);
    EXPECT_EQ(sounds(runner.dump(), "cheer.mp3"), 0) << "after the burst";
    runUntil(runner, t + 0.6 + 2 * kFrame);
    EXPECT_EQ(sounds(runner.dump(), "cheer.mp3"), 1);

    // The cheer waits its moment; the exit popup coming up meanwhile silences it.
    open(1);
    levelShown();
    for (int k = 1; k <= 5; ++k)
        place(k);
    dragEmblem(6, screen->boxSlots[6]);
    // The last drop is accepted but its cheer is still 0.5 s away, so the back key finds it
    // pending.
    runner.wait(0.1);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    // Runs well past the 0.6 s mark, so a cheer that was merely delayed would be heard as well.
    runner.wait(1.0);
    EXPECT_EQ(sounds(runner.dump(), "cheer.mp3"), 0);
}
