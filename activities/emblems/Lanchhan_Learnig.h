#pragma once
// Emblem learning: the 24 Tirthankaras beside their emblems, four pairs a page over six pages. The
// arrows turn the pages: the shown page shrinks away, then the new one grows in pair by pair. The
// back key asks, through the exit popup, whether to leave.
#include "app/AssetCatalog.h"
#include "app/PageArrows.h"
#include "app/Screen.h"

namespace app {

class Lanchhan_Learnig : public ActivityScreen {
public:
    static Lanchhan_Learnig* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Lanchhan_Learnig"; }
    bool init() override;

    static constexpr int kPairs = asset::kEmblemCount;
    static constexpr int kPerPage = 4;
    static constexpr int kPages = kPairs / kPerPage;
    /// The page pair i (1..24) lies on, and its place k (1..4) there.
    static constexpr int pageOf(int i) { return (i + kPerPage - 1) / kPerPage; }
    static constexpr int placeOf(int i) { return i - kPerPage * (pageOf(i) - 1); }

    /// Shrinks every page and picture away, then shows the current page 0.4 s later.
    void first_effect();
    /// Grows page currentPage in, its pairs one after another.
    void second_Effect();
    /// Lets the arrows react again.
    void touch_point_true();

    engine::Sprite* titlePicture = nullptr;
    engine::Sprite* bluePanel = nullptr;
    engine::Sprite* yellowPanel = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Numbered<engine::Layer*, kPages> pageLayers;
    engine::Numbered<engine::Sprite*, kPairs> godPictures;
    engine::Numbered<engine::Sprite*, kPairs> animalPictures;
    /// Where the Tirthankara and the emblem of place k stand on every page (screen points).
    engine::Numbered<engine::Vec2, kPerPage> godSlots;
    engine::Numbered<engine::Vec2, kPerPage> animalSlots;
    int currentPage = 0;
    NODE_FIELDS(currentPage, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    PageArrows arrows;
};

} // namespace app
