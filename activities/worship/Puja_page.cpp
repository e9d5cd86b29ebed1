#include "activities/worship/Puja_page.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "shell/HostBridge.h"

#include <vector>

namespace app {

using namespace engine;

Puja_page* Puja_page::create() { return createScreen<Puja_page>(); }
Scene* Puja_page::createScene() { return createSceneWith<Puja_page>(); }

namespace {

// Where each dot stands on the idol (design points), numbered in the order they are marked: the
// toes, knees, wrists, shoulders, head, brow, throat, chest and navel of the nine-limb puja.
constexpr Vec2 kDotAt[Puja_page::kDots + 1] = {
    {},         {667, 172}, {351, 170}, {308, 140}, {750, 135}, {452, 206}, {601, 215},
    {398, 377}, {641, 390}, {520, 610}, {517, 550}, {520, 415}, {520, 313}, {520, 227},
};
constexpr Vec2 kFlowerAt[Puja_page::kFlowers + 1] = {{}, {95, 38}, {169, 55}, {184, 110}};
constexpr Vec2 kIdolAt{525, 337};
constexpr Vec2 kPlateAt{129, 70};
constexpr Vec2 kActionButtonAt{860, 580};
/// The idol's feet: where the dropped flower settles and where its unseen drop area lies.
constexpr Vec2 kFeet{517, 212};

// The hint once every dot is marked: the hand slides from the plate towards the feet.
constexpr Vec2 kFlowerHintFrom{214, 151};
constexpr Vec2 kFlowerHintTo{556, 261};
constexpr double kFlowerHintSeconds = 1.0;

constexpr float kLockSeconds = 0.5f;
constexpr float kHintDelay = 0.3f;
constexpr float kFirstEffectDelay = 1.0f;
constexpr float kPujaStartDelay = 0.5f;
constexpr double kFlowerSettle = 0.5;

// The demonstration's constants.
constexpr Vec2 kPlatePoint{208, 137};   // where the hand dips into the saffron bowl
constexpr float kPressAngle = -3;       // the hand's tilt while dipping and pressing
constexpr double kFirstWait = 2.0;
constexpr double kTravel = 1.0;
constexpr double kTilt = 0.5;
constexpr Vec2 kFlowerPlace{520, 215};  // where the demonstration's flower ends
constexpr double kFlowerGlide = 1.5;
constexpr int kFlowerGlideZ = 99;       // in front of the dots and the idol, behind the hand

/// A blink of 1 s with one blink, for ever: the hand's "here".
Action* blinkingForEver() { return RepeatForever::create(Blink::create(1.0, 1)); }

} // namespace

bool Puja_page::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    addBackOverlay();
    addViewScaler();
    hintStep = 1;
    guided = puja_int == 2;

    addBackground(asset::NavkarBackground());
    addMoreAppsButton();
    idolSprite = addSprite(asset::PujaIdol(), "idolSprite", kIdolAt, sx, sy, 1);
    plateSprite = addSprite(asset::PujaPlate(), "plateSprite", kPlateAt, sx, sy, 1);
    for (int i = 1; i <= kFlowers; ++i)
        flowers[i] = addSprite(asset::PujaFlower(i), indexedName("flowers", i), kFlowerAt[i], sx, sy, 1);
    for (int j = 1; j <= kDots; ++j) {
        dots[j] = addSprite(asset::PujaBlackDot(), indexedName("dots", j), kDotAt[j], sm, sm, 1);
        dots[j]->setTag(j);
    }
    handSprite = addSprite(asset::PujaHand(), "handSprite", handAt(1), sx, sy, 100);
    handSprite->setVisible(false);
    if (guided) {
        bridge::showInterstitial();
        actionButton = addSprite(asset::HintButton(), "actionButton", kActionButtonAt, 0.9f * sm, 0.9f * sm, 1);
        // Drawn before the background, so it is never seen; only its box counts.
        flowerTarget = addSprite(asset::PujaFlower(kOfferingFlower), "flowerTarget", kFeet, 0.9f * sm, 0.9f * sm, -1);
    } else {
        actionButton = addSprite(asset::PujaPlayButton(), "actionButton", kActionButtonAt, 0.9f * sm, 0.9f * sm, 1);
    }
    flowerDrag = DragProbe(flowers[kOfferingFlower]);
    after(kFirstEffectDelay, "First_effect", [this] { First_effect(); });

    registerListeners();
    return true;
}

Vec2 Puja_page::handAt(int j) const
{
    const auto n = static_cast<std::size_t>(j);
    return at(static_cast<float>(handX[n]), static_cast<float>(handY[n]));
}

void Puja_page::First_effect()
{
    if (guided)
        handSprite->runAction(blinkingForEver());
    else
        actionButton->runAction(RepeatForever::create(pulseBetween(0.8f * sm, 0.9f * sm)));
}

void Puja_page::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    moreAppsTouched(p);
    if (guided)
        guidedTouch(p);
    else
        demonstrationTouch(p);
}

void Puja_page::guidedTouch(Vec2 p)
{
    // Only the dot whose number is next is marked, with a soft sound; a dot still to come says "try
    // again" gently, and a marked one gives no feedback.
    bool outOfTurn = false;
    bool marked = false;
    for (int j = 1; j <= kDots; ++j) {
        if (!inside(dots[j], p) || touchLock || dots[j]->tag() == kMarkedTag)
            continue;
        if (dots[j]->tag() != hintStep) {
            outOfTurn = true;
            continue;
        }
        playEffect(asset::PujaDotSound());
        marked = true;
        handSprite->setVisible(false);
        handSprite->stopAllActions();
        dots[j]->setTag(kMarkedTag);
        dots[j]->setTexture(asset::PujaKesarDot());
        ++hintStep;
        lockTouches(kLockSeconds, "Touch_point_true", [this] { Touch_point_true(); });
    }
    if (outOfTurn && !marked)
        playEffect(asset::TryAgainSound());
    if (inside(actionButton, p) && !touchLock && isLit(actionButton)) {
        lockTouches(kLockSeconds, "Touch_point_true", [this] { Touch_point_true(); });
        actionButton->runAction(pulseBetween(0.8f * sm, 0.9f * sm));
        after(kHintDelay, "hint_Action", [this] { hint_Action(); });
    } else if (inside(flowers[kOfferingFlower], p) && !touchLock && hintStep == kDots + 1) {
        handSprite->setVisible(false);
        handSprite->stopAllActions();
        // A flower still gliding back to the plate stays in the finger from now on.
        flowers[kOfferingFlower]->stopAllActions();
        flowerDrag.pick();
        dragState = kDragging;
    }
}

void Puja_page::demonstrationTouch(Vec2 p)
{
    if (!inside(actionButton, p) || touchLock)
        return;
    touchLock = true; // never cleared: the demonstration runs once a visit
    actionButton->stopAllActions();
    actionButton->setScale(0.9f * sm);
    after(kPujaStartDelay, "puja_Start", [this] { puja_Start(); });
    actionButton->runAction(pulseBetween(0.8f * sm, 0.9f * sm));
}

void Puja_page::touchMoved(Vec2 p, const Touch&, TouchEvent&)
{
    if (guided && dragState > 1)
        flowerDrag.follow(p);
}

void Puja_page::touchEnded(Vec2, const Touch&, TouchEvent&)
{
    if (!guided || dragState <= 1)
        return;
    // The flower is judged where it lies, moved or not: a flower picked up at the feet and let go
    // there is offered again.
    Sprite* flower = flowers[kOfferingFlower];
    if (flowerDrag.over(flowerTarget)) {
        flower->runAction(MoveTo::create(kFlowerSettle, at(kFeet.x, kFeet.y)));
        if (isLit(actionButton)) // the first offering completes the puja; one offered again is no news
            playEffect(asset::CheerSound());
        dim(actionButton); // the puja is complete: no more hints
    } else {
        const Vec2 plate = kFlowerAt[kOfferingFlower];
        flower->runAction(MoveTo::create(kFlowerSettle, at(plate.x, plate.y)));
    }
    dragState = 0;
}

void Puja_page::hint_Action()
{
    if (hintStep <= kDots) {
        // Earlier blinks are not stopped: a second hint before the next tap blinks twice over.
        handSprite->setPosition(handAt(hintStep));
        handSprite->runAction(blinkingForEver());
        return;
    }
    const Vec2 from = at(kFlowerHintFrom.x, kFlowerHintFrom.y);
    handSprite->setPosition(from);
    handSprite->setVisible(true);
    handSprite->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(kFlowerHintSeconds, at(kFlowerHintTo.x, kFlowerHintTo.y)), MoveTo::create(0, from)})));
}

void Puja_page::Touch_point_true() { touchLock = false; }

void Puja_page::puja_Start()
{
    std::vector<Action*> steps;
    steps.reserve(95);
    steps.push_back(DelayTime::create(kFirstWait));
    steps.push_back(Show::create()); // at H of dot 1, where the build put it
    const Vec2 plate = at(kPlatePoint.x, kPlatePoint.y);
    for (int j = 1; j <= kDots; ++j) {
        steps.push_back(MoveTo::create(kTravel, plate));
        steps.push_back(RotateTo::create(kTilt, kPressAngle));
        steps.push_back(RotateTo::create(kTilt, 0)); // the dip
        steps.push_back(MoveTo::create(kTravel, handAt(j)));
        steps.push_back(RotateTo::create(kTilt, kPressAngle)); // the press
        steps.push_back(CallFunc::create([this] { texture_Change(); }));
        steps.push_back(RotateTo::create(kTilt, 0));
    }
    steps.push_back(Hide::create());
    steps.push_back(CallFunc::create([this] { texture_Change(); })); // the flower
    handSprite->runAction(Sequence::create(steps));
}

void Puja_page::texture_Change()
{
    ++markCount;
    if (markCount <= kDots) {
        dots[markCount]->setTexture(asset::PujaKesarDot());
        return;
    }
    Sprite* flower = flowers[kOfferingFlower];
    flower->setLocalZOrder(kFlowerGlideZ);
    flower->runAction(MoveTo::create(kFlowerGlide, at(kFlowerPlace.x, kFlowerPlace.y)));
}

} // namespace app
