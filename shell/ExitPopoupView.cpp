#include "shell/ExitPopoupView.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "app/Navigation.h"
#include "app/Screen.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "engine/audio/Audio.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "shell/HostBridge.h"

namespace app {

using namespace engine;

ExitPopoupView* ExitPopoupView::create() { return createScreen<ExitPopoupView>(); }

ExitPopoupView* ExitPopoupView::showOn(Node* parent, int z)
{
    if (isExitShow || !parent)
        return nullptr;
    ExitPopoupView* popup = create();
    if (!popup)
        return nullptr; // no popup, so the screen must not wait for one to close
    parent->addChild(popup, z);
    isExitShow = true;
    return popup;
}

bool ExitPopoupView::init()
{
    if (!Layer::init())
        return false;

    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [](int code, KeyEvent&) {
        if (code == keycode::Back)
            Audio::instance().stopAllEffects();
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(keys, this);
    auto* touches = TouchListener::create();
    touches->onTouchesBegan = [this](const std::vector<Touch*>& all, TouchEvent& e) {
        if (!all.empty())
            touchBegan(contentLayer->convertToNodeSpace(all.front()->location), e); // the buttons' own space
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(touches, this);

    Settings::instance().setBool(keys::rectads, true);
    Settings::instance().flushInBackground();

    const Size size = Director::instance().winSize();
    sx = size.width / 1024.0f;
    sy = size.height / 768.0f;

    contentLayer = Layer::create();
    contentLayer->setName("contentLayer");
    addChild(contentLayer, 10);

    // Later pictures are drawn over earlier ones; the offsets of 150 are not scaled.
    backgroundSprite = addPicture(asset::ExitBackground(), "backgroundSprite", {size.width / 2, size.height / 2}, sx, sy);
    titleSprite = addPicture(asset::ExitTitle(), "titleSprite", {511 * sx, 67 * sy}, 1, 1);
    noButton = addPicture(asset::ExitNoButton(), "noButton", {906 * sx, 394 * sy}, 0.8f, 0.85f);
    moreAppsButton = addPicture(asset::ExitMoreButton(), "moreAppsButton", {906 * sx, 394 * sy - 150}, 0.8f, 0.85f);
    yesButton = addPicture(asset::ExitYesButton(), "yesButton", {906 * sx, 394 * sy + 150}, 0.8f, 0.85f);
    // Not offered: no picture, and a box shrunk to its centre point.
    if (!Settings::instance().getBool(keys::isMoreShow))
        moreAppsButton->setTexture("");

    TouchOn();
    return true;
}

Sprite* ExitPopoupView::addPicture(const std::string& file, const char* field, Vec2 at, float scaleX, float scaleY)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setName(field);
    sprite->setPosition(at);
    sprite->setScale(scaleX, scaleY);
    contentLayer->addChild(sprite);
    return sprite;
}

void ExitPopoupView::touchBegan(Vec2 p, TouchEvent& e)
{
    if (pressable(moreAppsButton->boundingBox(), p)) {
        moreAppsButton->runAction(Sequence::create({ScaleTo::create(0.2, 0.6f), EaseBackOut::create(ScaleTo::create(0.4, 0.7f))}));
        scheduleOnce([this] { more_app(); }, 0.6f, "more_app");
    }
    if (yesButton->boundingBox().containsPoint(p) && isExitShow) {
        isExitShow = false;
        // The touch that closes the popup is the popup's: nothing beneath may press a button with it.
        e.stopPropagation();
        if (whichLevel == 1)
            nav::toCategoryMenu(nav::Fade{0.0});
        else
            nav::toChooser(nav::Fade{0.0});
    } else if (noButton->boundingBox().containsPoint(p) && isExitShow) {
        isExitShow = false;
        e.stopPropagation();
        Settings::instance().setBool(keys::rectads, false);
        Settings::instance().flushInBackground();
        removeFromParent(); // last: the dispatcher holds the popup only until this handler returns
    }
}

void ExitPopoupView::onExit()
{
    // Without this a level change due when the back button opened the popup would build the new
    // level with isExitShow still set and no popup to clear it: every touch ignored for good.
    if (isRunning())
        isExitShow = false;
    Layer::onExit();
}

void ExitPopoupView::more_app() { bridge::openCompanyDeveloperPage(); }

void ExitPopoupView::TouchOn() { EventDispatcher::instance().setEnabled(true); }

} // namespace app
