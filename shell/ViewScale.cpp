/*
 * Keeps a target node's vertical scale in line with the stored banner settings by polling them in
 * update(), which does nothing until scaleView() has named a target. Touches take a separate path
 * and are only logged. init() also switches on the event dispatcher, which is shared rather than
 * owned by this layer.
 */
#include "shell/ViewScale.h"

#include "app/Globals.h"
#include "app/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"

namespace app {

using namespace engine;

ViewScale* ViewScale::create() { return createScreen<ViewScale>(); }

bool ViewScale::init()
{
    if (!Layer::init())
        return false;
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [](int, KeyEvent&) {};
    EventDispatcher::instance().addListenerWithSceneGraphPriority(keys, this);

    auto* touches = TouchListener::create();
    touches->onTouchesBegan = [](const std::vector<Touch*>&, TouchEvent&) {};
    touches->onTouchesMoved = [](const std::vector<Touch*>&, TouchEvent&) {};
    touches->onTouchesEnded = [this](const std::vector<Touch*>& all, TouchEvent&) { touchEnded(all); };
    // Copied once onTouchesEnded is set, so a cancelled touch is logged like a finished one.
    touches->onTouchesCancelled = touches->onTouchesEnded;
    EventDispatcher::instance().addListenerWithSceneGraphPriority(touches, this);

    // Every frame stepped, but no reason to step: the host notes a change when it writes the settings.
    scheduleFollowingUpdate();
    TouchOn();
    return true;
}

void ViewScale::TouchOn() { EventDispatcher::instance().setEnabled(true); }
void ViewScale::TouchOff() { EventDispatcher::instance().setEnabled(false); }

void ViewScale::update(float)
{
    if (!target)
        return;
    const Settings& settings = Settings::instance();
    // Re-read every frame: that is how the host's changes are picked up.
    if (settings.getBool(keys::viewScale)) {
        // The anchor is the edge that stays put: with a top banner the bottom edge holds, and a
        // rate of 0.88 frees the upper 12% of the height.
        target->setAnchorPoint(settings.getBool(keys::bannerPosTop) ? Vec2{0.5f, 0.0f} : Vec2{0.5f, 1.0f});
        target->setScaleY(settings.getFloat(keys::scaleRate));
    }
    if (!settings.getBool(keys::viewScale))
        target->setScaleY(1.0f);
}

void ViewScale::touchEnded(const std::vector<Touch*>& all)
{
    if (all.empty())
        return;
    // The scaler is a child of the screen it squashes, so this conversion undoes the squash and
    // yields layout points.
    const Vec2 p = convertToNodeSpace(all.front()->location);
    logDebugFormat("Vec2(POSX*%2.0f,POSY*%2.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
}

} // namespace app
