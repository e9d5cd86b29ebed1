#pragma once
// What every host does to start the app in this process, in order: clear what an earlier run left
// (scenes, process-wide variables, host methods), point the engine at the asset pack, load the
// settings file, pick the language, seed the random source; then, once the host has offered its methods and written
// its own settings, launch the app as the engine would.
#include "app/AppDelegate.h"
#include "app/Language.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace host {

/// Resets the process-wide engine and app state and loads assetDir, settingsPath and the seed
/// (unset: seeded from entropy). The language is the one given for this run (kept as the choice
/// when the settings hold none yet), else the one kept in the settings.
void prepareLaunch(const std::string& assetDir, const std::string& settingsPath, std::optional<std::uint64_t> seed,
                   std::optional<app::Language> language = std::nullopt);

/// The pixel size frames will be drawn at (unset: the design size), told the view before anything
/// loads its pictures: the host's own overlay too, so call it right after prepareLaunch.
void setOutputSize(engine::Size outputSize);

/// Creates the application object and runs its context-attribute and launch operations, the frames
/// drawn at outputSize pixels (unset: the design size, 1024 x 768).
std::unique_ptr<app::AppDelegate> launchApp(engine::Size outputSize = {});

} // namespace host
