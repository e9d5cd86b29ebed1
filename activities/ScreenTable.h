#pragma once
// The app's screen table: every screen for the navigation and the shell's overlays for the screen
// pattern, as the hosts install them once at launch (app::install(app::screenTable())), before the
// first scene.
#include "app/Wiring.h"

namespace app {

Wiring screenTable();

} // namespace app
