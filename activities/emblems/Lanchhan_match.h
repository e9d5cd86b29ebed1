#pragma once
// Emblem match: six Tirthankaras stand on a board, each with an empty box beside him, and their six
// emblems lie shuffled in a row below. The child drags each emblem into its Tirthankara's box: a
// right drop snaps in with a sound and a little burst, a wrong one goes back to the row. The 24
// Tirthankaras are shuffled over four levels of six; the arrows move between the levels, and the
// level shown (Lanchhan_count) is kept for the next visit.
#include "app/AssetCatalog.h"
#include "app/DragProbe.h"
#include "app/PageArrows.h"
#include "app/Screen.h"

namespace app {

class Lanchhan_match : public ActivityScreen {
public:
    static Lanchhan_match* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Lanchhan_match"; }
    bool init() override;

    static constexpr int kCount = asset::kEmblemCount;
    static constexpr int kPerLevel = 6;
    static constexpr int kLevels = kCount / kPerLevel;
    /// The level index i (1..24) belongs to, and its place k (1..6) there.
    static constexpr int levelOf(int i) { return (i + kPerLevel - 1) / kPerLevel; }
    static constexpr int placeOf(int i) { return i - kPerLevel * (levelOf(i) - 1); }
    /// Index of place k on level L.
    static constexpr int indexOf(int level, int k) { return kPerLevel * (level - 1) + k; }

    /// tirthankaraOrder[1..n] becomes a random permutation of 1..n (n = 24); the int is unused.
    void Rendome_number1(int n, int);
    /// rowOrder[1..n] becomes a random permutation of 1..n (n = 6); the int is unused.
    void Rendome_number(int n, int);
    /// Draws a new row order, shrinks everything away and shows level Lanchhan_count 0.4 s later.
    void first_effect();
    /// Lays the level's emblems into the row and grows the level in, place by place.
    void second_Effect();
    /// The burst of a right drop, at the box of pickedPlace.
    void partical_setup();
    /// Lets picks and arrows through again.
    void touch_point_true();
    /// Every emblem of the level on screen lies in its own box.
    bool levelDone() const;
    /// The finished level's cheer, unless the exit popup has come up meanwhile.
    void cheer();

    engine::Sprite* boardPanel = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Numbered<engine::Layer*, kLevels> levelLayers;
    engine::Numbered<engine::Sprite*, kCount> godPictures;
    engine::Numbered<engine::Sprite*, kCount> boxes;
    engine::Numbered<engine::Sprite*, kCount> emblems;
    /// Never seen (under the background); its rectangle is where a drop lands.
    engine::Sprite* dragMarker = nullptr;
    /// The places of a level (screen points): picture k, its box, and row place k.
    engine::Numbered<engine::Vec2, kPerLevel> godSlots;
    engine::Numbered<engine::Vec2, kPerLevel> boxSlots;
    engine::Numbered<engine::Vec2, kPerLevel> rowSlots;
    engine::Numbered<int, kCount> tirthankaraOrder;
    engine::Numbered<int, kPerLevel> rowOrder;
    engine::Numbered<bool, kCount> usedFlags24;
    engine::Numbered<bool, kPerLevel> usedFlags6;
    /// Emblems lying in their own boxes on the level on screen; all six cheer the level.
    engine::Numbered<bool, kCount> placed;
    int duplicateCount = 0;
    int pickedIndex = 0;
    int pickedPlace = 0;
    NODE_FIELDS(touchLock, tirthankaraOrder, rowOrder, placed, duplicateCount, pickedIndex, pickedPlace)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchMoved(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchEnded(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    PageArrows arrows;
    DragProbe m_probe;
};

} // namespace app
