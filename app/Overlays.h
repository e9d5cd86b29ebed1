#pragma once
// The overlays every screen lays over itself (the view scaler, the back-button overlay), the exit
// popup and the more-apps buttons' link, as the screen pattern asks for them. Declared here so that
// the screen pattern needs no header of the shell above it. The shell makes them
// (shell/OverlayMakers.cpp); the app's screen table (activities/ScreenTable.cpp) hands them over with
// the screens, and the hosts install both at launch (app/Wiring.h). Until then each does nothing.
#include "engine/scene/Node.h"

namespace app {

class Screen;
class Setting_class;

namespace overlays {

/// A view scaler added to `screen` at z-order 100 that squashes it for the host's banner.
void addViewScaler(Screen& screen);
/// A back-button overlay added to `parent` at z-order 10000, or null when it cannot be built.
Setting_class* addBackOverlay(engine::Node& parent);
/// When no popup is shown yet: a new exit popup added to `parent` at `z`, and isExitShow set.
/// False when one was shown already or none could be built.
bool showExitPopup(engine::Node& parent, int z);

/// The personal developer page, through the host bridge (the more-apps buttons).
void openPersonalDeveloperPage();

/// The makers of the functions above.
struct Makers {
    void (*addViewScaler)(Screen&) = nullptr;
    Setting_class* (*addBackOverlay)(engine::Node&) = nullptr;
    bool (*showExitPopup)(engine::Node&, int) = nullptr;
    void (*openPersonalDeveloperPage)() = nullptr;
};

} // namespace overlays
} // namespace app
