#include "app/Overlays.h"

namespace app::overlays {

namespace {

Makers& makers()
{
    static Makers installed;
    return installed;
}

} // namespace

void install(Makers m) { makers() = m; }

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
