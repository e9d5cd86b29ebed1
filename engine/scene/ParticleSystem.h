#pragma once
// A particle emitter node read from a property list in the common particle-designer format.
//
// Supported keys (numbers may be written as <integer>, <real> or a <string> holding a number;
// a missing, unreadable or non-finite value takes the default given in ParticleConfig; values are
// held within +-1e6 so motion stays finite):
//   maxParticles, particleLifespan(+Variance), duration (negative = for ever), angle(+Variance),
//   speed(+Variance), gravityx/gravityy, radialAcceleration + radialAccelVariance (or
//   radialAccelerationVariance), tangentialAcceleration + tangentialAccelVariance (or
//   tangentialAccelerationVariance), sourcePositionVariancex/y,
//   startColorRed/Green/Blue/Alpha + startColorVarianceRed/Green/Blue/Alpha, the same for finishColor,
//   startParticleSize(+Variance), finishParticleSize(+Variance) (-1 = same as start),
//   rotationStart/End(+Variance), emitterType (0 gravity, 1 radius; others gravity),
//   maxRadius(+Variance), minRadius(+Variance), rotatePerSecond(+Variance),
//   blendFuncSource/blendFuncDestination (GL values 0, 1, 770, 771; any other value gives the
//   default pair 770/771), textureFileName (first next to the plist, then as an asset name) and
//   textureImageData (base64 of zlib- or gzip-compressed PNG bytes, used when the named file
//   cannot be loaded).
// Not supported: sourcePositionx/y (the node's position places the emitter), yCoordFlipped,
//   positionType (particles always live in the emitter's own space and move with it),
//   configName and the other editor-only keys, textures other than PNG.
//
// Simulation runs in the node's own space from its per-frame update (scheduled in onEnter); random
// draws come only from Random::instance().next32(), so a seeded run replays exactly.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class PlistValue;

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

/// The emitter's settings after loose conversion and clamping.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    static constexpr int kMaxParticlesCap = 10000;

    int maxParticles = 0;              ///< 0..kMaxParticlesCap
    float lifespan = 1, lifespanVariance = 0;
    float duration = -1;               ///< seconds; negative: for ever
    float angle = 0, angleVariance = 0; ///< degrees, counter-clockwise from +x
    Mode mode = Mode::Gravity;

    // Gravity mode.
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // Radius mode: particles start at maxRadius and reach minRadius at the end of their life.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0; ///< degrees per second

    Vec2 sourcePositionVariance;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 32, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0; ///< -1: same as the start size
    float rotationStart = 0, rotationStartVariance = 0; ///< degrees clockwise
    float rotationEnd = 0, rotationEndVariance = 0;

    /// As written in the file (SrcAlpha/OneMinusSrcAlpha by default).
    BlendFunc blend{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};

    /// Reads the settings from a plist dict; unknown keys are ignored.
    static ParticleConfig fromDict(const PlistValue& dict);
};

struct Particle {
    Vec2 position;           ///< node space
    Vec2 origin;             ///< birth offset from the emitter (source position variance)
    Vec2 velocity;           ///< gravity mode, points per second
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0; ///< radius mode
    ParticleColor color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;    ///< seconds left
};

class ParticleSystem : public Node {
public:
    /// Autoreleased system read from the plist (an asset name or a path); never null. A file that
    /// cannot be read or is not a particle dict gives an inert system and one log line.
    static ParticleSystem* create(const std::string& plistFile);
    /// Forgets which files were said to be unloadable (each is logged once), so that a new start of
    /// the app says them again.
    static void forgetFailures();
    const char* className() const override { return "ParticleSystem"; }

    /// Emission time in seconds; negative (-1) emits for ever. Counts from the system's start.
    void setDuration(float seconds);
    float duration() const { return m_config.duration; }
    /// True while emitting.
    bool isActive() const { return m_active; }
    /// False when the file could not be used: such a system never emits.
    bool isLoaded() const { return m_loaded; }
    std::size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    const ParticleConfig& config() const { return m_config; }
    /// Particles born per second while active.
    float emissionRate() const { return m_emissionRate; }
    /// The blend factors used for drawing (premultiplied textures: SrcAlpha becomes One).
    BlendFunc drawBlendFunc() const;
    Texture* texture() const { return m_texture.get(); }
    const std::string& fileName() const { return m_fileName; }

    /// Kills every particle and starts emitting again from time 0 (no effect on an inert system).
    void resetSystem();
    /// Stops emitting; live particles carry on until they die.
    void stopSystem();

    /// For dumps: "fruit.plist 12 live, active".
    std::string summary() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity) override;

protected:
    ParticleSystem() = default;

private:
    static std::set<std::string>& unloadableFiles();
    bool initWithFile(const std::string& plistFile);
    void loadTexture(const PlistValue& dict, const std::string& plistPath);
    void emit(int count);
    void initParticle(Particle& p);
    void advance(float dt);

    ParticleConfig m_config;
    std::string m_fileName;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    float m_emissionRate = 0;
    double m_emitCounter = 0;
    double m_elapsed = 0;
    bool m_active = false;
    bool m_loaded = false;
};

} // namespace engine
