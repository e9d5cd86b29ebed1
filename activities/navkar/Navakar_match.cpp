/*
 * Runs one level of a drag-and-drop matching game and the balloon game that follows it. init loads
 * the level named by level_count, shuffles the choices and builds three sprites per piece: the
 * text to pick, the piece to drag and the place to hit, all sharing one index. pick sets
 * selectedPiece, touchMoved drags that piece, and touchEnded passes it to drop, which counts right
 * ones in matchedCount. When that reaches pieceCount, timed actions start and later stop a spawner
 * of balloons, which touchBegan then lets the child pop.
 */
#include "activities/navkar/Navakar_match.h"

#include "app/Globals.h"
#include "app/NavkarLevelData.h"
#include "app/TouchArea.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "shell/HostBridge.h"

#include <climits>
#include <cmath>

namespace app {

using namespace engine;

Navakar_match* Navakar_match::create() { return createScreen<Navakar_match>(); }
Scene* Navakar_match::createScene() { return createSceneWith<Navakar_match>(); }

bool Navakar_match::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();

    NavkarLevel level;
    const std::string dataFile = asset::NavkarLevelData();
    std::string fault;
    if (!loadNavkarLevel(FileUtils::instance().fullPathForFilename(dataFile), level_count, level, fault)) {
        // The screen still builds, without pieces, so the arrows and the ways out keep working.
        logFormat("velmora: %s, level %d: %s", dataFile.c_str(), level_count, fault.c_str());
    }
    pieceCount = level.pieces;
    choiceOrder.fill(0);
    orderFilled.fill(false);
    // Must come before the loop that builds the pieces, which reads choiceOrder to place the
    // texts.
    Rendome_number(pieceCount, 1);
    bridge::showInterstitial(); // on every build, so on every level change too

    addBackground(asset::NavkarBackground());
    panelBackground = addSprite(asset::NavkarMatchPanel(), "panelBackground", {518, 326}, sx, sy, 1);
    addMoreAppsButton();
    titlePicture = addSprite(asset::NavkarMatchTitle(), "titlePicture", {511, 630}, sx, sy, 1);
    linePanel = addSprite(asset::NavkarMatchLineText(level_count), "linePanel", {518, 389}, sx, sy, 1);
    dragMarker = addSprite(asset::CloseButton(), "dragMarker", {518, 389}, sx, sy, -1);
    // drop tests the probe's box against the places, not the box of the dragged piece.
    probe = DragProbe(dragMarker);

    for (int i = 1; i <= pieceCount; ++i) {
        const Vec2 place = level.places[i];
        // Only the position is shuffled. If choiceOrder[1] is 3, the text of piece 1 lies at the
        // third choice position but keeps index 1, so a drop is right exactly when the place hit
        // has the piece's own index.
        const Vec2 choice = level.choices[choiceOrder[i]];
        // Stored already scaled, because the move actions in drop use these points directly.
        targetPositions[i] = {place.x * sx, place.y * sy};
        choicePositions[i] = {choice.x * sx, choice.y * sy};
        // Waits far off the screen until touchMoved brings it under the finger.
        dragPieces[i] = addSprite(asset::NavkarMatchPiece(level_count, i), indexedName("dragPieces", i),
                                  {10000, 10000}, sx, sy, 1);
        dragPieces[i]->setTag(10 * i);
        targetPieces[i] = addSprite(asset::NavkarMatchPiece(level_count, i), indexedName("targetPieces", i), place,
                                    0.5f * sx, 0.5f * sy, -1);
        targetPieces[i]->setTag(10 * i);
        // The 5 points are not scaled by the design factors.
        choiceTexts[i] = addSprite(asset::NavkarMatchSlot(level_count, i), indexedName("choiceTexts", i), choice,
                                   1.5f * sx, 1.5f * sy, 1);
        choiceTexts[i]->setPosition(choicePositions[i] + Vec2{5, 5});
    }

    nextButton = addSprite(asset::NextButton(), "nextButton", {979, 326}, 0.7f * sm, 0.7f * sm, 1);
    prevButton = addSprite(asset::ChooserBackButton(), "prevButton", {50, 326}, 0.7f * sm, 0.7f * sm, 1);
    arrows = PageArrows(nextButton, prevButton, {.first = 1, .last = kLevels, .pressedScale = 0.6f, .restingScale = 0.7f});
    // The screen can open at any level, so the arrows are set from level_count and not from a
    // fixed first page.
    arrows.dimEnds(level_count);

    registerListeners();
    return true;
}

void Navakar_match::Rendome_number(int n, int /*k*/)
{
    randomPermutation(n, choiceOrder.withSpare(), orderFilled.withSpare(), duplicateCount, Random::instance());
}

void Navakar_match::touch_point_true() { touchLock = false; }

// The new scene's init reads level_count again, so the arrow's change to it must come first.
// Pieces, shuffle and matchedCount all start afresh.
void Navakar_match::next_prv_Effect() { Director::instance().replaceScene(createScene()); }

void Navakar_match::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p);
    if (const int step = arrows.pressed(*this, p)) {
        arrows.turn(*this, step, level_count, "touch_point_true", [this] { touch_point_true(); });
        after(0.4f, "next_prv_Effect", [this] { next_prv_Effect(); });
    }
    pick(p);
    // A placed piece says itself, for a child who cannot read it yet.
    for (int i = 1; i <= pieceCount; ++i)
        if (piecePlaced[i] && inside(dragPieces[i], p))
            playEffect(asset::NavkarPieceSound(level_count, i));
    // The counts are also equal when no pieces were loaded, but then no balloon was ever made and
    // balloonAt returns null.
    if (matchedCount == pieceCount && balloonCounter > 0) {
        if (Sprite* balloon = balloonAt(p)) {
            std::vector<std::string> frames;
            for (int f = 1; f <= asset::kBalloonBurstFrames; ++f)
                frames.push_back(asset::BalloonBurstFrame(selectedBalloon, f));
            // The rise goes on during the burst.
            balloon->runAction(Sequence::create({Animate::create(Animation::create(std::move(frames), 0.05)),
                                                 CallFunc::create([this, balloon] { balloonTouched(balloon); })}));
            playEffect(asset::BubbleBurstSound());
        }
    }
}

void Navakar_match::pick(Vec2 p)
{
    for (int i = 1; i <= pieceCount; ++i) {
        // A text is hidden while its piece is dragged, during the 0.5 s flight back and for good
        // once the piece is placed, so a placed piece cannot be picked again. The lock taken on
        // the first hit keeps the loop from picking a second, overlapping text.
        if (!inside(choiceTexts[i], p) || touchLock || !choiceTexts[i]->isVisible())
            continue;
        selectedPiece = i;
        probe.pick();
        lockTouches(0.7f, "touch_point_true", [this] { touch_point_true(); });
    }
}

void Navakar_match::touchMoved(Vec2 p, const Touch&, TouchEvent&)
{
    const int i = selectedPiece;
    if (i == 0)
        return;
    // Hidden on the first move, not on the pick, so a pick lifted without moving has nothing to
    // restore.
    choiceTexts[i]->setVisible(false);
    dragPieces[i]->setPosition(p);
    // An earlier wrong drop shrank the piece to scale 0, so its size has to be set again.
    dragPieces[i]->setScale(sx, sy);
    dragPieces[i]->setLocalZOrder(100);
    probe.follow(p);
}

void Navakar_match::touchEnded(Vec2, const Touch&, TouchEvent&)
{
    if (selectedPiece == 0)
        return;
    // A pick lifted without moving is no drop: the probe still lies where the last drag left it.
    if (!probe.isDrop()) {
        selectedPiece = 0;
        return;
    }
    drop();
    // The texts of placed pieces stay hidden, so no pick follows the last right drop and the
    // balloon game starts once per screen.
    if (matchedCount == pieceCount) {
        selectedPiece = 0;
        showRightShapeParticles();
    }
}

void Navakar_match::drop()
{
    const int i = selectedPiece;
    Sprite* piece = dragPieces[i];
    piece->setLocalZOrder(10);
    // The places answer to at least 64 points each way; of two the probe meets, the nearer wins.
    const int hit = nearestTouched(targetPieces, 1, pieceCount, probe.rect(), kMinTouchSide * sx, kMinTouchSide * sy,
                                   [](int) { return true; });
    // hit is the index of the place met, or 0 for none. Piece 2 dropped on place 3 gives 3 and
    // goes back.
    if (hit == i) {
        piece->runAction(MoveTo::create(0.2, targetPositions[i]));
        if (!piecePlaced[i]) {
            piecePlaced[i] = true;
            ++matchedCount;
        }
        if (matchParticles)
            matchParticles->setName(""); // the field names the newest burst
        matchParticles = ParticleSystem::create(asset::CorrectShapeParticles(static_cast<int>(Random::instance().next32() % 9) + 1));
        matchParticles->setName("matchParticles");
        matchParticles->setPosition(targetPositions[i]);
        matchParticles->setDuration(0.3f);
        addChild(matchParticles, 1002);
        playEffect(asset::RightShapeSound());
    } else {
        // The piece shrinks to nothing at its choice position in the same 0.5 s after which the
        // text reappears there, so one seems to turn into the other.
        piece->runAction(Spawn::create({MoveTo::create(0.5, choicePositions[i]), ScaleTo::create(0.5, 0.0f)}));
        choiceTexts[i]->runAction(Sequence::create({DelayTime::create(0.5), Show::create()}));
        // Silent when it touches no place at all.
        if (hit != 0)
            playEffect(asset::WrongShapeSound());
    }
    selectedPiece = 0;
}

// --- the balloon game ----------------------------------------------------------------------------

void Navakar_match::showRightShapeParticles()
{
    fruitParticles = ParticleSystem::create(asset::FruitParticles());
    fruitParticles->setName("fruitParticles");
    fruitParticles->setPosition(panelBackground->position());
    fruitParticles->setDuration(0.3f);
    addChild(fruitParticles, panelBackground->localZOrder() + 1);
    // Timed actions, not timers: the back key does not stop them.
    runAction(Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { showLevelCompleteParticles(); })}));
    // Counted from the completed line, like the 2 s above, so balloons come for about 13 s: some
    // 26 of them at one every 0.5 s.
    runAction(Sequence::create({DelayTime::create(15.0), CallFunc::create([this] { stopBalloons(); })}));
}

void Navakar_match::showLevelCompleteParticles()
{
    // The balloons come up with a cheer; none from behind the exit popup.
    if (!isExitShow)
        playEffect(asset::CheerSound());
    selectedBalloon = 0;
    // stopBalloons ends the timer by this same name, so the two strings must match.
    schedule([this](float) { setupSchedule(); }, 0.5f, "setupSchedule");
}

void Navakar_match::setupSchedule() { createNewBalloon(); }

void Navakar_match::createNewBalloon()
{
    // The count is not reset for a new game, so numbers run on and live balloons never share a
    // tag.
    const int k = ++balloonCounter;
    Random& rng = Random::instance();
    // Draws 1 to 4, once per game. The burst frames in touchBegan are chosen by selectedBalloon,
    // not by the balloon tapped, so all balloons of a game must share it.
    if (selectedBalloon == 0)
        selectedBalloon = static_cast<int>(rng.next32() & 3u) + 1;

    Sprite* balloon = Sprite::create(asset::Balloon(selectedBalloon));
    balloon->setName(indexedName("balloon", k));
    balloon->setTag(kBalloonTagBase + k);
    balloon->setScale(sx, sy);
    // The whole balloon stays inside the screen across; it starts just below the bottom edge.
    const float w = balloon->contentSize().width;
    const float width = winSize.width;
    // With w 100 and a window 1000 wide, minX is 50 and maxX 950, and x falls between 50 and 949.
    // Were the two equal, the remainder would divide by zero, hence the test.
    const int minX = static_cast<int>(w / 2);
    const int maxX = static_cast<int>(width - w / 2);
    const float x = maxX > minX ? static_cast<float>(rng.next32() % static_cast<std::uint32_t>(maxX - minX) + static_cast<std::uint32_t>(minX))
                                : width / 2; // a balloon as wide as the window: no range to draw from
    // The bounding box includes the scale, so setScale has to come first.
    const float h = balloon->boundingBox().size.height;
    balloon->setPosition(x, -h);
    addChild(balloon, 5000);
    // From 5 to 12 s. The distance is the same for balloons of one size, so the time alone sets
    // the speed.
    const double rise = static_cast<double>(rng.next32() % 8 + 5);
    // It ends at the window's width above the bottom, well out of sight.
    balloon->runAction(Sequence::create({MoveTo::create(rise, {x, width}),
                                         CallFunc::create([this, balloon] { balloonMoveFinished(balloon); })}));
}

void Navakar_match::stopBalloons() { unschedule("setupSchedule"); }

// Once off the layer, a balloon is no longer among the children that balloonAt searches.
void Navakar_match::balloonMoveFinished(Node* balloon) { removeChild(balloon); }

void Navakar_match::balloonTouched(Node* balloon) { removeChild(balloon); }

Sprite* Navakar_match::balloonAt(Vec2 p) const
{
    // Only this screen's live balloons: the numbers of earlier games are gone.
    Sprite* found = nullptr;
    // Starts above any number, so the first match is taken. Where balloons 12 and 15 overlap, 12
    // pops, though 15 was added later.
    int lowest = INT_MAX;
    for (Node* child : childrenInArrivalOrder()) {
        // Other children drop out here: a piece tagged 30 gives a number far below 1.
        const int number = child->tag() - kBalloonTagBase;
        if (number >= 1 && number <= balloonCounter && number < lowest && inside(child, p) && dynamic_cast<Sprite*>(child)) {
            found = dynamic_cast<Sprite*>(child);
            lowest = number;
        }
    }
    return found;
}

} // namespace app
