#include "host/headless/Tour.h"

#include "app/Globals.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "host/headless/Scenarios.h"
#include "menus/Grownups_Corner.h"
#include "menus/Main_Screen.h"

#include <cstdio>
#include <filesystem>

namespace host {

namespace {

using namespace scenario;

/// A stop at the chooser of `category`, coming from the menu (after turning a page when `arrow` is set).
TourStop chooserStop(const std::string& name, int category, bool back, const engine::Vec2* arrow)
{
    return {name, "Sub_level_Screen", [=](HeadlessRunner& r) {
                if (back)
                    chooserBackToMenu(r);
                if (arrow)
                    turnMenuPage(r, *arrow);
                openChooser(r, category);
            }};
}

} // namespace

std::vector<TourStop> shellAndMenuStops()
{
    std::vector<TourStop> all = {
        // All three dots shown and the bar half full.
        {"loading", "StartScreen", [](HeadlessRunner& r) { r.wait(3.3); }},
        // The play button has slid in and rests between spins; the girl's eyes are open.
        {"title", "Main_Screen", [](HeadlessRunner& r) {
             toTitle(r);
         }},
        // The gear in the corner asks the grown-ups' gate, which says that its answer opens the corner.
        {"grownups-gate", "Main_Screen", [](HeadlessRunner& r) {
             r.tap(app::Main_Screen::kCornerButtonAt);
             r.frames(2);
         }},
        // Passed: the corner, the language and the sound in use marked.
        {"grownups-corner", "Grownups_Corner", [](HeadlessRunner& r) {
             r.answerGate(true);
             untilScreen(r, "Grownups_Corner");
             r.wait(1.0);
         }},
        // Starting again asks once more.
        {"grownups-start-again", "Grownups_Corner", [](HeadlessRunner& r) {
             r.tap(app::Grownups_Corner::kStartAgainAt);
             r.wait(0.7);
         }},
        // The title again (No, then the corner's back button), squashed by the view scaler for a
        // banner at the bottom.
        {"title-banner", "Main_Screen", [](HeadlessRunner& r) {
             r.tap(app::Grownups_Corner::kNoAt);
             r.wait(0.7);
             r.tap(app::Grownups_Corner::kBackAt);
             toTitle(r);
             r.setFloatSetting(app::keys::scaleRate, 0.88f);
             r.setBoolSetting(app::keys::bannerPosTop, false);
             r.setBoolSetting(app::keys::viewScale, true);
             r.frames(1);
         }},
        // Every page of the category menu.
        {"menu-page-1", "Main_Level_Screen", [](HeadlessRunner& r) {
             r.setBoolSetting(app::keys::viewScale, false);
             r.frames(1);
             toCategoryMenu(r);
         }},
    };
    for (const char* name : {"menu-page-2", "menu-page-3", "menu-page-4", "menu-page-5"})
        all.push_back({name, "Main_Level_Screen", [](HeadlessRunner& r) { turnMenuPage(r, road::kMenuNext); }});
    // The chooser of every category, walking back from page 5; category 6 has none (its card opens
    // the pilgrimage gallery).
    all.push_back(chooserStop("chooser-9", 9, false, nullptr));
    all.push_back(chooserStop("chooser-8", 8, true, &road::kMenuPrev));
    all.push_back(chooserStop("chooser-7", 7, true, nullptr));
    all.push_back(chooserStop("chooser-5", 5, true, &road::kMenuPrev));
    all.push_back(chooserStop("chooser-4", 4, true, &road::kMenuPrev));
    all.push_back(chooserStop("chooser-3", 3, true, nullptr));
    all.push_back(chooserStop("chooser-2", 2, true, &road::kMenuPrev));
    all.push_back(chooserStop("chooser-1", 1, true, nullptr));
    return all;
}

const std::vector<TourStop>& tourStops()
{
    // Each area of the app adds its group here, in visiting order.
    static constexpr TourGroup kGroups[] = {
        &shellAndMenuStops,
        &navkarStops,
        &emblemStops,
        &worshipStops,
        &lessonStops,
        &colouringStops,
    };
    static const std::vector<TourStop> stops = [] {
        std::vector<TourStop> all;
        for (const TourGroup group : kGroups) {
            for (TourStop& stop : group()) {
                char number[16];
                std::snprintf(number, sizeof number, "%02d-", static_cast<int>(all.size()) + 1);
                stop.name = number + stop.name;
                all.push_back(std::move(stop));
            }
        }
        return all;
    }();
    return stops;
}

int runTour(const std::string& dir, const RunnerOptions& options, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        err << "velmora: cannot make " << dir << ": " << ec.message() << '\n';
        return 2; // a folder that cannot be made is a bad command line
    }
    // A fixed seed unless one is given, so two tours show the same pictures.
    RunnerOptions seeded = options;
    if (!seeded.seed)
        seeded.seed = 1;
    HeadlessRunner runner(seeded);
    int status = 0;
    for (const TourStop& stop : tourStops()) {
        stop.reach(runner);
        const engine::Node* screen = runningScreen();
        const std::string live = screen ? screen->className() : "no screen";
        if (live != stop.screen) {
            err << "velmora: tour stop " << stop.name << " shows " << live << ", not " << stop.screen << '\n';
            status = 1;
        }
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
