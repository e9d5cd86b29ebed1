/*
 * Checks particle effects from the plist file to the drawn pixels: how values are read, how
 * particles are born, move and die, where the texture comes from and what is painted. A test takes
 * a plist from the data folder or writes one to the scratch folder, creates a system from it and,
 * where motion matters, adds it to the scene and lets frames pass. It then reads the config, the
 * live particles or the log. The fixture swaps the shared asset root, empties the texture cache
 * and seeds the random generator first, so results don't depend on earlier tests.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/EngineTest.h"
#include "engine/LogCapture.h"
#include "support/TempFolder.h"

#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <zlib.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::BlendFactor;
using engine::BlendFunc;
using engine::ParticleConfig;
using engine::ParticleSystem;

const std::string kData = std::string(VELMORA_TEST_DATA) + "/particles";

// Turns three bytes into four characters of six bits each and pads the rest with '='. The single
// byte 0x4D gives indices 19 and 16, so "TQ=="; empty input gives an empty string.
std::string base64(const std::vector<std::uint8_t>& bytes)
{
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size is unsigned: size - 2 would wrap round for fewer than
    // two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(v >> s) & 63];
    }
    // One or two bytes are left. Two fill three characters and one '='; one fills two characters
    // and two '='.
    if (i < bytes.size()) {
        unsigned v = bytes[i] << 16;
        if (i + 1 < bytes.size())
            v |= bytes[i + 1] << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

/// windowBits 15: zlib header; 31: gzip header.
std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& in, int windowBits)
{
    // Zeroed fields make zlib use its own allocator.
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest possible result, so a single deflate call with Z_FINISH can
    // reach the end of the stream.
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(in.size())) + 32);
    // zlib's field may not be const, but deflate only reads its input.
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Cuts the buffer to the bytes written, since a decoder should not see the unused tail.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// False for NaN as well as for either infinity.
bool allFinite(const engine::Particle& p)
{
    for (float v : {p.position.x, p.position.y, p.velocity.x, p.velocity.y, p.color.r, p.color.g, p.color.b,
                    p.color.a, p.size, p.rotation, p.radius, p.timeToLive})
        if (!std::isfinite(v))
            return false;
    return true;
}

class ParticleSystemTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The old root has to be read before it is replaced, or TearDown could not put it back.
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(kData);
        engine::TextureCache::instance().clear();
        // With a fixed seed the random spread is the same in each run, so the tolerances below
        // don't fail by chance.
        engine::Random::instance().seed(1);
        m_tmp = testsupport::tempFolder("particles");
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        // The cache outlives the test. A picture left in it could be found by name in a later test
        // that uses another asset root.
        engine::TextureCache::instance().clear();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
    }

    /// Writes a particle plist with the given dict body into the scratch folder; returns its path.
    std::string writePlist(const std::string& name, const std::string& body)
    {
        // The body goes in as it is, so callers pass ready XML. Using a name again overwrites the
        // earlier file. The temporary stream closes at the end of its statement, so the file is
        // complete when the path is returned.
        const std::string path = (m_tmp / name).string();
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n" << body << "\n</dict></plist>\n";
        return path;
    }

    // Adding to the scene is what makes the system run with frames(); a test that only reads the
    // config can call create alone.
    ParticleSystem* add(const std::string& file)
    {
        ParticleSystem* ps = ParticleSystem::create(file);
        scene->addChild(ps, 1000);
        return ps;
    }

    std::string m_savedRoot;
    std::filesystem::path m_tmp;
};

TEST_F(ParticleSystemTest, ConvertsIntegerRealAndStringValuesLoosely)
{
    LogCapture log;
    ParticleSystem* ps = ParticleSystem::create("loose.plist");
    const ParticleConfig& c = ps->config();
    EXPECT_TRUE(ps->isLoaded());
    EXPECT_EQ(c.maxParticles, 25);            // "25"
    EXPECT_FLOAT_EQ(c.lifespan, 2.0f);        // <integer>
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.5f); // <real>
    EXPECT_FLOAT_EQ(c.angle, 45.5f);          // " 45.5 "
    EXPECT_FLOAT_EQ(c.speed, 100.0f);
    EXPECT_FLOAT_EQ(c.speedVariance, 0.0f);   // "fast": default
    EXPECT_FLOAT_EQ(c.gravity.y, -50.0f);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.duration, -1.0f);       // "nan": default
    EXPECT_FLOAT_EQ(c.radialAccelVariance, 7.0f);
    EXPECT_FLOAT_EQ(c.tangentialAccelVariance, 3.0f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    // The rate is maxParticles / lifespan: 25 / 2 = 12.5 per second.
    EXPECT_FLOAT_EQ(ps->emissionRate(), 12.5f);
    ASSERT_NE(ps->texture(), nullptr);
    EXPECT_EQ(ps->texture()->width(), 4);
    // The message is built only on failure, so front() is not called on an empty list. Unreadable
    // values such as "fast" fall back without a log line.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ParticleSystemTest, MissingKeysTakeDefaults)
{
    ParticleSystem* ps = ParticleSystem::create(writePlist("empty.plist", ""));
    const ParticleConfig& c = ps->config();
    EXPECT_TRUE(ps->isLoaded());
    // A maximum of 0 gives a rate of 0 / 1 s, so half a second in the scene yields no particle,
    // though the duration is endless.
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_FLOAT_EQ(c.lifespan, 1.0f);
    EXPECT_FLOAT_EQ(c.duration, -1.0f);
    EXPECT_FLOAT_EQ(c.startColor.a, 1.0f);
    EXPECT_FLOAT_EQ(c.finishSize, -1.0f);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}));
    EXPECT_EQ(ps->texture(), nullptr);
    scene->addChild(ps);
    frames(30);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, BlendFactorsMapForPremultipliedTextures)
{
    // The colours of a premultiplied texture already contain their alpha, so a source factor of
    // 770 is drawn as One to avoid applying it twice. As a destination, 770 stays SrcAlpha. One
    // unknown factor discards the pair: 774 with 1 does not keep the 1.
    struct Case {
        const char* src;
        const char* dst;
        BlendFunc drawn;
    } cases[] = {
        {"770", "771", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}}, // normal
        {"770", "1", {BlendFactor::One, BlendFactor::One}},                // additive
        {"1", "771", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},
        {"0", "770", {BlendFactor::Zero, BlendFactor::SrcAlpha}},          // literal
        {"774", "1", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}},   // unknown: default pair
    };
    for (const Case& k : cases) {
        const std::string body = std::string("<key>blendFuncSource</key><integer>") + k.src +
                                 "</integer><key>blendFuncDestination</key><integer>" + k.dst + "</integer>";
        // The same path is rewritten for each case, so create has to read the file afresh each
        // time.
        ParticleSystem* ps = ParticleSystem::create(writePlist("blend.plist", body));
        EXPECT_EQ(ps->drawBlendFunc(), k.drawn) << k.src << "/" << k.dst;
    }
}

TEST_F(ParticleSystemTest, ImpossibleValuesNeverCrashOrMakeNaN)
{
    // The last field is the maximum expected after reading: negative becomes 0, huge becomes the
    // cap, the rest is kept. In "variance past zero" a life of 0.2 with variance 1 can come out as
    // low as -0.8. In "huge motion" 1e300 exceeds the float range, while -3e38 fits but would
    // overflow once added up over time.
    struct Case {
        const char* name;
        const char* body;
        int maxParticles;
    } cases[] = {
        {"zero life", "<key>maxParticles</key><integer>50</integer><key>particleLifespan</key><real>0</real>", 50},
        {"negative life", "<key>maxParticles</key><integer>50</integer><key>particleLifespan</key><real>-2</real>", 50},
        {"variance past zero",
         "<key>maxParticles</key><integer>50</integer><key>particleLifespan</key><real>0.2</real>"
         "<key>particleLifespanVariance</key><real>1</real><key>speed</key><real>100</real>",
         50},
        {"nan life", "<key>maxParticles</key><integer>50</integer><key>particleLifespan</key><string>nan</string>",
         50},
        {"negative max", "<key>maxParticles</key><integer>-5</integer>", 0},
        {"huge max", "<key>maxParticles</key><integer>2000000000</integer><key>particleLifespan</key><real>0.1</real>",
         ParticleConfig::kMaxParticlesCap},
        {"huge motion",
         "<key>maxParticles</key><integer>100</integer><key>speed</key><string>1e300</string>"
         "<key>gravityy</key><real>-3e38</real><key>particleLifespan</key><real>10</real>",
         100},
        {"negative sizes",
         "<key>maxParticles</key><integer>10</integer><key>startParticleSize</key><real>-5</real>"
         "<key>finishParticleSize</key><real>-30</real>",
         10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ParticleSystem* ps = add(writePlist("bad.plist", k.body));
        EXPECT_EQ(ps->config().maxParticles, k.maxParticles);
        EXPECT_TRUE(std::isfinite(ps->emissionRate()));
        // This also fails for NaN, which compares false with everything, while a finite negative
        // life such as -2 passes.
        EXPECT_GT(ps->config().lifespan, -1e30f);
        // Checked after each of 90 frames, or 1.5 s, because a bad value might show only briefly
        // before its particle dies.
        for (int f = 0; f < 90; ++f) {
            frames(1);
            ASSERT_LE(ps->particleCount(), static_cast<std::size_t>(k.maxParticles));
            for (const engine::Particle& p : ps->particles()) {
                ASSERT_TRUE(allFinite(p));
                // Particles whose time has run out must be gone by the end of the frame, not left
                // in the list.
                ASSERT_GT(p.timeToLive, 0.0f);
                ASSERT_GE(p.size, 0.0f);
            }
        }
        // Keeps the systems of earlier cases from being simulated along with the next one.
        ps->removeFromParent();
    }
    // A particle without life dies at once: none ever shows.
    ParticleSystem* dead = add(writePlist("dead.plist", cases[0].body));
    // A life of zero still gives births a chance in these ten frames, so the empty list shows that
    // they end within their own frame.
    frames(10);
    EXPECT_EQ(dead->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, UnusableFileGivesInertSystemAndOneLogLine)
{
    // The key element is not closed before the dict ends, so this is not well-formed XML. The next
    // file is well formed, but its root is an array instead of a dict.
    const std::string malformed = (m_tmp / "broken.plist").string();
    std::ofstream(malformed) << "<plist><dict><key>maxParticles</key><integer>5</dict>";
    const std::string notDict = (m_tmp / "array.plist").string();
    std::ofstream(notDict) << "<plist><array><integer>5</integer></array></plist>";

    for (const std::string& file : {std::string("no_such.plist"), malformed, notDict}) {
        SCOPED_TRACE(file);
        // A fresh capture per file, so the count below belongs to this file alone.
        LogCapture log;
        ParticleSystem* ps = add(file);
        ASSERT_NE(ps, nullptr);
        frames(20);
        EXPECT_FALSE(ps->isLoaded());
        EXPECT_FALSE(ps->isActive());
        EXPECT_EQ(ps->particleCount(), 0u);
        // A restart must not revive a system that has nothing to emit.
        ps->resetSystem();
        frames(5);
        EXPECT_EQ(ps->particleCount(), 0u);
        // One line after 25 frames and a reset: the failure is reported on loading, not on each
        // frame.
        ASSERT_EQ(log.lines.size(), 1u);
        // Only the file name is compared, since two of the cases are full paths and one is a bare
        // name.
        EXPECT_NE(log.lines[0].find(std::filesystem::path(file).filename().string()), std::string::npos)
            << log.lines[0];
        EXPECT_NE(ps->summary().find("inert"), std::string::npos);
    }
}

TEST_F(ParticleSystemTest, TimedRunStopsEmittingThenParticlesDie)
{
    ParticleSystem* ps = ParticleSystem::create("gravity.plist");
    // Replaces the duration from the file before the first frame runs.
    ps->setDuration(0.3f);
    EXPECT_FLOAT_EQ(ps->duration(), 0.3f);
    scene->addChild(ps, 1002);

    // 18 frames of 1/60 s are 0.3 s.
    EXPECT_EQ(frameWhen([&] { return !ps->isActive(); }), 18);
    // Rate 30 per second for 0.3 s.
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 9.0, 1.0);
    std::size_t last = ps->particleCount();
    // With no more births the count can only fall. The youngest particle is born near frame 18 and
    // lives 60 frames, until about frame 78. This loop ends at frame 73 with some still alive; ten
    // more frames outlast them.
    for (int f = 0; f < 55; ++f) {
        frames(1);
        EXPECT_LE(ps->particleCount(), last);
        last = ps->particleCount();
    }
    EXPECT_GT(last, 0u); // still alive (life 1 s) while no longer emitting
    frames(10);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_EQ(ps->parent(), scene); // it stays on screen, just quiet
    EXPECT_NE(ps->summary().find("stopped"), std::string::npos);

    // A finished system can be used again: the reset makes it active, and five frames at 30 per
    // second are enough for a birth.
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    frames(5);
    EXPECT_GT(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessRunNeverExceedsMaxParticles)
{
    ParticleSystem* ps = add("gravity.plist");
    std::size_t peak = 0;
    // Ten seconds, or ten lifetimes, so births and deaths have long been in balance.
    for (int f = 0; f < 600; ++f) {
        frames(1);
        ASSERT_LE(ps->particleCount(), 30u);
        peak = std::max(peak, ps->particleCount());
    }
    EXPECT_TRUE(ps->isActive());
    // 30 per second x 1 s fills the limit of 30. One less is accepted because a death and the next
    // birth may fall on either side of a frame.
    EXPECT_GE(peak, 29u);
}

TEST_F(ParticleSystemTest, GravityModeFliesAlongAngleAndFalls)
{
    ParticleSystem* up = add("gravity.plist");
    // Must not affect the checks below, which read positions relative to the emitter.
    up->setPosition(500, 300);
    frames(20);
    ASSERT_GT(up->particleCount(), 0u);
    for (const engine::Particle& p : up->particles()) {
        EXPECT_GE(p.position.y, 0.0f); // angle 90: upwards, in the emitter's own space
        // Allows a narrow cone: 5 units at the emitter plus a fifth of the height, so 25 sideways
        // at height 100.
        EXPECT_LT(std::fabs(p.position.x), 5.0f + 0.2f * p.position.y);
    }
    EXPECT_GT(up->particles().front().position.y, 50.0f); // the oldest, about 0.3 s out

    // Same emitter, but strong gravity and slower launch: they come down below the emitter.
    const std::string falling = writePlist("falling.plist",
        "<key>maxParticles</key><integer>10</integer><key>particleLifespan</key><real>2</real>"
        "<key>angle</key><real>90</real><key>speed</key><real>50</real>"
        "<key>gravityy</key><real>-1000</real>");
    ParticleSystem* down = add(falling);
    // Height is 50t - 500t², so a particle 0.8 s old is at 40 - 320 = -280, well below the limit
    // of -100.
    frames(60);
    ASSERT_GT(down->particleCount(), 0u);
    EXPECT_LT(down->particles().front().position.y, -100.0f);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesInwards)
{
    // One birth a frame; the oldest particle stays first.
    ParticleSystem* ps = add("radius.plist");
    frames(1);
    ASSERT_EQ(ps->particleCount(), 1u);
    // A copy, because the particle in the list changes as further frames run.
    const engine::Particle first = ps->particles().front();
    EXPECT_NEAR(first.position.length(), 100.0f, 0.5f);
    frames(30); // half its life
    const engine::Particle later = ps->particles().front();
    // The radius shrinks evenly from 100, so half of it is left at half the life.
    EXPECT_NEAR(later.position.length(), 50.0f, 2.0f);
    EXPECT_NEAR(later.angle - first.angle, 45.0f, 1.0f); // 90 degrees per second
    const float turned = std::atan2(later.position.y, later.position.x) - std::atan2(first.position.y, first.position.x);
    // atan2 jumps from 180 to -180 degrees, so the plain difference may be off by a full turn.
    // remainder brings it back: from 170 to -145 is -315, which becomes 45.
    EXPECT_NEAR(std::remainder(turned, 2 * 3.14159265f), 45.0f * 3.14159265f / 180.0f, 0.02f);
}

TEST_F(ParticleSystemTest, EmbeddedPictureIsUsedWhenTheFileIsMissing)
{
    engine::Image img;
    // Width and height differ so that swapped dimensions would show.
    img.width = 3;
    img.height = 2;
    img.pixels.assign(3 * 2 * 4, 255);
    std::string error;
    const std::string pngPath = (m_tmp / "tiny.png").string();
    ASSERT_TRUE(img.savePng(pngPath, error)) << error;
    std::ifstream in(pngPath, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Both compression headers must be recognised. The second case also names a picture that does
    // not exist; the embedded one takes its place without a log line.
    struct Case {
        const char* name;
        int windowBits;
        const char* fileKey;
    } cases[] = {
        {"gzip, no file name", 31, ""},
        {"zlib, missing file", 15, "<key>textureFileName</key><string>gone.png</string>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LogCapture log;
        // Line breaks inside the base64, as editors write it.
        std::string data = base64(deflateBytes(png, k.windowBits));
        // The decoder has to skip white space in the middle of the data, not just at its ends.
        data.insert(data.size() / 2, "\n\t");
        ParticleSystem* ps = ParticleSystem::create(writePlist(
            "embedded.plist", std::string(k.fileKey) + "<key>textureImageData</key><data>" + data + "</data>"));
        ASSERT_NE(ps->texture(), nullptr);
        EXPECT_EQ(ps->texture()->width(), 3);
        EXPECT_EQ(ps->texture()->height(), 2);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }

    LogCapture log;
    ParticleSystem* corrupt = ParticleSystem::create(writePlist(
        "corrupt.plist", "<key>maxParticles</key><integer>5</integer><key>textureImageData</key><data>H4sIAAAAbad</data>"));
    // A picture that cannot be unpacked costs only the texture. The log names the plist, so the
    // broken effect can be found.
    EXPECT_EQ(corrupt->texture(), nullptr);
    EXPECT_TRUE(corrupt->isLoaded()); // still simulates; it just has nothing to draw
    EXPECT_TRUE(log.anyLineHas({"corrupt.plist", "embedded"}));
}

TEST_F(ParticleSystemTest, SameSeedReplaysSameParticles)
{
    auto run = [this](std::uint64_t seed) {
        // Seeding comes before the system is created, so any random number it draws belongs to the
        // replayed sequence.
        engine::Random::instance().seed(seed);
        ParticleSystem* ps = add("gravity.plist");
        frames(40);
        std::vector<engine::Vec2> out;
        for (const engine::Particle& p : ps->particles())
            out.push_back(p.position);
        // Removed before the next run, or the old system would go on drawing from the shared
        // generator and shift the new one's numbers. The positions have been copied out by then.
        ps->removeFromParent();
        return out;
    };
    const auto a = run(42);
    const auto b = run(42);
    const auto c = run(43);
    // Two empty runs would be equal too and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, RealPackEffectsLoadWithTheirTextures)
{
    // Replaces the fixture's test folder for this test; TearDown restores the root saved before
    // both changes.
    engine::FileUtils::instance().setAssetRoot(VELMORA_SOURCE_ASSETS);
    std::vector<std::string> files{"fruit.plist"};
    for (int i = 1; i <= 9; ++i)
        files.push_back("correct_shape" + std::to_string(i) + ".plist");
    LogCapture log;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ParticleSystem* ps = add(file);
        ps->setDuration(0.3f);
        EXPECT_TRUE(ps->isLoaded());
        ASSERT_NE(ps->texture(), nullptr);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(ps->texture()->name().rfind("particle_", 0), 0u) << ps->texture()->name();
        EXPECT_GT(ps->config().maxParticles, 0);
        // Ten frames are about 0.17 s, within the 0.3 s run, so the effect is still emitting when
        // its particles are counted.
        frames(10);
        EXPECT_GT(ps->particleCount(), 0u);
        for (const engine::Particle& p : ps->particles())
            ASSERT_TRUE(allFinite(p));
    }
    // One capture spans the whole loop, so a warning from any of the ten files fails here.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(ParticleSystemTest, DrawsEachParticleCentredAndTinted)
{
    // Control: when the renderer cannot draw a plain quad yet, there is nothing to judge.
    engine::Texture* dot = engine::TextureCache::instance().addImage("dot.png");
    ASSERT_NE(dot, nullptr);
    {
        engine::Image probe;
        probe.width = probe.height = 8;
        // Starts fully transparent, so a single non-zero byte proves that the quad was drawn.
        probe.pixels.assign(8 * 8 * 4, 0);
        engine::Renderer r(probe);
        r.drawQuad(*dot, {0, 0, 4, 4}, engine::Affine::identity(), {255, 255, 255, 255}, {});
        bool any = false;
        for (std::uint8_t v : probe.pixels)
            any = any || v != 0;
        if (!any)
            GTEST_SKIP() << "renderer draws nothing yet";
    }

    // Opaque orange particles of size 8 at rest at the emitter: an 8x8 orange square around (20, 20).
    ParticleSystem* ps = add(writePlist("still.plist",
        "<key>maxParticles</key><integer>60</integer><key>particleLifespan</key><real>1</real>"
        "<key>startParticleSize</key><real>8</real><key>startColorGreen</key><real>0.5</real>"
        "<key>startColorBlue</key><real>0</real><key>finishColorGreen</key><real>0.5</real>"
        "<key>finishColorBlue</key><real>0</real><key>textureFileName</key><string>dot.png</string>"));
    // 60 / 1 s is one birth per frame. The three particles have no speed and lie on top of each
    // other; being opaque, they look like one.
    frames(3);
    ASSERT_EQ(ps->particleCount(), 3u);
    engine::Image target;
    target.width = target.height = 40;
    target.pixels.assign(40 * 40 * 4, 0);
    engine::Renderer r(target);
    // Drawn directly with a transform of its own, so the emitter's origin lands on (20, 20)
    // wherever the node stands in the scene.
    ps->draw(r, engine::Affine::translation(20, 20), 255);
    // Rows are stored from the top while y counts upwards: (20, 20) is row 19, byte (19 x 40 + 20)
    // x 4 = 3120.
    auto px = [&](int x, int yUp) { return &target.pixels[((39 - yUp) * 40 + x) * 4]; };
    EXPECT_EQ(px(20, 20)[0], 255);
    // 0.5 x 255 = 127.5, so rounding either way has to pass.
    EXPECT_NEAR(px(20, 20)[1], 128, 2);
    EXPECT_EQ(px(20, 20)[2], 0);
    EXPECT_EQ(px(17, 17)[3], 255); // inside the 8x8 square (16..24)
    EXPECT_EQ(px(12, 20)[3], 0);   // outside it
    // Above the top edge at 24; a square that was too tall or off centre would reach here.
    EXPECT_EQ(px(20, 27)[3], 0);
}

} // namespace
