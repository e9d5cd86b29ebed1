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

    registerListeners();
    writeRectads(true);
    computeDesignFactors();

    contentLayer = addLayer("contentLayer", 10);

    // Later pictures are drawn over earlier ones; the offsets of 150 are not scaled.
    backgroundSprite = addSprite(asset::ExitBackground(), "backgroundSprite", {512, 384}, sx, sy, 0, contentLayer);
    titleSprite = addSprite(asset::ExitTitle(), "titleSprite", {511, 67}, 1, 1, 0, contentLayer);
    noButton = addSprite(asset::ExitNoButton(), "noButton", {906, 394}, 0.8f, 0.85f, 0, contentLayer);
    moreAppsButton = addSprite(asset::ExitMoreButton(), "moreAppsButton", {906, 394}, 0.8f, 0.85f, 0, contentLayer);
    moreAppsButton->setPosition(moreAppsButton->position().x, moreAppsButton->position().y - 150);
    yesButton = addSprite(asset::ExitYesButton(), "yesButton", {906, 394}, 0.8f, 0.85f, 0, contentLayer);
    yesButton->setPosition(yesButton->position().x, yesButton->position().y + 150);
    // Not offered: no picture, and a box shrunk to its centre point.
    if (!Settings::instance().getBool(keys::isMoreShow))
        moreAppsButton->setTexture("");

    TouchOn();
    return true;
}

void ExitPopoupView::backKeyReleased() { Audio::instance().stopAllEffects(); }

void ExitPopoupView::touchBegan(Vec2 p, const Touch&, TouchEvent& e)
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
        writeRectads(false);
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
