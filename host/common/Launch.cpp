#include "host/common/Launch.h"

#include "app/GrownUps.h"

#include "activities/ScreenTable.h"
#include "app/Globals.h"
#include "app/PaintedPages.h"
#include "engine/core/Random.h"
#include "engine/data/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Director.h"

namespace host {

using namespace engine;

void prepareLaunch(const std::string& assetDir, const std::string& settingsPath, std::optional<std::uint64_t> seed,
                   std::optional<app::Language> language)
{
    Director::instance().reset();
    app::install(app::screenTable());
    app::grownups::uninstall();
    app::resetGlobals();
    app::PaintedPages::instance().reset();
    NativeBridge::instance().reset();

    // Pictures decoded from another pack must not be shown for this one.
    if (FileUtils::instance().assetRoot() != assetDir)
        TextureCache::instance().clear();
    FileUtils::instance().setAssetRoot(assetDir);
    // Each start says again, once, which files of its pack cannot be used.
    TextureCache::instance().forgetFailures();
    ParticleSystem::forgetFailures();

    Settings::instance().clear();
    Settings::instance().open(settingsPath);
    app::startLanguage(language);

    if (seed)
        Random::instance().seed(*seed);
    else
        Random::instance().seedFromEntropy();
}

void setOutputSize(Size outputSize)
{
    Director& director = Director::instance();
    if (!director.openGLView())
        director.setOpenGLView(GLView::create(app::kViewName));
    director.openGLView()->setOutputSize(outputSize);
}

std::unique_ptr<app::AppDelegate> launchApp(Size outputSize)
{
    // Known before the first screen loads its pictures, so that they come at the size the frame is
    // drawn at.
    setOutputSize(outputSize);
    auto application = std::make_unique<app::AppDelegate>();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    return application;
}

} // namespace host
