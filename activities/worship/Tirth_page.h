#pragma once
// The pilgrimage gallery: sixteen holy places, one a page, each as a photograph of the place on the
// left and the idol of the place on the right. Two arrows below turn the pages; a turn shrinks the
// shown pair away and grows the next place's pair in. Opened from the category menu, and left
// through the exit popup, whose yes leads back to the category menu.
#include "app/PageArrows.h"
#include "app/Screen.h"
#include "engine/core/Fields.h"

namespace app {

class Tirth_page : public ActivityScreen {
public:
    static Tirth_page* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Tirth_page"; }
    bool init() override;

    static constexpr int kPlaces = 16;

    /// Shrinks every picture away and, 0.4 s later, shows the current place.
    void first_effect();
    /// Grows the pictures of place placeIndex in.
    void second_Effect();
    /// Lets the arrows react again.
    void touch_point_true();

    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Numbered<engine::Sprite*, kPlaces> murtiSprites{};
    engine::Numbered<engine::Sprite*, kPlaces> photoSprites{};
    int placeIndex = 0;
    NODE_FIELDS(placeIndex, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    PageArrows arrows;
};

} // namespace app
