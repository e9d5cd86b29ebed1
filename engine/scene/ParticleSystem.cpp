// Particle systems from property lists. Sections, in order:
//   1. Helpers: random spreads, plist numbers, blend factors, base64 and inflate for embedded pictures.
//   2. Settings: ParticleConfig::fromDict.
//   3. Creation: create, the files that cannot be loaded, initWithFile, loadTexture.
//   4. Control: duration, reset, stop, blend function, summary, onEnter.
//   5. Simulation: initParticle, emit, advance, update.
//   6. Drawing: draw.
#include "engine/scene/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <numbers>

namespace engine {

namespace {

// A particle whose drawn life is shorter than this dies at birth: keeps the per-second deltas finite.
constexpr float kMinLife = 1e-6f;
// Emission rate uses at least this life span, so a zero life span never divides by zero.
constexpr float kMinRateLife = 1e-3f;
// Settings are held within this magnitude, so a whole life of motion stays finite in float.
constexpr double kMaxMagnitude = 1e6;
// An embedded picture larger than this once inflated is refused (corrupt or hostile data).
constexpr std::size_t kMaxInflated = 64u << 20;

// Both ends are included: a draw of 0 gives -1 and a draw of 4294967295 gives +1. Each call takes
// one number from the shared generator, so the order of calls shapes the result.
float randMinus1To1()
{
    return static_cast<float>(Random::instance().next32() / 4294967295.0 * 2.0 - 1.0);
}

float degToRad(float deg) { return deg * std::numbers::pi_v<float> / 180.0f; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// The number under the first of keys that is present (clamped to +-kMaxMagnitude); def when it is
/// missing, not a number or not finite.
float number(const PlistValue& dict, std::initializer_list<const char*> keys, float def)
{
    // The first key present decides. If its value is unusable, def is returned and later keys are
    // not tried.
    for (const char* key : keys) {
        if (const PlistValue* v = dict.find(key)) {
            const double d = v->toDouble(std::numeric_limits<double>::quiet_NaN());
            if (!std::isfinite(d))
                return def;
            return static_cast<float>(std::clamp(d, -kMaxMagnitude, kMaxMagnitude));
        }
    }
    return def;
}

float number(const PlistValue& dict, const char* key, float def) { return number(dict, {key}, def); }

// The cases are OpenGL's numeric blend constants. An unknown number returns false and leaves out
// untouched.
bool blendFactorFromGl(int gl, BlendFactor& out)
{
    switch (gl) {
    case 0: out = BlendFactor::Zero; return true;
    case 1: out = BlendFactor::One; return true;
    case 770: out = BlendFactor::SrcAlpha; return true;
    case 771: out = BlendFactor::OneMinusSrcAlpha; return true;
    default: return false;
    }
}

// Accepts the standard and the URL variant of the alphabet, skips white space and stops at the
// first '='. Another character fails the decoding and can leave the bytes decoded so far in out.
// Input that yields no byte also counts as failure.
bool decodeBase64(const std::string& text, std::vector<std::uint8_t>& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+' || ch == '-') v = 62;
        else if (ch == '/' || ch == '_') v = 63;
        else if (ch == '=') break;
        else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        else return false;
        // Old bits are pushed out at the top of acc and never cleared; the mask below picks the
        // wanted byte. "TQ==" gives 19 and 16, twelve bits in all: the upper eight are 77, the
        // letter M, and the four left over are dropped.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return !out.empty();
}

/// Inflates zlib or gzip data (header detected by zlib).
bool inflateAuto(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, std::string& error)
{
    z_stream zs{};
    // 15 asks for the largest window, and adding 32 turns on the detection of the header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        error = "cannot start inflate";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    // A first guess at the size: 1000 bytes of input start with 4096 bytes of output, and the
    // buffer doubles each time it fills up.
    out.assign(std::max<std::size_t>(in.size() * 4, 4096), 0);
    int rc = Z_OK;
    while (true) {
        // Set anew in each round, since the resize below may have moved the buffer. total_out
        // marks where the last round stopped.
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            break;
        // Z_BUF_ERROR is not final here, as it can just mean that the output is full. The check of
        // avail_out below tells that apart from input that ended early.
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            error = zs.msg ? zs.msg : "inflate failed";
            break;
        }
        if (zs.avail_out > 0) { // no progress possible: input ended early
            error = "compressed data is truncated";
            rc = Z_DATA_ERROR;
            break;
        }
        if (out.size() >= kMaxInflated) {
            error = "inflated data too large";
            rc = Z_MEM_ERROR;
            break;
        }
        out.resize(std::min(out.size() * 2, kMaxInflated));
    }
    // Cuts off the unused tail, also after an error, so out may then hold the part that was
    // inflated. The loop leaves by break alone, so inflateEnd runs on every way out of it.
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

} // namespace

// --- settings -------------------------------------------------------------------------------------

ParticleConfig ParticleConfig::fromDict(const PlistValue& d)
{
    ParticleConfig c;
    const float maxP = number(d, "maxParticles", 0);
    // A missing or negative count becomes 0, which makes a system that emits nothing. Fractions
    // are cut off, so 99.7 gives 99.
    c.maxParticles = static_cast<int>(std::clamp(maxP, 0.0f, static_cast<float>(kMaxParticlesCap)));
    c.lifespan = number(d, "particleLifespan", c.lifespan);
    c.lifespanVariance = number(d, "particleLifespanVariance", 0);
    c.duration = number(d, "duration", -1);
    // Negative durations are folded into -1, which means endless, as does a missing one. 0 stays a
    // real duration: the first update emits nothing and stops the system.
    if (c.duration < 0)
        c.duration = -1;
    c.angle = number(d, "angle", 0);
    c.angleVariance = number(d, "angleVariance", 0);
    // Exactly 1 selects Radius; a missing or different value falls back to Gravity.
    c.mode = number(d, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;

    c.speed = number(d, "speed", 0);
    c.speedVariance = number(d, "speedVariance", 0);
    c.gravity = {number(d, "gravityx", 0), number(d, "gravityy", 0)};
    c.radialAccel = number(d, "radialAcceleration", 0);
    // Two spellings of the key are accepted, and the first one wins if both are present.
    c.radialAccelVariance = number(d, {"radialAccelVariance", "radialAccelerationVariance"}, 0);
    c.tangentialAccel = number(d, "tangentialAcceleration", 0);
    c.tangentialAccelVariance = number(d, {"tangentialAccelVariance", "tangentialAccelerationVariance"}, 0);

    c.maxRadius = number(d, "maxRadius", 0);
    c.maxRadiusVariance = number(d, "maxRadiusVariance", 0);
    c.minRadius = number(d, "minRadius", 0);
    c.minRadiusVariance = number(d, "minRadiusVariance", 0);
    c.rotatePerSecond = number(d, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = number(d, "rotatePerSecondVariance", 0);

    c.sourcePositionVariance = {number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0)};
    // Reads four keys made from one prefix, such as startColorRed to startColorAlpha. A missing
    // channel takes its own default without affecting the others.
    auto color = [&d](const char* prefix, ParticleColor def) {
        const std::string p(prefix);
        return ParticleColor{number(d, (p + "Red").c_str(), def.r), number(d, (p + "Green").c_str(), def.g),
                             number(d, (p + "Blue").c_str(), def.b), number(d, (p + "Alpha").c_str(), def.a)};
    };
    c.startColor = color("startColor", {1, 1, 1, 1});
    c.startColorVariance = color("startColorVariance", {0, 0, 0, 0});
    c.finishColor = color("finishColor", {1, 1, 1, 1});
    c.finishColorVariance = color("finishColorVariance", {0, 0, 0, 0});

    c.startSize = number(d, "startParticleSize", c.startSize);
    c.startSizeVariance = number(d, "startParticleSizeVariance", 0);
    // -1 means that a particle keeps its start size; initParticle tests for exactly this value.
    c.finishSize = number(d, "finishParticleSize", -1);
    c.finishSizeVariance = number(d, "finishParticleSizeVariance", 0);
    c.rotationStart = number(d, "rotationStart", 0);
    c.rotationStartVariance = number(d, "rotationStartVariance", 0);
    c.rotationEnd = number(d, "rotationEnd", 0);
    c.rotationEndVariance = number(d, "rotationEndVariance", 0);

    BlendFactor src, dst;
    const PlistValue* s = d.find("blendFuncSource");
    const PlistValue* t = d.find("blendFuncDestination");
    // The pair is taken over only if both factors are present and known. Otherwise the default
    // blend stays, so half a setting is never mixed with it.
    if (s && t && blendFactorFromGl(s->toInt(-1), src) && blendFactorFromGl(t->toInt(-1), dst))
        c.blend = {src, dst};
    return c;
}

// --- creation -------------------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    // The result of initWithFile is ignored on purpose of the return value: callers get an object
    // even when the file cannot be loaded. Such a system stays inert, because resetSystem will not
    // activate it without m_loaded.
    auto* ps = new ParticleSystem();
    ps->initWithFile(plistFile);
    return autoreleased(ps);
}

// One set for all systems, created at first use. It limits the logging and nothing else: a listed
// file is still tried again at the next request.
std::set<std::string>& ParticleSystem::unloadableFiles()
{
    static std::set<std::string> files;
    return files;
}

void ParticleSystem::forgetFailures() { unloadableFiles().clear(); }

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    m_fileName = plistFile;
    // A broken file is said once, not at every burst that asks for it.
    auto cannotLoad = [&](const std::string& why) {
        if (unloadableFiles().insert(plistFile).second)
            logFormat("ParticleSystem: cannot load \"%s\": %s", plistFile.c_str(), why.c_str());
        return false;
    };
    // The resolved path is used for reading, while plistFile as given names the file in messages
    // and leads to the texture's folder.
    const std::string path = FileUtils::instance().fullPathForFilename(plistFile);
    if (path.empty())
        return cannotLoad("file not found");
    const PlistLoad load = readPropertyList(path);
    if (!load.ok)
        return cannotLoad(load.error);
    if (!load.value.isDict())
        return cannotLoad("top level is not a dict");
    m_config = ParticleConfig::fromDict(load.value);
    // The rate that keeps the pool about full: 100 particles living 2 seconds give 50 births per
    // second. With a lifespan of 0 the lower bound applies, and 100 particles give 100000 per
    // second.
    m_emissionRate = static_cast<float>(m_config.maxParticles) / std::max(m_config.lifespan, kMinRateLife);
    m_particles.reserve(static_cast<std::size_t>(m_config.maxParticles));
    // A missing picture does not fail the loading. The system still simulates, and draw returns
    // early for lack of a texture.
    loadTexture(load.value, plistFile);
    m_loaded = true;
    m_active = true;
    return true;
}

// Tries the file next to the plist, then the bare name, then the picture embedded in the plist.
// For "fx/fire.plist" naming "spark.png" the order is "fx/spark.png", "spark.png", embedded data.
// If none works, m_texture is left as it was and the reason is logged.
void ParticleSystem::loadTexture(const PlistValue& dict, const std::string& plistName)
{
    const PlistValue* nameValue = dict.find("textureFileName");
    const std::string name = nameValue ? nameValue->toString() : std::string();
    if (!name.empty()) {
        const std::string folder = std::filesystem::path(plistName).parent_path().string();
        std::vector<std::string> candidates;
        if (!folder.empty())
            candidates.push_back((std::filesystem::path(folder) / name).string());
        candidates.push_back(name);
        // Check existence first: the cache logs every failed load, and a miss next to the plist is normal.
        for (const std::string& candidate : candidates) {
            if (FileUtils::instance().fullPathForFilename(candidate).empty())
                continue;
            // A file that exists but cannot be loaded does not end the search; the next candidate
            // and then the embedded picture get their turn.
            if (Texture* t = TextureCache::instance().addImage(candidate)) {
                m_texture = t;
                return;
            }
        }
    }

    const PlistValue* data = dict.find("textureImageData");
    const std::string base64 = data ? data->toString() : std::string();
    if (base64.empty()) {
        if (name.empty())
            logFormat("ParticleSystem: \"%s\": no texture named and no embedded picture", m_fileName.c_str());
        else
            logFormat("ParticleSystem: \"%s\": texture \"%s\" not found and no embedded picture", m_fileName.c_str(),
                      name.c_str());
        return;
    }
    std::vector<std::uint8_t> packed, png;
    std::string error;
    if (!decodeBase64(base64, packed)) {
        error = "embedded picture is not base64";
    } else if (!inflateAuto(packed, png, error)) {
        // Reached when the base64 was good but the inflating failed. If the decoded bytes start
        // like a PNG they are used as they are, and the error is cleared so that the decoding
        // below goes ahead.
        static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
        // Some editors store the PNG bytes uncompressed.
        if (packed.size() > 4 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), packed.begin())) {
            png = std::move(packed);
            error.clear();
        }
    }
    Image image;
    // error carries the outcome of the earlier steps, so png is decoded only if one of the two
    // ways of unpacking succeeded.
    if (error.empty() && Image::decodePng(png.data(), png.size(), image, error)) {
        m_texture = Texture::create(std::move(image), name.empty() ? m_fileName + "#embedded" : name);
        return;
    }
    logFormat("ParticleSystem: \"%s\": embedded picture unusable: %s", m_fileName.c_str(), error.c_str());
}

// --- control --------------------------------------------------------------------------------------

void ParticleSystem::setDuration(float seconds)
{
    // Negative, infinite and NaN values all mean endless. The elapsed time is kept, so an active
    // system given a duration it has already passed emits nothing more and stops at its next
    // update.
    m_config.duration = (std::isfinite(seconds) && seconds >= 0) ? seconds : -1;
}

void ParticleSystem::resetSystem()
{
    // Only dropping live particles changes the picture, so resetting an empty system notes
    // nothing.
    if (!m_particles.empty())
        changes::note();
    m_particles.clear();
    m_emitCounter = 0;
    m_elapsed = 0;
    // Restarts emission for a loaded system and leaves one whose file failed inert.
    m_active = m_loaded;
}

void ParticleSystem::stopSystem()
{
    // Only emission ends here. Live particles go on moving in update until their time is up.
    m_active = false;
    m_emitCounter = 0;
}

BlendFunc ParticleSystem::drawBlendFunc() const
{
    // Works on a copy, so m_config keeps the blend function as it was set.
    BlendFunc f = m_config.blend;
    if (f.src == BlendFactor::SrcAlpha)
        f.src = BlendFactor::One;
    return f;
}

// Gives a line such as "fire.plist 12 live, active".
std::string ParticleSystem::summary() const
{
    std::string s = m_fileName + " " + std::to_string(m_particles.size()) + " live, ";
    s += !m_loaded ? "inert" : (m_active ? "active" : "stopped");
    return s;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Needed at every entry, since removal from a parent cancels the node's update along with its
    // timers.
    scheduleUpdate();
}

// --- simulation -----------------------------------------------------------------------------------

void ParticleSystem::initParticle(Particle& p)
{
    // The draws below follow a fixed order, and for a given mode their number does not depend on
    // the values drawn. Moving, adding or skipping one changes the particles that a given random
    // sequence produces.
    const ParticleConfig& c = m_config;
    p = Particle{};
    // A lifespan of 1 with variance 0.5 gives 0.5 to 1.5 seconds. A variance above the lifespan
    // can give a negative life, which emit discards.
    p.timeToLive = c.lifespan + c.lifespanVariance * randMinus1To1();
    // Braces evaluate from left to right, so the draw for x comes before the one for y.
    p.origin = {c.sourcePositionVariance.x * randMinus1To1(), c.sourcePositionVariance.y * randMinus1To1()};
    p.position = p.origin;

    auto drawColor = [](const ParticleColor& base, const ParticleColor& var) {
        ParticleColor out;
        out.r = clamp01(base.r + var.r * randMinus1To1());
        out.g = clamp01(base.g + var.g * randMinus1To1());
        out.b = clamp01(base.b + var.b * randMinus1To1());
        out.a = clamp01(base.a + var.a * randMinus1To1());
        return out;
    };
    const ParticleColor start = drawColor(c.startColor, c.startColorVariance);
    const ParticleColor end = drawColor(c.finishColor, c.finishColorVariance);

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * randMinus1To1());
    // Drawn even if the finish size turns out to be unused, so both cases take the same count of
    // random numbers.
    const float endDraw = c.finishSizeVariance * randMinus1To1();
    const float endSize = c.finishSize == -1 ? startSize : std::max(0.0f, c.finishSize + endDraw);
    const float startRot = c.rotationStart + c.rotationStartVariance * randMinus1To1();
    const float endRot = c.rotationEnd + c.rotationEndVariance * randMinus1To1();
    const float angle = c.angle + c.angleVariance * randMinus1To1();

    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * randMinus1To1();
        const float a = degToRad(angle);
        // The angle runs counter-clockwise from the x axis with y up: 0 degrees sends the particle
        // right, 90 degrees up. A negative speed reverses it.
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * randMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * randMinus1To1();
    } else {
        // In this mode maxRadius is where the particle starts and minRadius where it ends. From
        // 100 to 0 over 2 seconds, deltaRadius is -50 per second.
        const float startRadius = std::max(0.0f, c.maxRadius + c.maxRadiusVariance * randMinus1To1());
        const float endRadius = std::max(0.0f, c.minRadius + c.minRadiusVariance * randMinus1To1());
        p.angle = angle;
        p.radius = startRadius;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVariance * randMinus1To1();
        const float a = degToRad(p.angle);
        // Placed on its circle at birth, because update emits after advance and the particle can
        // be drawn before it is first moved.
        p.position = p.origin + Vec2{std::cos(a) * p.radius, std::sin(a) * p.radius};
        if (p.timeToLive >= kMinLife)
            p.deltaRadius = (endRadius - startRadius) / p.timeToLive;
    }

    p.color = start;
    p.size = startSize;
    p.rotation = startRot;
    // The deltas are changes per second. A size going from 32 to 8 over 2 seconds gives -12. Lives
    // that are too short skip the division and are dropped by emit.
    if (p.timeToLive >= kMinLife) {
        const float inv = 1.0f / p.timeToLive;
        p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                        (end.a - start.a) * inv};
        p.deltaSize = (endSize - startSize) * inv;
        p.deltaRotation = (endRot - startRot) * inv;
    }
}

void ParticleSystem::emit(int count)
{
    // One object serves for the whole loop, since initParticle resets it before filling it.
    Particle p;
    for (int i = 0; i < count; ++i) {
        initParticle(p);
        // Every draw is made even for a still-born particle, so the random stream stays in step.
        if (p.timeToLive >= kMinLife) {
            m_particles.push_back(p);
            changes::note();
        }
    }
}

void ParticleSystem::advance(float dt)
{
    // Live particles move, fade or die at every step.
    if (!m_particles.empty())
        changes::note();
    // The survivors are moved to the front of the same vector. kept never passes i, so no unread
    // particle is overwritten, and the order of birth is preserved for drawing.
    const bool radius = m_config.mode == ParticleConfig::Mode::Radius;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        // Age is checked before motion, so a particle that runs out during this step is dropped
        // without a last move.
        p.timeToLive -= dt;
        if (p.timeToLive <= 0)
            continue;
        if (radius) {
            p.angle += p.degreesPerSecond * dt;
            p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
            const float a = degToRad(p.angle);
            p.position = p.origin + Vec2{std::cos(a) * p.radius, std::sin(a) * p.radius};
        } else {
            // Points away from the emitter's own origin, not from the particle's birth place. At
            // the origin there is no direction, so radial stays zero and gravity alone acts.
            Vec2 radial;
            const float len = p.position.length();
            if (len > 0)
                radial = p.position * (1.0f / len);
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity;
            // The new velocity already moves the particle in this step. From rest with gravity
            // -100 and dt 0.1, the velocity becomes -10 and the position changes by -1.
            p.velocity = p.velocity + accel * dt;
            p.position = p.position + p.velocity * dt;
        }
        p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
        p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
        p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
        p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        m_particles[kept++] = p;
    }
    m_particles.resize(kept);
}

void ParticleSystem::update(float dt)
{
    // A zero, negative or non-finite step is dropped whole, so it cannot reach the positions or
    // the elapsed time.
    if (!std::isfinite(dt) || dt <= 0)
        return;
    // Runs before the check of m_active so that the particles of a stopped system live out their
    // time, and before emission so that newborns are not aged in their first frame.
    advance(dt);
    if (!m_active)
        return;

    // The last frame of a timed run only emits for the part of it inside the duration.
    double emitTime = dt;
    // With duration 1, 0.95 elapsed and dt 0.1, only 0.05 seconds count for emission.
    if (m_config.duration >= 0)
        emitTime = std::max(0.0, std::min<double>(dt, m_config.duration - m_elapsed));
    m_elapsed += dt;

    // Fractions of a birth carry over between frames. At 50 per second and 1/60 second frames the
    // counter reaches 0.83, then 1.67: one particle is born and 0.67 remains.
    m_emitCounter += emitTime * m_emissionRate;
    // The subtraction is unsigned and relies on the pool not exceeding maxParticles. Limiting
    // count to room keeps it so.
    const std::size_t room = static_cast<std::size_t>(m_config.maxParticles) - m_particles.size();
    const double due = std::floor(m_emitCounter);
    const int count = static_cast<int>(std::min<double>(due, static_cast<double>(room)));
    emit(count);
    // Takes off the births attempted, not the particles added, so still-born ones use up their
    // share of the rate.
    m_emitCounter -= count;
    // A full pool does not bank births for later: at most one pending birth carries over.
    m_emitCounter = std::min(m_emitCounter, 1.0);

    // Tolerance: 0.3 s as a float is a hair above eighteen 1/60 s frames.
    if (m_config.duration >= 0 && m_elapsed + 1e-6 >= m_config.duration)
        stopSystem();
}

// --- drawing --------------------------------------------------------------------------------------

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity)
{
    // A picture still decoding shows from the first frame after it is in (frames that do not wait).
    if (!m_texture || m_particles.empty() || opacity == 0 ||
        (m_texture->decoding() && !TextureCache::instance().settlesEveryFrame()))
        return;
    const Texture& tex = *m_texture;
    const float w = tex.pointSize().width;
    const float h = tex.pointSize().height;
    if (w <= 0 || h <= 0)
        return;
    const Rect whole{0, 0, w, h};
    const BlendFunc blend = drawBlendFunc();
    // Rounds to the nearest step instead of cutting off, so 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };

    for (const Particle& p : m_particles) {
        if (p.size <= 0 || p.color.a <= 0)
            continue;
        // The particle's size sets the drawn width, and the height follows the picture's shape.
        // Size 32 with a 64 by 32 texture gives a scale of 0.5 and a quad of 32 by 16.
        const float s = p.size / w;
        const float rad = degToRad(p.rotation);
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Centre the texture on the particle, scale it to the particle's size, turn it clockwise.
        Affine m;
        m.a = cs * s;
        m.b = -sn * s;
        m.c = sn * s;
        m.d = cs * s;
        const float hx = w * 0.5f, hy = h * 0.5f;
        // Moves the texture's centre onto the particle. In that example, unturned, hx is 32 and
        // the left edge lies 16 to the left of the position.
        m.tx = p.position.x - (m.a * hx + m.c * hy);
        m.ty = p.position.y - (m.b * hx + m.d * hy);
        // The node's opacity scales alpha alone, not the colour channels. Alpha 0.5 at opacity 128
        // gives 64.
        const Color4B color{byte(p.color.r), byte(p.color.g), byte(p.color.b),
                            byte(p.color.a * static_cast<float>(opacity) / 255.0f)};
        // A faint particle can round down to zero after the opacity is applied, and its quad is
        // then skipped.
        if (color.a == 0)
            continue;
        renderer.drawQuad(tex, whole, nodeToTarget * m, color, blend);
    }
}

} // namespace engine
