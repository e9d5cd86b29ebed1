#pragma once
// The shell's makers of the overlays the screen pattern asks for: the view scaler, the back-button
// overlay, the exit popup and the more-apps press.
#include "app/Overlays.h"

namespace app {

overlays::Makers shellOverlays();

} // namespace app
