/*
 * Passes each request on to the matching function pointer of the installed Makers. Each pointer is
 * tested on its own, so a set filled only in part works too.
 */
#include "app/Overlays.h"

#include "app/Wiring.h"

namespace app::overlays {

namespace {

const Makers& makers() { return installed().overlays; }

} // namespace

void addViewScaler(Screen& screen)
{
    if (makers().addViewScaler)
        makers().addViewScaler(screen);
}

Setting_class* addBackOverlay(engine::Node& parent)
{
    return makers().addBackOverlay ? makers().addBackOverlay(parent) : nullptr;
}

bool showExitPopup(engine::Node& parent, int z)
{
    return makers().showExitPopup && makers().showExitPopup(parent, z);
}

void openPersonalDeveloperPage()
{
    if (makers().openPersonalDeveloperPage)
        makers().openPersonalDeveloperPage();
}

} // namespace app::overlays
