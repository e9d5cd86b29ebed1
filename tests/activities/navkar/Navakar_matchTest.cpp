// The Navkar match's tests. Sections, in order: the fixture; the build and its shuffles; the level
// arrows and their locks; drops and picks; the balloon game; broken level data; the popup's stuck
// flag; placed pieces saying themselves; place touch areas.
#include "support/ScreenFixture.h"
#include "support/TempFolder.h"
#include "activities/navkar/Navakar_match.h"

#include "app/Globals.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace testsupport;
using app::Navakar_match;
using engine::Vec2;

namespace {

// One step of the runner's clock at 60 frames a second. Deadlines are checked a frame or two on
// either side, so a change that comes early fails as surely as one that comes late.
constexpr double kFrame = 1.0 / 60.0;
// Tap points inside the two level arrows. Nothing ties them to the arrows' sprites, so a change of
// layout has to be copied here by hand.
constexpr Vec2 kNext{979, 326};
constexpr Vec2 kPrev{50, 326};

// Holds a borrowed pointer to the screen under test. An arrow replaces the whole scene, after
// which `screen` is out of date: a test that goes on has to fetch the new one with liveScreen and
// store it here, because the helpers below all read through it.
struct MatchFixture : testsupport::ScreenFixture {
    Navakar_match* screen = nullptr;

    void SetUp() override { open(1); }
    /// A fresh screen on `level`.
    void open(int level)
    {
        // Set before the screen is opened, because the build reads this global to choose its
        // level.
        level_count = level;
        screen = openScreen<Navakar_match>(runner);
        // A fatal assertion needs a function that returns void, so the new screen is handed over
        // through the field.
        ASSERT_NE(screen, nullptr);
        runner.frames(2);
        // A dump reports what was recorded since the one before. Dropping this one keeps the
        // build's sounds and host calls out of the test's first real dump.
        runner.dump();
    }
    // Pieces and places are numbered from 1 to pieceCount. This reads where the text stands now,
    // while place() reads the layout's own table.
    Vec2 choice(int i) const { return screen->choiceTexts[i]->position(); }
    Vec2 place(int i) const { return screen->targetPositions[i]; }
    /// Picks choice i and drags it to `to`; then waits out the pick's 0.7 s lock.
    nlohmann::ordered_json dragPiece(int i, Vec2 to)
    {
        runner.drag(choice(i), to, 6);
        // Taken before the wait, so the returned state holds the sounds of the drop itself. Fields
        // a test reads from `screen` afterwards are 0.75 s younger, when a piece sent back has
        // already settled.
        auto state = runner.dump();
        runner.wait(0.75);
        return state;
    }
    std::vector<std::string> sounds(const nlohmann::ordered_json& state) const { return fieldOf(state["sounds"], "file"); }
    int balloons() const
    {
        int n = 0;
        // Piece tags are 10 times the piece number, far below the base, and balloons are numbered
        // from 1 upwards, so a tag above the base marks a balloon.
        for (const engine::Node* child : screen->children())
            n += child->tag() > Navakar_match::kBalloonTagBase ? 1 : 0;
        return n;
    }
    /// Places every piece of the level; the last drop starts the balloon game.
    void solve()
    {
        // The last dragPiece also waits out its 0.75 s, so the balloon game is already that old
        // when solve returns. A test that needs the exact moment of the last drop has to do that
        // drag itself.
        for (int i = 1; i <= screen->pieceCount; ++i)
            dragPiece(i, place(i));
        ASSERT_EQ(screen->matchedCount, screen->pieceCount);
    }
};

} // namespace

TEST_F(MatchFixture, BuildLaysOutThePlacesOfTheLevelAndAShuffleOfItsChoices)
{
    // The two ends and one level between them: 1 must dim the previous arrow, 9 the next one, and
    // 5 neither.
    for (const int level : {1, 5, 9}) {
        SCOPED_TRACE(level);
        open(level);
        const auto state = runner.dump();
        const auto& f = state["fields"];
        const int n = screen->pieceCount;
        EXPECT_EQ(f["pieceCount"], n);
        ASSERT_GE(n, 2);
        std::set<int> order;
        for (int i = 1; i <= n; ++i) {
            // Collected in a set so that three checks prove a permutation: n different values, the
            // smallest 1 and the largest n. With n = 3 that leaves just {1, 2, 3}; a repeated
            // number would make the set smaller.
            order.insert(screen->choiceOrder[i]);
            EXPECT_EQ(screen->targetPieces[i]->position(), place(i));
            EXPECT_EQ(screen->targetPieces[i]->localZOrder(), -1) << "hidden behind the background";
            EXPECT_FLOAT_EQ(screen->targetPieces[i]->scaleX(), 0.5f);
            // Unpicked drag pieces are parked far outside the 1024-wide screen, so a piece still
            // at this point has not been picked up.
            EXPECT_EQ(screen->dragPieces[i]->position(), (Vec2{10000, 10000}));
            EXPECT_EQ(screen->dragPieces[i]->tag(), 10 * i);
            // The text stands 5 points right of and above its slot. The drag piece goes back to
            // the slot itself, without this offset, as the wrong-drop test checks.
            EXPECT_EQ(choice(i), (screen->choicePositions[i] + Vec2{5, 5}));
            EXPECT_FLOAT_EQ(screen->choiceTexts[i]->scaleX(), 1.5f);
            // The picture is looked up by the piece's number i and not by choiceOrder[i], so a
            // shuffle must not change which picture belongs to a piece.
            EXPECT_EQ(screen->choiceTexts[i]->textureName(),
                      "navkar_penal_text_" + std::to_string(level) + "_" + std::to_string(i) + ".png");
        }
        EXPECT_EQ(order.size(), static_cast<std::size_t>(n)) << "choiceOrder is a permutation";
        EXPECT_EQ(*order.begin(), 1);
        EXPECT_EQ(*order.rbegin(), n);
        EXPECT_EQ(screen->dragMarker->localZOrder(), -1);
        EXPECT_EQ(screen->linePanel->textureName(), "Main_txt_in_penal_" + std::to_string(level) + ".png");
        // Lit arrows at 255, the one past an end dimmed.
        EXPECT_EQ(screen->prevButton->opacity(), level == 1 ? 150 : 255);
        EXPECT_EQ(screen->nextButton->opacity(), level == 9 ? 150 : 255);
        EXPECT_FLOAT_EQ(screen->nextButton->scaleX(), 0.7f);
    }
}

TEST_F(MatchFixture, EveryBuildAsksForAnInterstitialAndShufflesAnewWhileThePlacesStay)
{
    std::set<std::vector<int>> layouts;
    // Six builds, since two can agree by chance. With fair shuffles of three pieces, the other
    // five would all repeat the first once in 6 to the 5th power, 7776 runs.
    for (int visit = 0; visit < 6; ++visit) {
        open(4);
        const auto state = runner.dump();
        EXPECT_EQ(countWhere(state["host"], "method", "showInterstitial"), 0) << "counted at the build, before this dump";
        // The copy covers slots 0 to pieceCount - 1 and so stops short of the last piece. In a
        // permutation the other numbers settle the last one, so different shuffles still give
        // different vectors.
        std::vector<int> order(screen->choiceOrder.begin(), screen->choiceOrder.begin() + screen->pieceCount);
        layouts.insert(order);
        EXPECT_EQ(place(1), screen->targetPieces[1]->position());
    }
    EXPECT_GT(layouts.size(), 1u) << "two builds of a level give, as a rule, different layouts";

    // Built by hand this time: open() ends with a dump, which would swallow the build's host call.
    // Here the first dump after the build is the one examined, and it must show exactly one
    // request.
    level_count = 4;
    engine::Director::instance().replaceScene(Navakar_match::createScene());
    runner.frames(2);
    EXPECT_EQ(countWhere(runner.dump()["host"], "method", "showInterstitial"), 1);
}

TEST_F(MatchFixture, ArrowsChangeTheLevelAfterPointFourSecondsAndLockForPointEight)
{
    // Starting at 8 lets a single tap reach the last level, so the same tap also shows the next
    // arrow being dimmed.
    open(8);
    const double t0 = now();
    runner.tap(kNext);
    auto state = runner.dump();
    // The number changes with the tap, while the scene for it comes 0.4 s later. In between,
    // level_count is ahead of what is on the screen.
    EXPECT_EQ(level_count, 9);
    EXPECT_EQ(sounds(state), std::vector<std::string>{"button-17.mp3"});
    EXPECT_EQ(screen->nextButton->opacity(), 150) << "dimmed at once";
    EXPECT_EQ(screen->prevButton->opacity(), 255);
    EXPECT_TRUE(screen->touchLock);
    runUntil(runner, t0 + 0.3);
    // The previous arrow is still lit at 255, so the lock must be what stops this tap. Tapping the
    // dimmed next arrow would prove nothing about the lock.
    runner.tap(kPrev);
    EXPECT_EQ(level_count, 9) << "a second arrow within 0.8 s is ignored";
    EXPECT_TRUE(runner.dump()["sounds"].empty());

    // One frame before the deadline the old screen must still be running, and two frames after it
    // a new one.
    runUntil(runner, t0 + 0.4 - kFrame);
    EXPECT_EQ(liveScreen<Navakar_match>(), screen);
    runUntil(runner, t0 + 0.4 + 2 * kFrame);
    auto* rebuilt = liveScreen<Navakar_match>();
    ASSERT_NE(rebuilt, nullptr);
    // From here `screen` points to the replaced scene. It is compared but not read through until
    // it is given the new screen below.
    EXPECT_NE(rebuilt, screen);
    EXPECT_EQ(rebuilt->linePanel->textureName(), "Main_txt_in_penal_9.png");
    EXPECT_EQ(rebuilt->nextButton->opacity(), 150);
    screen = rebuilt;
    runner.dump();
    runner.tap(kNext);
    EXPECT_EQ(level_count, 9);
    EXPECT_TRUE(runner.dump()["sounds"].empty()) << "a dimmed arrow does nothing";
}

TEST_F(MatchFixture, BackKeyWithinPointFourOfAnArrowKeepsTheOldLevelAndTheLockForGood)
{
    runner.tap(kNext);
    // Six frames are 0.1 s, well inside the 0.4 s before the level change, so the back key finds
    // that change still pending.
    runner.frames(6);
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.tap(host::scenario::road::kPopupNo);
    // Two seconds outlast both the 0.4 s of the level change and the 0.8 s of the lock, so neither
    // can still be on its way when the checks run.
    runner.wait(2);
    // The number was raised by the tap and is not taken back, so the global says 2 while the panel
    // still shows level 1.
    EXPECT_EQ(level_count, 2);
    EXPECT_EQ(liveScreen<Navakar_match>(), screen) << "the level change was cancelled";
    EXPECT_EQ(screen->linePanel->textureName(), "Main_txt_in_penal_1.png");
    EXPECT_TRUE(screen->touchLock);
    runner.drag(choice(1), place(1), 6);
    EXPECT_EQ(screen->matchedCount, 0) << "no pick while locked";
}

TEST_F(MatchFixture, RightDropSnapsTheSparkleAndCountsWrongDropGoesBackShrinking)
{
    // Piece 1 on piece 2's place: wrong, with the sound.
    auto state = dragPiece(1, place(2));
    EXPECT_EQ(sounds(state), std::vector<std::string>{"wrongShape.mp3"});
    // This and the following fields are read after dragPiece's 0.75 s, long enough for the 0.5 s
    // return to end. The drag piece finishes at scale 0 on its slot, and the choice text takes
    // over again.
    EXPECT_EQ(screen->matchedCount, 0);
    EXPECT_TRUE(screen->choiceTexts[1]->isVisible()) << "shown again after 0.5 s";
    EXPECT_EQ(screen->dragPieces[1]->position(), screen->choicePositions[1]);
    EXPECT_FLOAT_EQ(screen->dragPieces[1]->scaleX(), 0.0f);

    // Dropped on empty space: back, silently.
    state = dragPiece(1, {512, 700});
    EXPECT_TRUE(sounds(state).empty());
    EXPECT_TRUE(screen->choiceTexts[1]->isVisible());

    // Its own place: a 0.2 s move there, the count, a burst at z 1002 and the sound.
    const double t0 = now();
    // Let go 6 points right and 4 below the centre, so that ending exactly on the place shows a
    // snap. Plain drag is used because dragPiece would wait 0.75 s, longer than the 0.3 s burst
    // inspected below.
    runner.drag(choice(2), place(2) + Vec2{6, -4}, 6);
    state = runner.dump();
    EXPECT_EQ(sounds(state), std::vector<std::string>{"rightShape.mp3"});
    EXPECT_EQ(screen->matchedCount, 1);
    EXPECT_EQ(screen->selectedPiece, 0);
    EXPECT_FALSE(screen->choiceTexts[2]->isVisible()) << "a placed piece cannot be picked again";
    ASSERT_NE(screen->matchParticles, nullptr);
    EXPECT_EQ(screen->matchParticles->localZOrder(), 1002);
    EXPECT_EQ(screen->matchParticles->position(), place(2));
    EXPECT_FLOAT_EQ(screen->matchParticles->duration(), 0.3f);
    // One frame for each of the six drag steps, 0.2 s for the move and two frames to spare: 0.1 +
    // 0.2 + 0.033, about 0.33 s after t0.
    runUntil(runner, t0 + 6 * kFrame + 0.2 + 2 * kFrame);
    EXPECT_EQ(screen->dragPieces[2]->position(), place(2));
    EXPECT_EQ(screen->dragPieces[2]->localZOrder(), 10);
}

TEST_F(MatchFixture, APickTakesTheLockForPointSevenSeconds)
{
    // The pick happens on touch down, before any movement, and that is where the lock begins.
    runner.down(choice(1));
    EXPECT_EQ(screen->selectedPiece, 1);
    runner.up(choice(1));
    // Ten frames are about 0.17 s, so the next drag starts well inside the 0.7 s lock. Its whole
    // path is ignored, including the release on the right place.
    runner.frames(10);
    runner.drag(choice(2), place(2), 4);
    EXPECT_EQ(screen->matchedCount, 0) << "a pick within 0.7 s of the last is ignored";
    runner.wait(0.7);
    runner.drag(choice(2), place(2), 4);
    EXPECT_EQ(screen->matchedCount, 1);
}

TEST_F(MatchFixture, AChoiceTappedWithoutMovingIsNoDrop)
{
    // The probe starts on the line panel's centre, on piece 2's place: as tapped, three taps would
    // have counted three right drops.
    ASSERT_TRUE(screen->dragMarker->boundingBox().intersectsRect(screen->targetPieces[2]->boundingBox()));
    for (int tap = 0; tap < 3; ++tap) {
        runner.tap(choice(2));
        // Waiting out the lock makes each of the three taps a pick of its own; without it, later
        // taps would be swallowed and the test would check less than it seems to.
        runner.wait(0.75);
    }
    const auto state = runner.dump();
    EXPECT_TRUE(sounds(state).empty());
    EXPECT_EQ(screen->matchedCount, 0);
    EXPECT_EQ(screen->dragPieces[2]->position(), (Vec2{10000, 10000}));
    EXPECT_TRUE(screen->choiceTexts[2]->isVisible());
    // It stays pickable.
    runner.drag(choice(2), place(2), 6);
    EXPECT_EQ(screen->matchedCount, 1);
}

TEST_F(MatchFixture, TheLastDropStartsTheBalloonsOfOneColourFromTwoAndAHalfSecondsUntilFifteen)
{
    // All but the last piece go through the helper. The last is dragged by hand, so that t0 is the
    // moment of the release, from which the game's times are counted.
    for (int i = 1; i < screen->pieceCount; ++i)
        dragPiece(i, place(i));
    const int last = screen->pieceCount;
    runner.down(choice(last));
    // Four moves, to a quarter, half, three quarters and the whole of the way. Dividing by 4.0f
    // matters, since whole-number division would give 0 for the first three.
    for (int k = 1; k <= 4; ++k)
        runner.move(choice(last) + (place(last) - choice(last)) * (k / 4.0f));
    const double t0 = now();
    runner.up(place(last));
    ASSERT_NE(screen->fruitParticles, nullptr) << "at the touch end itself";
    EXPECT_EQ(screen->fruitParticles->localZOrder(), 2);
    EXPECT_EQ(screen->fruitParticles->position(), screen->panelBackground->position());

    // The counter runs on through the whole process, so this test compares differences and not
    // absolute numbers.
    const int before = balloonCounter;
    runner.dump();
    runUntil(runner, t0 + 2.0 - kFrame);
    EXPECT_EQ(countWhere(runner.dump()["sounds"], "file", "cheer.mp3"), 0);
    runUntil(runner, t0 + 2.0 + kFrame);
    EXPECT_EQ(countWhere(runner.dump()["sounds"], "file", "cheer.mp3"), 1) << "the balloons come with a cheer";
    runUntil(runner, t0 + 2.5 - kFrame);
    EXPECT_EQ(balloonCounter, before);
    runUntil(runner, t0 + 2.5 + kFrame);
    EXPECT_EQ(balloonCounter, before + 1);
    // The colour is drawn from 1 to 4, and the number is part of the balloon's picture name.
    EXPECT_GE(selectedBalloon, 1);
    EXPECT_LE(selectedBalloon, 4);
    std::set<std::string> pictures;
    // Looks at the living balloons each half second, the spawning interval, so that even a late
    // balloon of another colour would put a second name in the set.
    for (double t = 3; t < 15; t += 0.5) {
        runUntil(runner, t0 + t);
        for (const engine::Node* child : screen->children())
            if (child->tag() > Navakar_match::kBalloonTagBase)
                pictures.insert(static_cast<const engine::Sprite*>(child)->textureName());
    }
    EXPECT_EQ(pictures, std::set<std::string>{"balloon" + std::to_string(selectedBalloon) + ".png"}) << "one colour a game";
    runUntil(runner, t0 + 15 + kFrame);
    // Balloons come at 2.5, 3.0 and so on up to 14.5 s: (14.5 - 2.5) / 0.5 + 1 = 25. One at 15 s
    // would make 26, so the stop has to win at that moment.
    const int made = balloonCounter - before;
    EXPECT_EQ(made, 25) << "one every 0.5 s from 2.5 s until the stop at 15 s";
    // The last balloon starts at 14.5 s, and a rise takes at most 12 s, so it is gone by 26.5 s.
    // At 28 s no balloon may be left.
    runUntil(runner, t0 + 28);
    EXPECT_EQ(balloonCounter - before, made) << "the spawner stopped";
    EXPECT_EQ(balloons(), 0) << "every balloon rose out of sight and went";
}

TEST_F(MatchFixture, BalloonsRiseFromBelowAtARandomXAndTheOlderOfTwoPopsWithABurst)
{
    solve();
    runner.wait(3.1); // two balloons up
    ASSERT_GE(balloons(), 2);
    const int k = balloonCounter;
    // The tag is the base plus the balloon's number, so the newest has the current counter and the
    // one made before it has one less.
    auto* older = static_cast<engine::Sprite*>(screen->childByTag(Navakar_match::kBalloonTagBase + k - 1));
    auto* newer = static_cast<engine::Sprite*>(screen->childByTag(Navakar_match::kBalloonTagBase + k));
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(older->localZOrder(), 5000);
    const auto& rise = older->actions().front();
    EXPECT_NE(rise->describe().find("MoveTo("), std::string::npos);
    // Lay the newer one over the older and tap there: the older (lower number) pops.
    newer->setPosition(older->position());
    // Clears the cheer and whatever else the game has recorded, so the list after the tap can be
    // compared as a whole.
    runner.dump();
    runner.tap(older->position());
    auto state = runner.dump();
    EXPECT_EQ(sounds(state), std::vector<std::string>{"bubble_burst.mp3"});
    EXPECT_NE(older->actions().back()->describe().find("Animate"), std::string::npos);
    // The newer balloon still has just its rise: one tap pops one balloon even where two overlap.
    EXPECT_EQ(newer->numberOfRunningActions(), 1u);
    runner.wait(0.3);
    EXPECT_EQ(screen->childByTag(Navakar_match::kBalloonTagBase + k - 1), nullptr) << "gone after its burst";
    EXPECT_NE(screen->childByTag(Navakar_match::kBalloonTagBase + k), nullptr);
}

TEST_F(MatchFixture, BalloonNumbersGrowAcrossVisitsAndEachGameDrawsItsColour)
{
    solve();
    runner.wait(4);
    const int firstGame = balloonCounter;
    ASSERT_GT(firstGame, 0);
    std::set<int> colours{selectedBalloon};
    for (int visit = 0; visit < 6; ++visit) {
        // The levels go 1, 2, 3, 1, 2, 3, so both the running number and the new draw are tested
        // across changes of level and not just on one screen.
        open(1 + visit % 3);
        solve();
        runner.wait(2.6);
        EXPECT_GT(balloonCounter, firstGame);
        const engine::Node* newest = screen->childByTag(Navakar_match::kBalloonTagBase + balloonCounter);
        ASSERT_NE(newest, nullptr) << "tag 9000000 + k, k counted for the whole process";
        colours.insert(selectedBalloon);
    }
    // Seven games are drawn in all, counting the first. With four equally likely colours, the
    // other six would all match it once in 4 to the 6th power, 4096 runs.
    EXPECT_GT(colours.size(), 1u) << "every game draws its colour again";
}

TEST_F(MatchFixture, AnArrowTapDuringTheGameAlsoPopsABalloonUnderIt)
{
    solve();
    runner.wait(3.0);
    auto* balloon = screen->childByTag(Navakar_match::kBalloonTagBase + balloonCounter);
    ASSERT_NE(balloon, nullptr);
    // Without this the balloon would keep rising towards its target and could leave the arrow
    // before the tap.
    balloon->stopAllActions();
    balloon->setPosition(kNext);
    runner.dump();
    runner.tap(kNext);
    const auto state = runner.dump();
    // The order matters: the arrow's sound comes first and the burst second, so the arrow handles
    // the touch without using it up.
    EXPECT_EQ(sounds(state), (std::vector<std::string>{"button-17.mp3", "bubble_burst.mp3"}));
    EXPECT_EQ(level_count, 2);
}

TEST_F(MatchFixture, ALevelArrowJustBeforeTheStopOfTheGameStillChangesTheLevel)
{
    solve();
    const double t0 = now();
    // 0.1 s before the 15 s stop: the level change is due 0.3 s after it.
    runUntil(runner, t0 + 14.9);
    runner.tap(kNext);
    runUntil(runner, t0 + 15.6);
    auto* rebuilt = liveScreen<Navakar_match>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, screen) << "the stop of the balloons cancels only the spawner";
    EXPECT_EQ(rebuilt->linePanel->textureName(), "Main_txt_in_penal_2.png");
    runner.wait(0.5);
    EXPECT_FALSE(rebuilt->touchLock);
}

TEST_F(MatchFixture, ABalloonStartsJustBelowTheBottomInsideTheWidthAndRisesToTheWindowsWidth)
{
    solve();
    runner.wait(2.5 + kFrame);
    const auto* balloon = static_cast<const engine::Sprite*>(screen->childByTag(Navakar_match::kBalloonTagBase + balloonCounter));
    ASSERT_NE(balloon, nullptr);
    const float w = balloon->contentSize().width;
    const engine::Rect box = balloon->boundingBox();
    EXPECT_GE(box.origin.x, 0);
    EXPECT_LE(box.origin.x + box.size.width, 1024);
    EXPECT_LT(box.origin.y + box.size.height, 5) << "just below the bottom edge at first";
    const std::string rise = balloon->actions().front()->describe();
    // The target is written with a whole-numbered x, so the balloon's position is cut to an int
    // before searching. Finding the same x in the target means that the rise is vertical.
    const int x = static_cast<int>(balloon->position().x);
    EXPECT_NE(rise.find("," + std::to_string(x) + ",1024)"), std::string::npos) << rise;
    // The 7 skips the seven characters of "MoveTo(", and stod then stops at the comma:
    // "MoveTo(8,300,1024)" gives 8.
    const double seconds = std::stod(rise.substr(rise.find("MoveTo(") + 7));
    EXPECT_GE(seconds, 5);
    EXPECT_LE(seconds, 12);
    EXPECT_GE(x, static_cast<int>(w / 2));
}

namespace {

/// The real pack with its level data replaced: every file linked, GetData.plist written anew.
std::string packWithLevelData(const std::string& name, const std::string& xml)
{
    namespace fs = std::filesystem;
    const fs::path dir = tempFolder("pack-" + name);
    for (const auto& entry : fs::directory_iterator(VELMORA_SOURCE_ASSETS)) {
        const fs::path link = dir / entry.path().filename();
        std::error_code ec;
        // The level file must not be linked: writing to it below would follow the link and
        // overwrite the real asset. The exists test lets a folder left from an earlier run be used
        // again, and the error code keeps a failed link from throwing.
        if (entry.path().filename() != "GetData.plist" && !fs::exists(link, ec))
            fs::create_symlink(entry.path(), link, ec);
    }
    // Empty text means that no file is written at all, which is how the "missing" case is made.
    // The stream is a temporary, so the file is flushed and closed by the end of the statement.
    if (!xml.empty())
        std::ofstream(dir / "GetData.plist") << xml;
    return dir.string();
}

std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// x and y are whole XML elements, not bare numbers, so that a case can pass a wrong type such as
// <true/>.
std::string entry(const std::string& key, const std::string& x, const std::string& y)
{
    return "<key>" + key + "</key><dict><key>X</key>" + x + "<key>Y</key>" + y + "</dict>";
}

} // namespace

// A plain TEST, since each case needs a runner of its own with a different asset folder, and the
// fixture has already opened its screen by the time a test body runs.
TEST(NavakarMatchLevelData, ABrokenFileLogsOneLineAndTheScreenStillBuildsWithoutPieces)
{
    // Two well-formed pieces, used wherever a dict has to be sound so that the fault under test is
    // the one found.
    const std::string two = entry("1", "<integer>300</integer>", "<integer>389</integer>") +
                            entry("2", "<integer>500</integer>", "<integer>389</integer>");
    // Each `fault` is a piece of the expected log line. In "short-penal" the X is the string "12"
    // and the complaint is still about the absent key, so digits in a string pass as a number,
    // while <true/> in "no-y" does not.
    const struct {
        const char* name;
        std::string xml;
        const char* fault;
    } cases[] = {
        {"missing", "", "the file is missing"},
        {"unreadable", "<plist><dict><key>Image", "cannot be read"},
        {"no-image", plist("<key>Other</key><dict/>"), "no \"Image\" dict"},
        {"no-level", plist("<key>Image</key><dict/>"), "Image has no level_1_main dict"},
        {"empty", plist("<key>Image</key><dict><key>level_1_main</key><dict/><key>level_1_penal</key><dict/></dict>"),
         "level_1_main holds no pieces"},
        {"odd-key", plist("<key>Image</key><dict><key>level_1_main</key><dict>" + entry("1", "<integer>1</integer>", "<integer>1</integer>") +
                          entry("07", "<integer>1</integer>", "<integer>1</integer>") + "</dict><key>level_1_penal</key><dict>" + two +
                          "</dict></dict>"),
         "has the key \"07\""},
        {"no-y", plist("<key>Image</key><dict><key>level_1_main</key><dict>" + two + "</dict><key>level_1_penal</key><dict>" +
                       entry("1", "<integer>1</integer>", "<true/>") + entry("2", "<integer>1</integer>", "<integer>1</integer>") +
                       "</dict></dict>"),
         "level_1_penal/1 Y is not a number"},
        {"short-penal", plist("<key>Image</key><dict><key>level_1_main</key><dict>" + two + "</dict><key>level_1_penal</key><dict>" +
                              entry("1", "<string>12</string>", "<integer>1</integer>") + "</dict></dict>"),
         "level_1_penal lacks the key \"2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::RunnerOptions options = appOptions();
        options.assetDir = packWithLevelData(c.name, c.xml);
        host::HeadlessRunner runner(options);
        // Drops what starting the runner logged, so the count below covers the opening of the
        // screen.
        runner.dump();
        // The loop does not set level_count itself: a case leaves it at 2, and the next one
        // expects to start at level 1 again.
        auto* screen = openScreen<Navakar_match>(runner);
        ASSERT_NE(screen, nullptr);
        runner.frames(2);
        const auto state = runner.dump();
        std::vector<std::string> faults;
        for (const auto& line : state["log"])
            if (line.get<std::string>().find("GetData.plist") != std::string::npos)
                faults.push_back(line.get<std::string>());
        // Exactly one line, however many entries suffer from the fault. An assertion that stops
        // here is named by the trace above.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("level 1"), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        // One bad entry discards the whole level: in "no-y" piece 2 is well formed, yet nothing of
        // it is built.
        EXPECT_EQ(screen->pieceCount, 0);
        // The ways on and out still work.
        runner.tap(kNext);
        EXPECT_EQ(level_count, 2);
        runner.wait(0.5);
        runner.key(engine::keycode::Back);
        EXPECT_TRUE(isExitShow);
    }
}

TEST_F(MatchFixture, ALevelChangeDueWhileTheBackButtonsPopupIsShownLeavesNoStuckFlag)
{
    // The overlay's back button opens the popup without cancelling the screen's timers, so the level
    // change that was due goes ahead and takes the popup with the old scene.
    runner.tap(kNext);
    // The popup opens about 0.1 s after the arrow. The 0.5 s wait that follows then carries the
    // run past the level change due at 0.4 s while the popup is still up.
    runner.frames(6);
    runner.tap(host::scenario::road::kOverlayBack);
    ASSERT_TRUE(isExitShow);
    runner.wait(0.5);
    auto* rebuilt = liveScreen<Navakar_match>();
    ASSERT_NE(rebuilt, screen);
    EXPECT_FALSE(isExitShow) << "no popup is shown, so none is waiting to be closed";
    screen = rebuilt;
    runner.wait(0.5);
    runner.drag(choice(1), place(1), 6);
    EXPECT_EQ(screen->matchedCount, 1) << "the new level takes touches";
    runner.key(engine::keycode::Back);
    EXPECT_TRUE(isExitShow) << "and the back key shows its popup";
}

TEST_F(MatchFixture, APlacedPieceSaysItselfWhenTappedAndAnUnplacedPlaceStaysSilent)
{
    open(7); // three pieces in one word: pāva · ppa · ṇāsaṇo
    ASSERT_GE(screen->pieceCount, 3);
    runner.tap(place(2));
    EXPECT_TRUE(sounds(runner.dump()).empty()) << "nothing lies there yet";
    dragPiece(2, place(2));
    runner.wait(0.3);
    // Drops the sounds of the placing, so the name checked next can only come from the tap.
    runner.dump();
    runner.tap(place(2));
    EXPECT_EQ(sounds(runner.dump()), std::vector<std::string>{"Navkar_piece_Sound_7_2.mp3"});
    runner.key(engine::keycode::Back);
    ASSERT_TRUE(isExitShow);
    runner.dump();
    // The same point answered a moment ago, so the silence now is the popup's doing and not a
    // missed target.
    runner.tap(place(2));
    EXPECT_TRUE(sounds(runner.dump()).empty()) << "not from behind the popup";
}

TEST_F(MatchFixture, APlaceAnswersToSixtyFourPointsAroundItAndTheNearerOfTwoPlacesWins)
{
    // The probe is 120 × 120: it meets a place's picture (half scale, 36 high) up to 78 points
    // above its centre, and its 64-point area up to 92.
    dragPiece(1, place(1) + Vec2{0, 86});
    EXPECT_TRUE(screen->piecePlaced[1]);
    // Carried to a point nearer another place than its own: the other place wins, the piece goes back.
    ASSERT_GE(screen->pieceCount, 3);
    const Vec2 own = place(2), other = place(3);
    // Three quarters of the way along, the probe is a quarter of the distance from the other place
    // and three quarters from its own. With the two places 200 points apart, that is 50 against
    // 150.
    const auto state = dragPiece(2, own + (other - own) * 0.75f);
    EXPECT_FALSE(screen->piecePlaced[2]);
    EXPECT_EQ(sounds(state), std::vector<std::string>{"wrongShape.mp3"});
}
