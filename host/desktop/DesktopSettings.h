#pragma once
// What the desktop host keeps for itself in the settings file, under keys of its own that the app
// never reads or writes.
#include "engine/data/Settings.h"

namespace host {

/// True while every sound is muted (the M key).
inline constexpr const char* kMutedKey = "desktop.muted";

/// The mute kept in settings; false when never chosen.
bool storedMute(const engine::Settings& settings);
/// Keeps the mute and flushes at once; false when the flush failed.
bool storeMute(engine::Settings& settings, bool muted);

} // namespace host
