// Where every screen is known: the destinations of app/Navigation.h and the table of screens by
// class name. A new screen adds its line to screens() below.
#include "app/Navigation.h"

#include "activities/colouring/Color_book.h"
#include "activities/emblems/Lanchhan_Learnig.h"
#include "activities/emblems/Lanchhan_match.h"
#include "activities/lessons/Learning_all_level.h"
#include "activities/lessons/Workseet_all_level.h"
#include "activities/navkar/Navakar_match.h"
#include "activities/navkar/navkar_learning.h"
#include "activities/worship/Puja_page.h"
#include "activities/worship/Tirth_page.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Main_Screen.h"
#include "menus/Sub_level_Screen.h"
#include "shell/StartScreen.h"

#include <string>

namespace app::nav {

using namespace engine;

namespace {

// An empty fade swaps the scenes at once; a set one is unwrapped and wraps the new scene in a
// transition, which then becomes the scene handed to the Director.
void replaceWith(Scene* scene, Fade fade)
{
    Director::instance().replaceScene(fade ? TransitionFade::create(*fade, scene) : scene);
}

/// Opens a screen by class name; false (with a log line) when no screen of that name exists.
bool open(std::string_view screenClass, Fade fade)
{
    // The scene is built only once its name is found, so an unknown name leaves the current screen
    // in place.
    if (const SceneFactory factory = sceneFactory(screenClass)) {
        replaceWith(factory(), fade);
        return true;
    }
    // The view is copied into a string because operator+ does not join a literal and a
    // string_view.
    logLine("velmora: " + std::string(screenClass) + " is not built yet");
    return false;
}

} // namespace

const std::vector<ScreenEntry>& screens()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<ScreenEntry> all = {
        {"StartScreen", &StartScreen::createScene},
        {"Main_Screen", &Main_Screen::createScene},
        {"Main_Level_Screen", &Main_Level_Screen::createScene},
        {"Sub_level_Screen", &Sub_level_Screen::createScene},
        {"navkar_learning", &navkar_learning::createScene},
        {"Navakar_match", &Navakar_match::createScene},
        {"Lanchhan_Learnig", &Lanchhan_Learnig::createScene},
        {"Lanchhan_match", &Lanchhan_match::createScene},
        {"Puja_page", &Puja_page::createScene},
        {"Tirth_page", &Tirth_page::createScene},
        {"Learning_all_level", &Learning_all_level::createScene},
        {"Workseet_all_level", &Workseet_all_level::createScene},
        {"Color_book", &Color_book::createScene},
    };
    return all;
}

// Scans for an exact, case-sensitive match: "Lanchhan_Learnig" finds its screen,
// "Lanchhan_Learning" gets null. Of two equal names the earlier entry wins.
SceneFactory sceneFactory(std::string_view screenClass)
{
    for (const ScreenEntry& s : screens())
        if (s.name == screenClass)
            return s.createScene;
    // Callers must test for null before calling the result, as open() does.
    return nullptr;
}

// Only returns the scene; unlike the functions below, it does not go through the Director.
Scene* firstScene() { return StartScreen::createScene(); }
void toTitle(Fade fade) { replaceWith(Main_Screen::createScene(), fade); }
void toCategoryMenu(Fade fade) { replaceWith(Main_Level_Screen::createScene(), fade); }
void toChooser(Fade fade) { replaceWith(Sub_level_Screen::createScene(), fade); }
bool toActivity(std::string_view screenClass) { return open(screenClass, std::nullopt); }
// Looked up by name, so renaming the table's entry would still compile but only log here; open()'s
// result is dropped.
void toPilgrimageGallery(Fade fade) { open("Tirth_page", fade); }

} // namespace app::nav
