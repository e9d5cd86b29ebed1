#include "support/TempFolder.h"
#include "engine/render/TextureCache.h"

#include "engine/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::tempFolder("texturecache");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        engine::Image img;
        img.width = 3;
        img.height = 2;
        img.pixels.assign(3 * 2 * 4, 255);
        std::string error;
        ASSERT_TRUE(img.savePng((m_dir / "dot.png").string(), error)) << error;
        std::ofstream(m_dir / "broken.png") << "\x89PNG\r\n\x1a\n garbage";
        // A whole, sound header, then pixel data that is not deflate: only decoding finds out.
        std::ifstream in(m_dir / "dot.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t idat = bytes.find("IDAT");
        ASSERT_NE(idat, std::string::npos);
        for (std::size_t i = idat + 4; i < idat + 12 && i < bytes.size(); ++i)
            bytes[i] = '\x55';
        std::ofstream(m_dir / "damaged.png", std::ios::binary) << bytes;
        m_savedRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(m_dir.string());
        engine::TextureCache::instance().clear();
    }
    void TearDown() override
    {
        engine::TextureCache::instance().clear();
        engine::AutoreleasePool::instance().drain();
        engine::FileUtils::instance().setAssetRoot(m_savedRoot);
    }

    fs::path m_dir;
    std::string m_savedRoot;
};

TEST_F(TextureCacheTest, EachFileIsDecodedOnceAndKept)
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    engine::Texture* first = cache.addImage("dot.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 3);
    EXPECT_EQ(first->height(), 2);
    EXPECT_EQ(first->name(), "dot.png");

    // Once decoded, the file is not read again: removing it changes nothing.
    cache.settle(); // the end of the frame, where the director takes the decodes in
    EXPECT_EQ(first->image().pixels.size(), 3u * 2 * 4);
    fs::remove(m_dir / "dot.png");
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(cache.addImage("dot.png"), first);
    EXPECT_EQ(cache.find("dot.png"), first);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(first->refCount(), 1u) << "the cache holds the only reference after the frame";

    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find("dot.png"), nullptr);
}

TEST_F(TextureCacheTest, EachFailingFileIsLoggedOnceNamingItUntilTheCacheIsCleared)
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (const std::string name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE("name \"" + name + "\"");
        LogCapture log;
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(cache.addImage(name), nullptr);
        ASSERT_EQ(log.lines.size(), 1u) << "once, not at every sprite that asks";
        EXPECT_NE(log.lines[0].find("cannot load image \"" + name + "\""), std::string::npos) << log.lines[0];
    }
    {
        LogCapture log;
        EXPECT_EQ(cache.addImage(""), nullptr);
        EXPECT_TRUE(log.lines.empty()) << "an empty name is no picture on purpose";
    }
    cache.clear();
    LogCapture log;
    EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u) << "a new pack is told again";
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AFileWhoseHeaderIsSoundButPixelsAreDamagedDrawsNothingAndIsLoggedOnce)
{
    // Its size is known at once (the layout stands); the failure only when its decode is taken in.
    engine::TextureCache& cache = engine::TextureCache::instance();
    LogCapture log;
    engine::RefPtr<engine::Texture> texture = cache.addImage("damaged.png");
    ASSERT_NE(texture.get(), nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    cache.settle();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot load image \"damaged.png\""), std::string::npos) << log.lines[0];
    EXPECT_TRUE(texture->image().pixels.empty()) << "nothing to draw";
    engine::Image target;
    target.width = target.height = 4;
    target.pixels.assign(4 * 4 * 4, 7);
    const std::vector<std::uint8_t> before = target.pixels;
    engine::Renderer(target).drawQuad(*texture, {0, 0, 3, 2}, engine::Affine{}, {255, 255, 255, 255}, {});
    EXPECT_EQ(target.pixels, before) << "drawn, it shows nothing";
    EXPECT_EQ(texture->width(), 3) << "the sprite laid out with it keeps its box";
    EXPECT_EQ(cache.find("damaged.png"), nullptr) << "failures are not cached";
    EXPECT_EQ(cache.bytes(), 0u);
    // Asked for again, it is tried again, and not said again.
    ASSERT_NE(cache.addImage("damaged.png"), nullptr);
    cache.settle();
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(TextureCacheTest, PastItsBudgetTheLeastRecentlyUsedPicturesNobodyHoldsAreFreed)
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    // Five pictures of 24 bytes each (3 x 2), under a budget of three.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        fs::copy_file(m_dir / "dot.png", m_dir / name);
    const std::size_t saved = cache.budget();
    cache.setBudget(3 * 24);
    engine::RefPtr<engine::Texture> held = cache.addImage("a.png"); // in use, like a sprite's picture
    for (const char* name : {"b.png", "c.png", "d.png", "dot.png"})
        ASSERT_NE(cache.addImage(name), nullptr) << name;
    cache.addImage("b.png"); // used again: now the most recent
    EXPECT_EQ(cache.bytes(), 5u * 24);
    engine::AutoreleasePool::instance().drain();
    // A picture whose decode is not taken in yet is never freed, whatever the budget.
    cache.trim();
    EXPECT_EQ(cache.size(), 5u);
    cache.settle(); // the end of the frame, where the director takes the decodes in, then trims
    cache.trim();
    EXPECT_EQ(cache.bytes(), 3u * 24);
    EXPECT_EQ(cache.find("a.png"), held.get()) << "a picture in use stays, however old";
    EXPECT_EQ(cache.find("c.png"), nullptr) << "the least recently used goes first";
    EXPECT_EQ(cache.find("d.png"), nullptr);
    EXPECT_NE(cache.find("dot.png"), nullptr);
    EXPECT_NE(cache.find("b.png"), nullptr);

    // What is in use may leave the cache over its budget: it stays, and comes back decoded anew.
    cache.setBudget(0);
    cache.trim();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("a.png"), held.get());
    held = nullptr;
    cache.trim();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
    engine::Texture* again = cache.addImage("c.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 3);
    cache.setBudget(saved);
}

} // namespace
