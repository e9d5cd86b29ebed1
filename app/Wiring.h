#pragma once
// What the app layer is handed at launch, once: every screen for the navigation (app/Navigation.h)
// and the shell's overlays for the screen pattern (app/Overlays.h). The app's screen table
// (activities/ScreenTable.cpp), the one place that knows every screen, fills it; the hosts install it
// before the first scene (host/common/Launch.cpp). Until then every destination and overlay is
// nothing.
#include "app/Navigation.h"
#include "app/Overlays.h"

namespace app {

struct Wiring {
    nav::ScreenTable screens;
    overlays::Makers overlays;
};

/// Takes the screens and overlays for the rest of the process (or until the next launch).
void install(Wiring wiring);
/// What was installed last; empty tables before.
const Wiring& installed();

} // namespace app
