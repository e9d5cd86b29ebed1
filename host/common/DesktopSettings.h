#pragma once
// What the desktop program keeps for itself in the settings file, under keys of its own that the app
// never reads or writes. The headless runner, the same program without a window, keeps its mute here
// too, so that a script and a window on one settings file agree.
#include "engine/data/Settings.h"

namespace host {

/// True while every sound is muted (the M key, or the grown-ups' corner).
inline constexpr const char* kMutedKey = "desktop.muted";

/// The mute kept in settings; false when never chosen.
bool storedMute(const engine::Settings& settings);
/// Keeps the mute and flushes at once; false when the flush failed.
bool storeMute(engine::Settings& settings, bool muted);

} // namespace host
