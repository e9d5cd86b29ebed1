#include "host/headless/Tour.h"

#include "app/Globals.h"
#include "engine/scene/Node.h"

#include <filesystem>

namespace host {

namespace {

/// Runs frames until the live screen is of class `name` (at most `limit` seconds).
void untilScreen(HeadlessRunner& runner, const std::string& name, double limit = 30)
{
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
        const engine::Node* screen = runningScreen();
        if (screen && screen->className() == name)
            return;
        runner.frames(1);
    }
}

} // namespace

const std::vector<TourStop>& tourStops()
{
    static const std::vector<TourStop> stops = {
        // All three dots shown and the bar half full.
        {"01-loading", [](HeadlessRunner& r) { r.wait(3.3); }},
        // The play button has slid in and rests between spins; the girl's eyes are open.
        {"02-title", [](HeadlessRunner& r) {
             untilScreen(r, "Main_Screen");
             r.wait(2.6);
         }},
        // The same screen squashed by the view scaler for a banner at the bottom.
        {"03-title-banner", [](HeadlessRunner& r) {
             r.setFloatSetting(app::keys::scaleRate, 0.88f);
             r.setBoolSetting(app::keys::bannerPosTop, false);
             r.setBoolSetting(app::keys::viewScale, true);
             r.frames(1);
         }},
    };
    return stops;
}

int runTour(const std::string& dir, const RunnerOptions& options, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "velmora: cannot make " << dir << ": " << ec.message() << '\n';
        return 1;
    }
    // A fixed seed unless one is given, so two tours show the same pictures.
    RunnerOptions seeded = options;
    if (!seeded.seed)
        seeded.seed = 1;
    HeadlessRunner runner(seeded);
    int status = 0;
    for (const TourStop& stop : tourStops()) {
        stop.reach(runner);
        const std::string path = (std::filesystem::path(dir) / (stop.name + ".png")).string();
        std::string error;
        if (runner.screenshot(path, error)) {
            out << path << '\n';
        } else {
            err << "velmora: " << error << '\n';
            status = 1;
        }
    }
    return status;
}

} // namespace host
