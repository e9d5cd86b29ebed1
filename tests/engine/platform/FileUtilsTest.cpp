/*
 * Pins down how a file name becomes a path: under an asset root, with an overlay folder tried
 * first, and with pictures at twice the size. Tests start from a fresh tree on disk, in which pack
 * is the root and outside.txt lies beside it, where relative names must not reach. Root, overlay
 * and picture scale are state of one FileUtils singleton, so the fixture puts them back after each
 * test. In the tables an empty expected path means that nothing was found.
 */
#include "support/TempFolder.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_base = testsupport::tempFolder("fileutils");
        // The folder's name is the same on each run, so files left by an earlier one are cleared
        // first; otherwise a lookup expected to fail could find them.
        fs::remove_all(m_base);
        fs::create_directories(m_base / "pack" / "sub");
        // Each stream is a temporary that closes at the end of its statement, so the contents are
        // on disk before a test reads them. It creates no folders, hence the step before.
        std::ofstream(m_base / "pack" / "a.png") << "AB";
        std::ofstream(m_base / "pack" / "sub" / "b.mp3") << "";
        std::ofstream(m_base / "outside.txt") << "out";
        m_saved = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot((m_base / "pack").string());
    }
    void TearDown() override
    {
        // Only the root is saved and restored; overlay and scale go back to fixed values, none and
        // 1. This runs even when an ASSERT has ended the test early.
        engine::FileUtils::instance().setAssetRoot(m_saved);
        engine::FileUtils::instance().setOverlay("");
        engine::FileUtils::instance().setPictureScale(1);
    }

    fs::path m_base;
    std::string m_saved;
};

TEST_F(FileUtilsTest, ResolvesNamesUnderTheRootOnly)
{
    const engine::FileUtils& fu = engine::FileUtils::instance();
    const std::string root = (m_base / "pack").string();
    const std::string outside = (m_base / "outside.txt").string();
    // Leads to the same file as outside, but spelled through the root with a ".." in it.
    const std::string dotted = root + "/../outside.txt";
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"a.png", root + "/a.png"},
        {"sub/b.mp3", root + "/sub/b.mp3"},
        {"missing.png", ""},
        {"", ""},
        {"sub", ""},                        // a folder is not a file
        {outside, outside},                 // absolute: as it stands
        {root + "/nope.png", ""},
        {"../outside.txt", ""},             // ".." is never joined to the root
        {dotted, dotted},                   // but used as it stands when it exists
    };
    // Joining "../outside.txt" to the root would reach a file that exists, so the empty result
    // shows the name is refused, not merely missing.
    for (const Case& c : cases)
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.expected) << "name \"" << c.name << "\"";
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndFailsOnMissingOnes)
{
    const engine::FileUtils& fu = engine::FileUtils::instance();
    // Filled beforehand to show that a read replaces the contents: appending would give five bytes
    // instead of two.
    std::vector<std::uint8_t> bytes{9, 9, 9};
    ASSERT_TRUE(fu.readBytes("a.png", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'A', 'B'}));
    ASSERT_TRUE(fu.readBytes("sub/b.mp3", bytes));
    // An empty file and a missing one both leave the vector empty; only the return value tells
    // them apart.
    EXPECT_TRUE(bytes.empty());
    bytes = {1};
    EXPECT_FALSE(fu.readBytes("missing.png", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(fu.isFile((m_base / "outside.txt").string()));
    EXPECT_FALSE(fu.isFile((m_base / "pack").string()));
}

TEST_F(FileUtilsTest, TheOverlaysFileComesFirstAndTheRootsWhereTheOverlayHasNone)
{
    engine::FileUtils& fu = engine::FileUtils::instance();
    const fs::path root = m_base / "pack";
    fs::create_directories(root / "gu" / "sub");
    std::ofstream(root / "gu" / "a.png") << "GU";
    std::ofstream(root / "gu" / "only-gu.png") << "G";
    fs::create_directories(root / "gu" / "folder.png");  // a folder of a file's name stands in for nothing
    std::ofstream(root / "folder.png") << "F";
    ASSERT_TRUE(fu.setOverlay("gu"));
    struct Case {
        std::string name;
        fs::path expected;
    };
    const Case cases[] = {
        {"a.png", root / "gu" / "a.png"},
        {"sub/b.mp3", root / "sub" / "b.mp3"},
        {"only-gu.png", root / "gu" / "only-gu.png"},
        {"folder.png", root / "folder.png"},
        {"missing.png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fu.fullPathForFilename(c.name), c.expected.string()) << "name \"" << c.name << "\"";
    std::vector<std::uint8_t> bytes;
    // The root's a.png holds "AB" and the overlay's "GU", so the bytes show that reading follows
    // the same lookup as the path.
    ASSERT_TRUE(fu.readBytes("a.png", bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'G', 'U'}));

    // An overlay that would reach outside the root is refused and the one set before stays.
    EXPECT_FALSE(fu.setOverlay("../pack"));
    // The first name leads back to the root itself and this one to the overlay already in use, so
    // it is the form of the name that is refused, wherever it ends up.
    EXPECT_FALSE(fu.setOverlay((root / "gu").string()));
    EXPECT_EQ(fu.overlay(), "gu");

    ASSERT_TRUE(fu.setOverlay(""));
    EXPECT_EQ(fu.fullPathForFilename("a.png"), (root / "a.png").string());
    EXPECT_EQ(fu.fullPathForFilename("only-gu.png"), "");
}

// At scale 2 the order is 2x/hi, hi, 2x, then the root. For example words.png is missing from
// 2x/hi but present in the other three, so the hi file wins and is reported as made at 1.
TEST_F(FileUtilsTest, PicturesAtTwiceTheSizeComeFirstWithinTheLanguageThatHasThem)
{
    engine::FileUtils& fu = engine::FileUtils::instance();
    const fs::path root = m_base / "pack";
    // Each name sits where the order has it, in some of the four places.
    for (const fs::path& p : {fs::path("2x/hi/all.png"), fs::path("hi/all.png"), fs::path("2x/all.png"),
                              fs::path("all.png"), fs::path("hi/words.png"), fs::path("2x/words.png"),
                              fs::path("words.png"), fs::path("2x/plain.png"), fs::path("plain.png"),
                              fs::path("one.png"), fs::path("2x/hi/deep/x.png"), fs::path("deep/x.png")}) {
        fs::create_directories((root / p).parent_path());
        std::ofstream(root / p) << "x";
    }
    fs::create_directories(root / "2x" / "dir.png"); // a folder stands in for nothing
    std::ofstream(root / "dir.png") << "x";
    ASSERT_TRUE(fu.setOverlay("hi"));
    struct Case {
        int scale;
        std::string name;
        fs::path expected;
        int madeAt;
    };
    const Case cases[] = {
        {2, "all.png", "2x/hi/all.png", 2},
        {2, "words.png", "hi/words.png", 1},  // the language's own words win over a larger English one
        {2, "plain.png", "2x/plain.png", 2},
        {2, "one.png", "one.png", 1},         // no 2x file: the 1x one
        {2, "deep/x.png", "2x/hi/deep/x.png", 2},
        {2, "dir.png", "dir.png", 1},
        {2, "missing.png", "", 1},
        {1, "all.png", "hi/all.png", 1},      // at scale 1 the 2x folder is never looked at
        {1, "plain.png", "plain.png", 1},
    };
    for (const Case& c : cases) {
        fu.setPictureScale(c.scale);
        // Starts at a value no case expects, so a match proves the call set it, also when no file
        // is found.
        int madeAt = 0;
        const std::string got = fu.fullPathForPicture(c.name, madeAt);
        // An empty expectation needs its own branch: joining an empty path to the root gives the
        // root's path with a trailing slash, not an empty string.
        EXPECT_EQ(got, c.expected.empty() ? std::string() : (root / c.expected).string()) << c.name << " at " << c.scale;
        EXPECT_EQ(madeAt, c.madeAt) << c.name << " at " << c.scale;
    }
    fu.setPictureScale(2);
    int madeAt = 0;
    EXPECT_EQ(fu.fullPathForPicture("../outside.txt", madeAt), "") << "never joined to the root";
    ASSERT_TRUE(fu.setOverlay(""));
    // Without the overlay the hi folder drops out of the order, so the same name now resolves to
    // the larger picture.
    EXPECT_EQ(fu.fullPathForPicture("words.png", madeAt), (root / "2x" / "words.png").string());
    EXPECT_EQ(madeAt, 2);
}

} // namespace
