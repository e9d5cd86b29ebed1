#pragma once
// What the desktop window does with the keys it keeps for itself (the app hears only the back key).
// A child can reach every key, so F2, a developer's test aid that squashes the view for a banner,
// acts only after a developer's start (--debug-keys): otherwise no key changes what is stored but
// M, and the muted sign shows that.
namespace host {

enum class WindowKey { F2, F11, M, Other };
enum class WindowCommand { None, ToggleBanner, ToggleFullscreen, ToggleMute };

/// The command of a key pressed down in the window.
WindowCommand windowCommand(WindowKey key, bool debugKeys);

} // namespace host
