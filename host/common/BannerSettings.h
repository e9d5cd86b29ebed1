#pragma once
// The banner layout the desktop host hands the app, as the phone's host does when it shows or hides
// its banner: the scale rate first, then the position, then whether the view is scaled. These are a
// developer's test aids (--banner, --more-apps, F2 with --debug-keys): they last for the run and the
// settings file never holds them, so that nothing a run tried leaves the app squashed next time.
#include "engine/data/Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct BannerLayout {
    bool top = false;    ///< banner at the top of the screen, else at the bottom
    float rate = 0.9f;   ///< share of the screen the scaled view keeps, in (0, 1]
};

/// Parses "top" or "bottom" and a rate in (0, 1]; nullopt with a reason in error otherwise.
std::optional<BannerLayout> parseBanner(std::string_view position, std::string_view rate, std::string& error);

/// One value to store.
struct SettingWrite {
    std::string key;
    bool isBool = false;
    bool b = false;
    float f = 0;
    bool operator==(const SettingWrite&) const = default;
};

/// The writes that show (shown) or hide the banner with this layout, in the order they are made.
std::vector<SettingWrite> bannerWrites(const BannerLayout& layout, bool shown);
/// The write that makes the app offer more apps.
SettingWrite moreAppsWrite();

/// Makes each write for this run only: the app reads it, the settings file never holds it.
void applyRunOnly(engine::Settings& settings, const std::vector<SettingWrite>& writes);

/// The layout stored in settings (defaults for what is missing or out of range), and whether the
/// banner is shown now: where the F2 toggle starts when no layout was given on the command line.
BannerLayout storedBanner(const engine::Settings& settings, bool& shown);

/// What the command line asks for at start, for this run only: the banner with its layout (else
/// what the store holds) and more apps. The layout F2 starts from, and whether the banner shows.
BannerLayout startBanner(engine::Settings& settings, const std::optional<BannerLayout>& commandLine, bool moreApps,
                         bool& shown);

} // namespace host
