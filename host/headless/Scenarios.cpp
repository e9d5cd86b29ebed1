/*
 * Drives the headless app by sending taps and keys at fixed design points and then running frames
 * until the wanted screen shows or a frame budget runs out. The small steps build on each other:
 * the longer walks chain them, each step assuming that the one before left its screen standing
 * still. Nothing is kept between calls; where the app stands is read afresh from the director's
 * scene each time. Most steps return nothing, so a walk that went astray shows only in a later
 * check of the screen.
 */
#include "host/headless/Scenarios.h"

#include "app/Navigation.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Sub_level_Screen.h"
#include "shell/ExitPopoupView.h"

#include <string>

namespace host::scenario {

using engine::Vec2;

Vec2 road::chooserItem(int items, int item)
{
    // The figures stand 30 points below their item places.
    if (items == 3)
        return {210.0f + 300.0f * static_cast<float>(item - 1), 284};
    // With any count but 3, item 2 stands on the right and every other item on the left. With
    // three figures the places are 300 points apart: item 2 gives x = 210 + 300 = 510.
    return item == 2 ? Vec2{656, 286} : Vec2{356, 284};
}

engine::Node* liveScreen()
{
    engine::Scene* scene = engine::Director::instance().activeScene();
    if (!scene || scene->childrenInArrivalOrder().empty())
        return nullptr;
    // Relies on a scene's screen being its first child to arrive; anything added to the scene
    // later does not change the answer.
    return scene->childrenInArrivalOrder().front();
}

std::string liveName()
{
    const engine::Node* screen = liveScreen();
    return screen ? screen->className() : "";
}

bool isMenu(std::string_view screen)
{
    return screen == "StartScreen" || screen == "Main_Screen" || screen == "Main_Level_Screen" ||
           screen == "Sub_level_Screen";
}

std::string screenOf(int category, int item)
{
    // Category 6 has no chooser, so `item` is ignored here.
    if (category == 6)
        return "Tirth_page";
    const app::Sub_level_Screen::Activity* entry = app::Sub_level_Screen::findActivity(category, item);
    return entry ? entry->screen : "";
}

bool isLive(std::string_view name)
{
    const engine::Node* screen = runningScreen();
    return screen && std::string_view(screen->className()) == name;
}

bool untilScreen(HeadlessRunner& runner, std::string_view name, double limit)
{
    // The limit counts virtual time at 60 frames a second: 30 s is at most 1800 frames. The check
    // comes before each frame, so a screen already running costs none.
    for (int i = 0; i < static_cast<int>(limit * 60) && !isLive(name); ++i)
        runner.frames(1);
    return isLive(name);
}

engine::Node* openScene(HeadlessRunner& runner, engine::Scene* scene)
{
    engine::Director& director = engine::Director::instance();
    director.replaceScene(scene);
    // Waits at most 60 frames, one virtual second, for the swap.
    for (int i = 0; i < 60 && director.activeScene() != scene; ++i)
        runner.frames(1);
    return director.activeScene() == scene ? liveScreen() : nullptr;
}

engine::Node* openScreen(HeadlessRunner& runner, std::string_view name)
{
    const app::SceneFactory factory = app::nav::sceneFactory(name);
    return factory ? openScene(runner, factory()) : nullptr;
}

void toTitle(HeadlessRunner& runner)
{
    untilScreen(runner, "Main_Screen");
    runner.wait(2.6); // the play button has slid in and rests between spins
}

void toCategoryMenu(HeadlessRunner& runner)
{
    runner.tap(road::kPlayButton);
    menuShown(runner);
}

void menuShown(HeadlessRunner& runner)
{
    untilScreen(runner, "Main_Level_Screen");
    runner.wait(2.1);
}

void turnMenuPage(HeadlessRunner& runner, Vec2 arrow)
{
    runner.tap(arrow);
    runner.wait(1.2);
}

void showCategoryPage(HeadlessRunner& runner, int category)
{
    const int page = app::Main_Level_Screen::pageOfCategory(category);
    // The menu is looked up again before each turn, and the walk stops quietly if it is gone or
    // the category has page 0. The guard ends the loop after kPages taps even if the page never
    // changes.
    for (int guard = 0; guard < app::Main_Level_Screen::kPages; ++guard) {
        const auto* menu = dynamic_cast<const app::Main_Level_Screen*>(runningScreen());
        if (!menu || menu->page == page || page == 0)
            return;
        turnMenuPage(runner, menu->page < page ? road::kMenuNext : road::kMenuPrev);
    }
}

void openChooser(HeadlessRunner& runner, int category)
{
    // Odd categories have the left card of their page, even ones the right.
    runner.tap(category % 2 == 1 ? road::kLeftCard : road::kRightCard);
    if (category == 6) {
        untilScreen(runner, "Tirth_page");
        return;
    }
    untilScreen(runner, "Sub_level_Screen");
    runner.wait(1.7); // the last figure stands still at 1.6 s
}

void openChooserItem(HeadlessRunner& runner, int category, int item)
{
    const app::Sub_level_Screen::Activity* entry = app::Sub_level_Screen::findActivity(category, item);
    runner.tap(road::chooserItem(app::Sub_level_Screen::itemCount(category), item));
    // Without an entry there is no screen name to wait for, so the tap is sent and no frames are
    // run for it.
    if (entry)
        untilScreen(runner, entry->screen);
}

void walkToActivity(HeadlessRunner& runner, int category, int item)
{
    toCategoryMenu(runner);
    showCategoryPage(runner, category);
    openChooser(runner, category);
    if (category != 6)
        openChooserItem(runner, category, item);
}

bool untilInputOn(HeadlessRunner& runner, double limit)
{
    const engine::EventDispatcher& dispatcher = engine::EventDispatcher::instance();
    for (int i = 0; i < static_cast<int>(limit * 60) && !dispatcher.isEnabled(); ++i)
        runner.frames(1);
    return dispatcher.isEnabled();
}

namespace {

// Searches depth first through all descendants, as the popup need not be a direct child of the
// scene. A null node, as when no scene is active, finds nothing.
const app::ExitPopoupView* findPopup(const engine::Node* node)
{
    if (!node)
        return nullptr;
    for (const engine::Node* child : node->children()) {
        if (const auto* popup = dynamic_cast<const app::ExitPopoupView*>(child))
            return popup;
        if (const auto* found = findPopup(child))
            return found;
    }
    return nullptr;
}

} // namespace

Leaving leaveThroughPopup(HeadlessRunner& runner)
{
    runner.key(engine::keycode::Back);
    bool tapped = false;
    // The 120 frames (2 s) cover the whole way out, popup and menu together; the tap does not
    // restart the count.
    for (int i = 0; i < 120; ++i) {
        runner.frames(1);
        const std::string now = liveName();
        // Checked before the popup, so that a screen already leaving returns without a tap.
        if (now == "Sub_level_Screen" || now == "Main_Level_Screen")
            return Leaving::ReachedMenu;
        // Yes is tapped only once; the remaining frames just wait for the menu.
        if (tapped)
            continue;
        if (const app::ExitPopoupView* popup = findPopup(engine::Director::instance().activeScene())) {
            tapped = true;
            // The button's place is read from the live node, so the tap hits its centre even when
            // the scene is scaled.
            const engine::Rect yes = popup->yesButton->worldBoundingBox();
            runner.tap({yes.origin.x + yes.size.width / 2, yes.origin.y + yes.size.height / 2});
        }
    }
    return tapped ? Leaving::NoMenu : Leaving::NoPopup;
}

void leaveActivity(HeadlessRunner& runner)
{
    // A back key while input is off would be dropped.
    untilInputOn(runner);
    leaveThroughPopup(runner);
}

void chooserBackToMenu(HeadlessRunner& runner)
{
    runner.key(engine::keycode::Back);
    menuShown(runner);
}

bool goToActivity(HeadlessRunner& runner, int category, int item)
{
    const std::string target = screenOf(category, item);
    // An unknown pair is refused before any input is sent, leaving the app where it stood.
    if (target.empty())
        return false;
    // Out of an activity through its exit popup; from the chooser back to the menu.
    if (!isMenu(liveName()))
        leaveActivity(runner);
    if (isLive("Sub_level_Screen"))
        chooserBackToMenu(runner);
    if (isLive("StartScreen") || isLive("Main_Screen")) {
        toTitle(runner);
        toCategoryMenu(runner);
    }
    showCategoryPage(runner, category);
    openChooser(runner, category);
    if (category != 6)
        openChooserItem(runner, category, item);
    // The steps above report no failure, so this check alone decides the result.
    return isLive(target);
}

} // namespace host::scenario
