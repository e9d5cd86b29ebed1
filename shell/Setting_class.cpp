#include "shell/Setting_class.h"

#include "app/AssetCatalog.h"
#include "app/Globals.h"
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "shell/ExitPopoupView.h"
#include "shell/HostBridge.h"

namespace app {

using namespace engine;

Setting_class* Setting_class::create() { return createScreen<Setting_class>(); }

bool Setting_class::init()
{
    if (!Layer::init())
        return false;
    writeRectads(false);
    computeDesignFactors();
    backButton = addSprite(asset::ChooserBackButton(), "backButton", {50, 580}, 0.9f * sx, 0.9f * sy, 1);
    addMoreAppsButton(/*invisible=*/true);
    registerTouchListener();
    return true;
}

void Setting_class::touchBegan(Vec2 p, const Touch&, TouchEvent&)
{
    if (isExitShow)
        return;
    if (moreAppsTouched(p))
        return; // nothing else for this touch
    if (!inside(backButton, p))
        return;
    bridge::cacheInterstitial();
    playEffect(asset::MoreButtonSound());
    // Ends at a uniform 0.9 * sm, whatever per-axis scale the button was built with.
    backButton->runAction(Sequence::create({ScaleTo::create(0.2, 0.8f * sm), ScaleTo::create(0.2, 0.9f * sm)}));
    // Added during this touch, the popup does not hear it.
    ExitPopoupView::showOn(this, 100);
}

} // namespace app
