// The particle-plist loader over arbitrary bytes: the settings read from a parsed dict stay within
// their documented bounds, and a system loaded from the same bytes emits, moves and draws a few
// frames, also frames far longer than one, without ever holding more particles than it may.
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/data/PropertyList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneDrawing.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

fuzz::ScratchCleanup cleanup;

// Stricter than std::isfinite: a magnitude above one million fails too.
bool finite(float v) { return std::isfinite(v) && std::fabs(v) <= 1e6f; }

void checkConfig(const engine::ParticleConfig& c)
{
    FUZZ_EXPECT(c.maxParticles >= 0 && c.maxParticles <= engine::ParticleConfig::kMaxParticlesCap);
    // -1 is the one negative duration accepted; -0.5 fails.
    FUZZ_EXPECT(c.duration == -1 || c.duration >= 0);
    for (float v : {c.lifespan, c.lifespanVariance, c.duration, c.angle, c.angleVariance, c.speed, c.speedVariance,
                    c.gravity.x, c.gravity.y, c.radialAccel, c.radialAccelVariance, c.tangentialAccel,
                    c.tangentialAccelVariance, c.maxRadius, c.maxRadiusVariance, c.minRadius, c.minRadiusVariance,
                    c.rotatePerSecond, c.rotatePerSecondVariance, c.sourcePositionVariance.x,
                    c.sourcePositionVariance.y, c.startSize, c.startSizeVariance, c.finishSize, c.finishSizeVariance,
                    c.rotationStart, c.rotationStartVariance, c.rotationEnd, c.rotationEndVariance})
        FUZZ_EXPECT(finite(v));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The static initializer runs once per process, so the sink is replaced on the first input
    // only; the comma operator supplies the value true.
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;

    const engine::PlistLoad load =
        engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    // The value is passed on whatever its type, so fromDict must give bounded settings for a
    // top-level array or string as well.
    if (load.ok)
        checkConfig(engine::ParticleConfig::fromDict(load.value));

    const std::string path = fuzz::writeScratch("system.plist", data, size);
    // Seeding from the input's size makes the random draws depend on the input alone, so a failing
    // input replays the same way.
    engine::Random::instance().seed(size);
    engine::ParticleSystem* system = engine::ParticleSystem::create(path);
    // Bytes can parse well and still not hold a dict at the top; such a system must report that it
    // is not loaded, yet still survive the frames below.
    FUZZ_EXPECT(system->isLoaded() == (load.ok && load.value.isDict()));
    if (system->isLoaded())
        checkConfig(system->config());
    // The middle of the 64 x 64 target, so that particles near the emitter fall on its pixels.
    system->setPosition({32, 32});

    engine::Image target;
    target.width = 64;
    target.height = 64;
    target.pixels.assign(64 * 64 * 4, 0);
    engine::Renderer renderer(target);
    // 0.5 s is 30 frames' worth and 30 s is 1800; a normal frame follows each, to show the system
    // still works after the jump.
    for (float dt : {1 / 60.0f, 1 / 60.0f, 0.5f, 1 / 60.0f, 30.0f, 1 / 60.0f}) {
        system->update(dt);
        FUZZ_EXPECT(system->particleCount() <= static_cast<std::size_t>(system->config().maxParticles));
        engine::visit(renderer, *system);
    }
    // This comes after the last use of system, which the pool may release here.
    engine::AutoreleasePool::instance().drain();
    engine::TextureCache::instance().clear();
    return 0;
}
