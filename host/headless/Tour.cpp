#include "host/headless/Tour.h"

#include "app/Globals.h"
#include "engine/input/Touch.h"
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

// Where the menus' buttons rest once everything has slid in.
constexpr engine::Vec2 kPlayButton{170, 421};
constexpr engine::Vec2 kNextArrow{573, 107};
constexpr engine::Vec2 kPrevArrow{398, 107};
constexpr engine::Vec2 kLeftCard{246, 316};
constexpr engine::Vec2 kRightCard{680, 345};
constexpr engine::Vec2 kFirstItem{356, 284};
constexpr engine::Vec2 kOverlayBack{50, 580};
constexpr engine::Vec2 kPopupNo{906, 394};

// The category menu slides its page in within 2.0 s of its build, and 1.1 s after an arrow.
void menuShown(HeadlessRunner& r)
{
    untilScreen(r, "Main_Level_Screen");
    r.wait(2.1);
}

void turnPage(HeadlessRunner& r, engine::Vec2 arrow)
{
    r.tap(arrow);
    r.wait(1.2);
}

// From the menu showing the category's page: its card, then the chooser once every boy stands.
void openChooser(HeadlessRunner& r, int category)
{
    r.tap(category % 2 == 1 ? kLeftCard : kRightCard);
    untilScreen(r, "Sub_level_Screen");
    r.wait(1.7);
}

// The chooser's back key: a 0.5 s fade to the menu, which opens on the category's page.
void backToMenu(HeadlessRunner& r)
{
    r.key(engine::keycode::Back);
    menuShown(r);
}

/// A stop at the chooser of `category`, coming from the menu (after turning a page when `arrow` is set).
TourStop chooserStop(const std::string& name, int category, bool back, const engine::Vec2* arrow)
{
    return {name, "Sub_level_Screen", [=](HeadlessRunner& r) {
                if (back)
                    backToMenu(r);
                if (arrow)
                    turnPage(r, *arrow);
                openChooser(r, category);
            }};
}

} // namespace

const std::vector<TourStop>& tourStops()
{
    static const std::vector<TourStop> stops = [] {
        std::vector<TourStop> all = {
            // All three dots shown and the bar half full.
            {"01-loading", "StartScreen", [](HeadlessRunner& r) { r.wait(3.3); }},
            // The play button has slid in and rests between spins; the girl's eyes are open.
            {"02-title", "Main_Screen", [](HeadlessRunner& r) {
                 untilScreen(r, "Main_Screen");
                 r.wait(2.6);
             }},
            // The same screen squashed by the view scaler for a banner at the bottom.
            {"03-title-banner", "Main_Screen", [](HeadlessRunner& r) {
                 r.setFloatSetting(app::keys::scaleRate, 0.88f);
                 r.setBoolSetting(app::keys::bannerPosTop, false);
                 r.setBoolSetting(app::keys::viewScale, true);
                 r.frames(1);
             }},
            // Every page of the category menu.
            {"04-menu-page-1", "Main_Level_Screen", [](HeadlessRunner& r) {
                 r.setBoolSetting(app::keys::viewScale, false);
                 r.frames(1);
                 r.tap(kPlayButton);
                 menuShown(r);
             }},
        };
        for (const char* name : {"05-menu-page-2", "06-menu-page-3", "07-menu-page-4", "08-menu-page-5"})
            all.push_back({name, "Main_Level_Screen", [](HeadlessRunner& r) { turnPage(r, kNextArrow); }});
        // The chooser of every category, walking back from page 5; category 6 has none (its card opens
        // the pilgrimage gallery).
        all.push_back(chooserStop("09-chooser-9", 9, false, nullptr));
        all.push_back(chooserStop("10-chooser-8", 8, true, &kPrevArrow));
        all.push_back(chooserStop("11-chooser-7", 7, true, nullptr));
        all.push_back(chooserStop("12-chooser-5", 5, true, &kPrevArrow));
        all.push_back(chooserStop("13-chooser-4", 4, true, &kPrevArrow));
        all.push_back(chooserStop("14-chooser-3", 3, true, nullptr));
        all.push_back(chooserStop("15-chooser-2", 2, true, &kPrevArrow));
        all.push_back(chooserStop("16-chooser-1", 1, true, nullptr));
        // Navkar learning, opened by its boy, with line 5 half way through a pulse.
        all.push_back({"17-navkar-learning", "navkar_learning", [](HeadlessRunner& r) {
                           r.tap(kFirstItem);
                           untilScreen(r, "navkar_learning");
                           r.wait(0.5);
                           r.tap({665, 490});
                           r.wait(0.2);
                       }});
        // The exit popup over it, from the back button of its overlay.
        all.push_back({"18-navkar-exit-popup", "navkar_learning", [](HeadlessRunner& r) {
                           r.wait(4.5);
                           r.tap(kOverlayBack);
                           r.wait(0.5);
                       }});
        // No closes it: the lines again, at rest.
        all.push_back({"19-navkar-after-no", "navkar_learning", [](HeadlessRunner& r) {
                           r.tap(kPopupNo);
                           r.wait(2);
                       }});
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
