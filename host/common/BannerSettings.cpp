/*
 * Carries the banner layout between command-line text, the settings store and the host.
 * parseBanner validates the text, bannerWrites turns a layout into setting writes, and
 * applyRunOnly makes them in order. startBanner ties these together, falling back to storedBanner
 * when the command line gives no layout.
 */
#include "host/common/BannerSettings.h"

#include "app/Globals.h"
#include "engine/core/Numbers.h"

#include <cmath>

namespace host {

std::optional<BannerLayout> parseBanner(std::string_view position, std::string_view rate, std::string& error)
{
    BannerLayout layout;
    if (position == "top")
        layout.top = true;
    else if (position == "bottom")
        layout.top = false;
    else {
        error = "banner position must be top or bottom, not '" + std::string(position) + "'";
        return std::nullopt;
    }
    float value = 0;
    // NaN would slip past both comparisons, hence the isfinite test. 0 is refused and 1 accepted.
    if (!engine::numbers::parse(rate, value) || !std::isfinite(value) || value <= 0 || value > 1) {
        error = "banner rate must be a number in (0, 1], not '" + std::string(rate) + "'";
        return std::nullopt;
    }
    layout.rate = value;
    return layout;
}

std::vector<SettingWrite> bannerWrites(const BannerLayout& layout, bool shown)
{
    // Each row is key, isBool, b, f. viewScale comes last, so the rate and position are in place
    // when the view is switched.
    return {
        {app::keys::scaleRate, false, false, layout.rate},
        {app::keys::bannerPosTop, true, layout.top, 0},
        {app::keys::viewScale, true, shown, 0},
    };
}

SettingWrite moreAppsWrite() { return {app::keys::isMoreShow, true, true, 0}; }

void applyRunOnly(engine::Settings& settings, const std::vector<SettingWrite>& writes)
{
    for (const SettingWrite& w : writes) {
        if (w.isBool)
            settings.setRunOnlyBool(w.key, w.b);
        else
            settings.setRunOnlyFloat(w.key, w.f);
    }
}

BannerLayout storedBanner(const engine::Settings& settings, bool& shown)
{
    BannerLayout layout;
    const float rate = settings.getFloat(app::keys::scaleRate);
    // A rate outside the range leaves the default of 0.9.
    if (std::isfinite(rate) && rate > 0 && rate <= 1)
        layout.rate = rate;
    layout.top = settings.getBool(app::keys::bannerPosTop);
    shown = settings.getBool(app::keys::viewScale);
    return layout;
}

BannerLayout startBanner(engine::Settings& settings, const std::optional<BannerLayout>& commandLine, bool moreApps,
                         bool& shown)
{
    BannerLayout layout;
    if (commandLine) {
        layout = *commandLine;
        // Giving a layout implies showing the banner, whatever the store says.
        shown = true;
        applyRunOnly(settings, bannerWrites(layout, true));
    } else {
        layout = storedBanner(settings, shown);
    }
    if (moreApps)
        applyRunOnly(settings, {moreAppsWrite()});
    return layout;
}

} // namespace host
