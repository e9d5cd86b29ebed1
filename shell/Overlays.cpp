// The overlays the screen pattern asks for, made by the shell that owns them.
#include "shell/Overlays.h"

#include "app/AssetCatalog.h"
#include "app/Screen.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"
#include "shell/ViewScale.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "engine/audio/Audio.h"

namespace app {

namespace {

void addViewScaler(Screen& screen)
{
    // If create() gives null, the screen simply gets no scaler.
    if (ViewScale* scaler = ViewScale::create()) {
        screen.addChild(scaler, 100);
        scaler->scaleView(&screen);
    }
}

// Null when creation fails, so a caller has to check the result before use.
Setting_class* addBackOverlay(engine::Node& parent)
{
    Setting_class* overlay = Setting_class::create();
    if (overlay)
        parent.addChild(overlay, 10000);
    return overlay;
}

// Reports only whether a popup came up; the pointer is not passed on.
bool showExitPopup(engine::Node& parent, int z) { return ExitPopoupView::showOn(&parent, z) != nullptr; }

void pressMoreApps(engine::Sprite& button)
{
    engine::Audio::instance().playEffect(asset::MoreButtonSound(), false, 1.0f, 0.0f, 1.0f);
    // The dip to 0.9 and back takes 0.6 s, but the page below is requested in the same call,
    // without waiting for it.
    button.runAction(engine::Sequence::create({engine::ScaleTo::create(0.3, 0.9f), engine::ScaleTo::create(0.3, 1.0f)}));
    bridge::openPersonalDeveloperPage();
}

} // namespace

// Positional: the four have to stand in the order Makers expects.
overlays::Makers shellOverlays() { return {&addViewScaler, &addBackOverlay, &showExitPopup, &pressMoreApps}; }

} // namespace app
