/*
 * Builds the title screen from sprites and brings it to life with engine actions and named timers.
 * init places the pictures, then two timers start the movements, which repeat until their actions
 * are stopped. A touch on the play button sets playPressed, which shuts out both buttons while a
 * 0.5 s timer runs up to the scene change. The corner button goes through the grown-ups' gate
 * instead and leaves playPressed alone.
 */
#include "menus/Main_Screen.h"

#include "app/AssetCatalog.h"
#include "app/GrownUps.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "app/Navigation.h"
#include "shell/HostBridge.h"

namespace app {

using namespace engine;

Main_Screen* Main_Screen::create() { return createScreen<Main_Screen>(); }
Scene* Main_Screen::createScene() { return createSceneWith<Main_Screen>(); }

bool Main_Screen::init()
{
    if (!Layer::init())
        return false;
    bridge::cacheInterstitial();
    // Has to come before the pictures, whose addSprite calls below take sx, sy and sm.
    computeDesignFactors();
    writeRectads(false);
    addViewScaler();

    // Added in this order, so later pictures are drawn over earlier ones.
    addBackground(asset::TitleBackground());
    boardSprite = addSprite(asset::TitleBoard(), "boardSprite", {545, 473}, sx, sy, 1);
    handSprite = addSprite(asset::TitleHandFrame(1), "handSprite", {749, 427}, sx, sy, 1);
    boySprite = addSprite(asset::TitleBoy(), "boySprite", {645, 249}, sx, sy, 1);
    laptopSprite = addSprite(asset::TitleLaptop(), "laptopSprite", {251, 147}, sx, sy, 1);
    legSprite = addSprite(asset::TitleLegFrame(2), "legSprite", {390, 90}, sx, sy, 1);
    girlSprite = addSprite(asset::TitleGirl(), "girlSprite", {289, 155}, sx, sy, 1);
    logoSprite = addSprite(asset::TitleLogo(), "logoSprite", {32, 68}, sx, sy, 1);
    eyeSprite = addSprite(asset::TitleGirlEye(), "eyeSprite", {162, 171}, sx, sy, 1);
    browSprite = addSprite(asset::TitleGirlBrow(), "browSprite", {162, 158}, sx, sy, 1);
    videoButton = addSprite(asset::TitleVideoButton(), "videoButton", {60, 580}, sx, sy, 1);
    addMoreAppsButton();
    playButton = addSprite(asset::TitlePlayButton(), "playButton", {-370, 421}, sm, sm, 1);
    cornerButton = addSprite(asset::CornerButton(), "cornerButton", kCornerButtonAt, sm, sm, 1);
    // The girl starts with open eyes; left visible, this picture would lie over them until
    // eye_animation starts at 1.5 s.
    browSprite->setVisible(false);

    playEffect(asset::TitleSong());
    after(1.0f, "Animation_Boy_girl", [this] { Animation_Boy_girl(); });
    after(1.5f, "eye_animation", [this] { eye_animation(); });

    registerListeners();
    return true;
}

void Main_Screen::Animation_Boy_girl()
{
    // The cycle ends on frame 1, the picture init gave the hand, so it rests in that pose for 3 s.
    Animation* hand = Animation::create({asset::TitleHandFrame(2), asset::TitleHandFrame(3), asset::TitleHandFrame(1)}, 0.6);
    handSprite->runAction(RepeatForever::create(Sequence::create({Animate::create(hand), DelayTime::create(3.0)})));

    const std::string up = asset::TitleLegFrame(2), down = asset::TitleLegFrame(1);
    Animation* leg = Animation::create({up, down, up, down, up, down}, 0.3);
    legSprite->runAction(RepeatForever::create(Sequence::create({Animate::create(leg), DelayTime::create(2.0)})));

    // MoveTo takes scaled coordinates, so the factors are applied here: with sx at 0.5 the button
    // stops at x 85. It arrives 1.4 s after this call, before the first spin begins at 2.0 s.
    playButton->runAction(Sequence::create({DelayTime::create(0.9), MoveTo::create(0.5, {170 * sx, 421 * sy})}));
    // Towards 1440 degrees: three full clockwise turns that end at the same visual angle.
    playButton->runAction(RepeatForever::create(Sequence::create({DelayTime::create(2.0), RotateTo::create(1.0, 1440)})));
}

void Main_Screen::eye_animation()
{
    // A double blink every 2.7 s; the open and closed eyes are always opposite.
    eyeSprite->runAction(RepeatForever::create(Sequence::create({
        Hide::create(), DelayTime::create(0.2), Show::create(), DelayTime::create(0.3),
        Hide::create(), DelayTime::create(0.2), Show::create(), DelayTime::create(2.0),
    })));
    // Keep these delays equal to those of eyeSprite; a changed one would let the two loops drift
    // apart.
    browSprite->runAction(RepeatForever::create(Sequence::create({
        Show::create(), DelayTime::create(0.2), Hide::create(), DelayTime::create(0.3),
        Show::create(), DelayTime::create(0.2), Hide::create(), DelayTime::create(2.0),
    })));
}

void Main_Screen::playaera() { nav::toCategoryMenu(); }

void Main_Screen::grownups_corner()
{
    // The callback captures nothing, so it does not depend on this screen still existing when the
    // gate calls it.
    grownups::askGate([] { nav::toActivity("Grownups_Corner"); });
}

void Main_Screen::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (inside(cornerButton, p) && !playPressed && !touchLock) {
        playEffect(asset::ButtonSound());
        cornerButton->runAction(pulse(0.9f, sm));
        lockTouches(0.5f, "touch_point_true", [this] { touchLock = false; });
        grownups_corner();
        return;
    }
    if (!inside(playButton, p) || playPressed)
        return;
    // Set before the timer is started, so further taps during the 0.5 s cannot schedule a second
    // scene change.
    playPressed = true;
    // Ends the slide and the spin, so a button tapped on its way in stays where it is. It must
    // precede the pulse, which it would otherwise stop too.
    playButton->stopAllActions();
    playEffect(asset::TitlePlaySound());
    playButton->runAction(pulse(0.9f, sm));
    after(0.5f, "playaera", [this] { playaera(); });
}

void Main_Screen::backKeyReleased()
{
    stopEffectsAndTimers();
    Director::instance().end();
}

} // namespace app
