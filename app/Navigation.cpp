/*
 * Turns a request for a screen into a scene replacement through the Director. The factories come
 * from the installed screen table, read at each call: most destinations have a slot of their own,
 * while toActivity and toPilgrimageGallery search the list by class name. Both routes meet in
 * replaceWith.
 */
#include "app/Navigation.h"

#include "app/Wiring.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <string>

namespace app::nav {

using namespace engine;

namespace {

const ScreenTable& table() { return installed().screens; }

void replaceWith(SceneFactory factory, Fade fade)
{
    // An empty slot makes the request do nothing, and the running scene stays.
    if (!factory)
        return;
    Scene* scene = factory();
    Director::instance().replaceScene(fade ? TransitionFade::create(*fade, scene) : scene);
}

/// Opens a screen by class name; false (with a log line) when no screen of that name exists.
bool open(std::string_view screenClass, Fade fade)
{
    if (const SceneFactory factory = sceneFactory(screenClass)) {
        replaceWith(factory, fade);
        return true;
    }
    logLine("velmora: " + std::string(screenClass) + " is not built yet");
    return false;
}

} // namespace

const std::vector<ScreenEntry>& screens() { return table().screens; }

SceneFactory sceneFactory(std::string_view screenClass)
{
    // The names are compared exactly, case included, and the first match wins.
    for (const ScreenEntry& s : table().screens)
        if (s.name == screenClass)
            return s.createScene;
    return nullptr;
}

// Without a loading factory an empty scene stands in, so the caller still gets one to run.
Scene* firstScene() { return table().loading ? table().loading() : Scene::create(); }
void toTitle(Fade fade) { replaceWith(table().title, fade); }
void toCategoryMenu(Fade fade) { replaceWith(table().categoryMenu, fade); }
void toChooser(Fade fade) { replaceWith(table().chooser, fade); }
bool toActivity(std::string_view screenClass) { return open(screenClass, std::nullopt); }
void toPilgrimageGallery(Fade fade) { open("Tirth_page", fade); }

} // namespace app::nav
