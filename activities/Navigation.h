#pragma once
// Hands every screen to the navigation, and the shell's overlays to the screen pattern. The hosts
// call it once at launch, before the first scene.
namespace app {

void installScreens();

} // namespace app
