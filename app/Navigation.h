#pragma once
// The one way a screen opens another. Each destination is one function that replaces the running
// scene with a new scene of that screen, plainly or through a fade through black. Screens include
// only this header, never each other, so no folder reaches into one above it. The screens themselves
// come from the app's screen table (activities/ScreenTable.cpp, where each new screen adds its
// line), which the hosts install at launch with the overlays (app/Wiring.h).
#include "app/Screen.h"

#include <optional>
#include <string_view>
#include <vector>

namespace app::nav {

/// A fade through black of the given seconds (0 s shows the new scene at once); none: plain.
using Fade = std::optional<double>;

/// The loading screen's scene: the app's first scene.
engine::Scene* firstScene();
/// The title screen.
void toTitle(Fade fade = std::nullopt);
/// The category menu.
void toCategoryMenu(Fade fade = std::nullopt);
/// The activity chooser.
void toChooser(Fade fade = std::nullopt);
/// The activity screen of a chooser table entry, by its class name; false (and a log line) when no
/// screen of that name exists.
bool toActivity(std::string_view screenClass);
/// The pilgrimage gallery.
void toPilgrimageGallery(Fade fade = std::nullopt);

/// Every screen class by its name, for the runner, tests, the tour and the benchmarks that open a
/// screen directly.
struct ScreenEntry {
    std::string_view name;
    SceneFactory createScene = nullptr;
};
const std::vector<ScreenEntry>& screens();

/// What the app's screen table hands over: the fixed destinations and every screen.
struct ScreenTable {
    SceneFactory loading = nullptr;
    SceneFactory title = nullptr;
    SceneFactory categoryMenu = nullptr;
    SceneFactory chooser = nullptr;
    std::vector<ScreenEntry> screens;
};
/// The scene factory of a screen class, or null.
SceneFactory sceneFactory(std::string_view screenClass);

} // namespace app::nav
