#pragma once
// The puja: an idol in the middle, a plate with three flowers at the lower left and thirteen black
// dots on the idol where saffron is applied. Guided (puja_int 2): the child taps the dots in their
// fixed order, each correct tap turning one saffron, with a hint button that shows the next place by
// a blinking hand; then the child drags the offering flower to the idol's feet. Demonstration (any
// other value): a play button starts one long timed sequence in which a hand carries saffron from the
// plate to every dot in turn and the flower is offered at the end. The back key asks, through the
// exit popup, whether to leave; a demonstration that has begun goes on behind it.
#include "app/DragProbe.h"
#include "app/Screen.h"
#include "engine/core/Fields.h"

#include <array>

namespace app {

class Puja_page : public ActivityScreen {
public:
    static Puja_page* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Puja_page"; }
    bool init() override;

    static constexpr int kDots = 13;
    static constexpr int kFlowers = 3;
    static constexpr int kOfferingFlower = 3;
    /// The tag of a dot the child has marked (unmarked dots carry their own number).
    static constexpr int kMarkedTag = 100;
    /// dragState while the offering flower is being dragged.
    static constexpr int kDragging = 3;
    /// Where the hand picture's centre stands while it points at dot j (1..13), design points. The
    /// hint and the demonstration share it.
    static constexpr engine::Numbered<int, kDots> handX{{761, 444, 400, 840, 547, 694, 494, 737, 614, 609, 612, 614, 613}};
    static constexpr engine::Numbered<int, kDots> handY{{208, 207, 177, 171, 242, 250, 416, 428, 648, 586, 468, 351, 262}};

    /// The attention animation 1 s after the build: the hand blinking over dot 1 (guided) or the play
    /// button pulsing (demonstration).
    void First_effect();
    /// Shows the next step with the hand: blinking over the next dot, or, once every dot is marked,
    /// sliding from the plate to the idol's feet.
    void hint_Action();
    /// Lets the dots and the hint button react again.
    void Touch_point_true();
    /// The demonstration: one sequence on the hand that marks every dot and offers the flower.
    void puja_Start();
    /// One marking step of the demonstration: the next dot turns saffron, or, after the thirteenth,
    /// the offering flower glides to the idol's feet.
    void texture_Change();

    engine::Sprite* idolSprite = nullptr;
    engine::Sprite* plateSprite = nullptr;
    engine::Numbered<engine::Sprite*, kFlowers> flowers{};
    engine::Numbered<engine::Sprite*, kDots> dots{};
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* actionButton = nullptr;
    /// Guided only: an unseen flower at the idol's feet, behind the background; its box is where
    /// the offering flower is dropped.
    engine::Sprite* flowerTarget = nullptr;
    /// True in the guided mode (puja_int 2 when the screen was built).
    bool guided = false;
    int markCount = 0;
    int hintStep = 0;
    int dragState = 0;
    NODE_FIELDS(guided, markCount, hintStep, dragState, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchMoved(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void touchEnded(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;

private:
    /// The offering flower is its own probe: where it lies when the finger lifts decides the drop.
    DragProbe flowerDrag;

    void guidedTouch(engine::Vec2 p);
    void demonstrationTouch(engine::Vec2 p);
    /// The hand's place while it points at dot j.
    engine::Vec2 handAt(int j) const;
    /// A design point in the screen's space.
    engine::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
};

} // namespace app
