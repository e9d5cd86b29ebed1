/*
 * Connects the host's life cycle to the engine: launch prepares the view and the first scene,
 * while the background and foreground calls stop and restart animation and music together. Launch
 * may run again in a living process, so it checks what the Director already holds.
 */
#include "app/AppDelegate.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "app/Navigation.h"

namespace app {

using namespace engine;

void AppDelegate::initGLContextAttrs() { GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching()
{
    Director& director = Director::instance();
    // A view left from an earlier launch is kept; the settings below are applied to it again.
    if (!director.openGLView())
        director.setOpenGLView(GLView::create(kViewName));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    // This needs the view to be in place, so it follows the check above.
    director.openGLView()->setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
    // A launch while a scene runs (the host activity was recreated) starts over at the first screen.
    if (director.runningScene())
        director.replaceScene(createFirstScene());
    else
        director.runWithScene(createFirstScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    Director::instance().stopAnimation();
    Audio::instance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    Director::instance().startAnimation();
    Audio::instance().resumeBackgroundMusic();
}

Scene* AppDelegate::createFirstScene()
{
    return nav::firstScene();
}

} // namespace app
