/*
 * Gives the screens their common parts: sprites placed in 1024 x 768 design units, key and touch
 * listeners, scale animations, the more-apps button and the halt before the exit popup.
 * computeDesignFactors must run before the helpers that use winSize, sx or sy, since they read the
 * stored values. The listeners feed the touch and back-key handlers, and ActivityScreen answers
 * the back key with the popup.
 */
#include "app/Screen.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/Overlays.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "engine/audio/Audio.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace app {

using namespace engine;

void Screen::writeRectads(bool value)
{
    Settings& settings = Settings::instance();
    settings.setBool(keys::rectads, value);
    // Built during a frame: the save, when there is one, is written in the background.
    settings.flushInBackground();
}

void Screen::computeDesignFactors()
{
    // A window of 2048 x 1152 gives sx = 2, sy = 1.5 and sm = 1.75. sm is the mean of the two, for
    // things that must scale evenly on both axes.
    winSize = Director::instance().winSize();
    sx = winSize.width / 1024.0f;
    sy = winSize.height / 768.0f;
    sm = (sx + sy) / 2.0f;
}

Sprite* Screen::addSprite(const std::string& file, const std::string& fieldName, Vec2 at, float scaleX, float scaleY,
                          int z, Node* parent)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setName(fieldName);
    // Only the position is converted from design units; the scales are used as given, so callers
    // multiply them by sx, sy or sm themselves. With sx = 2 and sy = 1.5, {968, 580} lands at
    // (1936, 870).
    sprite->setPosition(at.x * sx, at.y * sy);
    sprite->setScale(scaleX, scaleY);
    (parent ? parent : this)->addChild(sprite, z);
    return sprite;
}

Layer* Screen::addLayer(const std::string& fieldName, int z, Node* parent)
{
    Layer* layer = Layer::create();
    layer->setName(fieldName);
    (parent ? parent : this)->addChild(layer, z);
    return layer;
}

Sprite* Screen::addBackground(const std::string& file, int z)
{
    backgroundSprite = Sprite::create(file);
    backgroundSprite->setName("backgroundSprite");
    backgroundSprite->setPosition(winSize.width / 2, winSize.height / 2);
    // Each axis stretches on its own, so a 1024 x 768 picture covers the whole window whatever its
    // shape.
    backgroundSprite->setScale(sx, sy);
    addChild(backgroundSprite, z);
    return backgroundSprite;
}

Sprite* Screen::addMoreAppsButton(bool invisible)
{
    // A scale of 0 hides the button but keeps the sprite in the tree, so moreAppsButton is set
    // either way.
    moreAppsButton = addSprite(asset::MoreAppsButton(), "moreAppsButton", {968, 580}, invisible ? 0 : sx, invisible ? 0 : sy, 1);
    return moreAppsButton;
}

void Screen::addViewScaler() { overlays::addViewScaler(*this); }

void Screen::registerKeyListener()
{
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [this](int code, KeyEvent&) {
        if (code == keycode::Back)
            backKeyReleased();
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(keys, this);
}

void Screen::registerTouchListener()
{
    auto* touches = TouchListener::create();
    // Builds the callback for one handler: it passes on the first touch of the event and leaves
    // out the others, with the location converted to this screen's own space.
    auto firstTouch = [this](void (Screen::*handler)(Vec2, const Touch&, TouchEvent&)) {
        return [this, handler](const std::vector<Touch*>& all, TouchEvent& e) {
            if (all.empty())
                return;
            const Touch& t = *all.front();
            (this->*handler)(convertToNodeSpace(t.location), t, e);
        };
    };
    touches->onTouchesBegan = firstTouch(&Screen::touchBegan);
    touches->onTouchesMoved = firstTouch(&Screen::touchMoved);
    touches->onTouchesEnded = firstTouch(&Screen::touchEnded);
    // A cancelled touch ends through the same handler as a lifted one, so a drag that touchBegan
    // started does not stay open.
    touches->onTouchesCancelled = firstTouch(&Screen::touchEnded);
    EventDispatcher::instance().addListenerWithSceneGraphPriority(touches, this);
}

// The pressed size is a fraction of the resting one, and half is the time of each way: pulse(0.8,
// 0.5, 0.1) goes to 0.4 and back to 0.5 in 0.2 s.
Action* Screen::pulse(float fraction, float resting, double half)
{
    return Sequence::create({ScaleTo::create(half, fraction * resting), ScaleTo::create(half, resting)});
}

// Unlike pulse, both values are final scales, not fractions of each other.
Action* Screen::pulseBetween(float pressed, float resting)
{
    return Sequence::create({ScaleTo::create(0.2, pressed), ScaleTo::create(0.2, resting)});
}

Action* Screen::shrinkAway() { return ScaleTo::create(0.2, 0.0f); }

void Screen::shrinkAwayNow(Node* picture)
{
    // A pulse still running would go on setting the scale and could bring the picture back, so it
    // is stopped first.
    picture->stopAllActions();
    picture->runAction(shrinkAway());
}

Action* Screen::growIn(double delay, float scale)
{
    // The growth starts from whatever scale the node has after the delay, so a picture that should
    // appear from nothing must already be at 0.
    return Sequence::create({DelayTime::create(delay), ScaleTo::create(0.2, scale)});
}

bool Screen::moreAppsTouched(Vec2 p)
{
    // False leaves the touch to the caller's other tests; true means the button has taken it.
    if (!inside(moreAppsButton, p))
        return false;
    playEffect(asset::MoreButtonSound());
    moreAppsButton->runAction(moreAppsPulse());
    overlays::openPersonalDeveloperPage();
    return true;
}

Action* Screen::moreAppsPulse() { return Sequence::create({ScaleTo::create(0.3, 0.9f), ScaleTo::create(0.3, 1.0f)}); }

void Screen::playEffect(const std::string& file) { Audio::instance().playEffect(file); }

void Screen::stopEffectsAndTimers()
{
    Audio::instance().stopAllEffects();
    unscheduleAllCallbacks();
}

void ActivityScreen::addBackOverlay() { backOverlay = overlays::addBackOverlay(*this); }

void ActivityScreen::backKeyReleased()
{
    // Comes before the popup, so that no effect or scheduled callback of this screen runs on
    // beneath it.
    stopEffectsAndTimers();
    overlays::showExitPopup(*this, exitPopupZ());
}

// indexedName("piece", 3) gives "piece[3]".
std::string indexedName(const std::string& field, int i) { return field + "[" + std::to_string(i) + "]"; }

} // namespace app
