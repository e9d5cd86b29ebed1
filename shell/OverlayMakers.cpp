// The overlays the screen pattern asks for, made by the shell that owns them.
#include "shell/OverlayMakers.h"

#include "app/Screen.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"
#include "shell/Setting_class.h"
#include "shell/ViewScale.h"

namespace app {

namespace {

void addViewScaler(Screen& screen)
{
    if (ViewScale* scaler = ViewScale::create()) {
        screen.addChild(scaler, 100);
        scaler->scaleView(&screen);
    }
}

Setting_class* addBackOverlay(engine::Node& parent)
{
    Setting_class* overlay = Setting_class::create();
    if (overlay)
        parent.addChild(overlay, 10000);
    return overlay;
}

bool showExitPopup(engine::Node& parent, int z) { return ExitPopoupView::showOn(&parent, z) != nullptr; }

} // namespace

overlays::Makers shellOverlayMakers()
{
    return {&addViewScaler, &addBackOverlay, &showExitPopup, &bridge::openPersonalDeveloperPage};
}

} // namespace app
