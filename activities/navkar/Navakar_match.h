#pragma once
// Navkar match: one line of the mantra at a time, in nine levels. The child picks a text piece from
// the panel, drags it and drops it on its place in the line; a right drop snaps it in with a sparkle
// and a sound, a wrong one sends it back. The pieces' places and the panel's positions come from
// "GetData.plist"; the choices are shuffled on every build. A whole line starts the balloon game:
// balloons of one colour rise for a while and pop when tapped. Two arrows change the level, which
// builds the screen anew; the level is kept for the process.
#include "app/AssetCatalog.h"
#include "app/DragProbe.h"
#include "app/PageArrows.h"
#include "app/Screen.h"
#include "engine/scene/ParticleSystem.h"

namespace app {

class Navakar_match : public ActivityScreen {
public:
    static Navakar_match* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Navakar_match"; }
    bool init() override;

    static constexpr int kMaxPieces = asset::kMaxNavkarPieces;
    static constexpr int kLevels = asset::kNavkarLines;
    /// Balloon number k carries the tag kBalloonTagBase + k.
    static constexpr int kBalloonTagBase = 9000000;

    /// Fills choiceOrder[1..n] with a random permutation of 1..n; k has no effect.
    void Rendome_number(int n, int k);
    /// Lets picks and arrows react again.
    void touch_point_true();
    /// A new scene of this screen, for the level now in level_count.
    void next_prv_Effect();

    // --- the balloon game ----------------------------------------------------------------------
    /// The line is whole: the panel sparkles, balloons start 2 s later and stop 15 s later.
    void showRightShapeParticles();
    /// A new game: its colour is drawn with the first balloon; one balloon every 0.5 s.
    void showLevelCompleteParticles();
    /// The spawner's tick.
    void setupSchedule();
    /// One balloon rising from below the bottom edge at a random x and speed.
    void createNewBalloon();
    /// Stops the spawner; balloons already rising finish their rise.
    void stopBalloons();
    void balloonMoveFinished(engine::Node* balloon);
    void balloonTouched(engine::Node* balloon);
    /// The balloon a touch at p pops: the lowest-numbered live balloon whose box holds p, or null.
    engine::Sprite* balloonAt(engine::Vec2 p) const;

    engine::Sprite* panelBackground = nullptr;
    engine::Sprite* titlePicture = nullptr;
    engine::Sprite* linePanel = nullptr;
    engine::Sprite* dragMarker = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Numbered<engine::Vec2, kMaxPieces> targetPositions;
    engine::Numbered<engine::Vec2, kMaxPieces> choicePositions;
    engine::Numbered<engine::Sprite*, kMaxPieces> dragPieces{};
    engine::Numbered<engine::Sprite*, kMaxPieces> targetPieces{};
    engine::Numbered<engine::Sprite*, kMaxPieces> choiceTexts{};
    engine::ParticleSystem* matchParticles = nullptr;
    engine::ParticleSystem* fruitParticles = nullptr;

    int pieceCount = 0;
    int selectedPiece = 0;
    int matchedCount = 0;
    engine::Numbered<int, kMaxPieces> choiceOrder;
    engine::Numbered<bool, kMaxPieces> orderFilled;
    int duplicateCount = 0;
    engine::Numbered<bool, kMaxPieces> piecePlaced; ///< a piece counts once towards matchedCount
    NODE_FIELDS(pieceCount, selectedPiece, matchedCount, touchLock, choiceOrder, duplicateCount, piecePlaced)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchMoved(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchEnded(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    void pick(engine::Vec2 p);
    void drop();

    PageArrows arrows;
    DragProbe probe;
};

} // namespace app
