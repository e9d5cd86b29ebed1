#pragma once
// The window's icon: the app's icon from the pack. SDL hands the window system one picture; on X11
// every size the pack has goes in too (_NET_WM_ICON), so that the task bar and the window switcher
// each take the size they ask for rather than a scaled one.
#include <SDL.h>

namespace host {

/// Call once the engine reads the pack (after prepareLaunch); a pack without the icons leaves the
/// window system's default.
void setWindowIcon(SDL_Window* window);

} // namespace host
