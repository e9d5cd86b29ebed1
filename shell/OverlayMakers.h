#pragma once
// The shell's makers of what the screen pattern asks of it: the view scaler, the back-button
// overlay, the exit popup and the more-apps buttons' link. The app's screen table hands them over.
#include "app/Overlays.h"

namespace app {

overlays::Makers shellOverlayMakers();

} // namespace app
