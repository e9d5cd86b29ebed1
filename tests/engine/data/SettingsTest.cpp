/*
 * Exercises the settings store through real files: values are set in memory, flushed, and read
 * back by a second store opened on the same path, which proves they came from disk. The fixture
 * gives each of its tests a folder of its own. Around that round trip the tests damage the file,
 * plant leftovers, hold the lock, link the file elsewhere or limit its size, then check what is on
 * disk and what was logged. A log capture has to exist before the call whose lines it is to catch.
 */
#include "support/TempFolder.h"
#include "engine/data/Settings.h"

#include "engine/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The folder is emptied before a test and not after it, so the files of a failed run stay there to
// be looked at.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = testsupport::tempFolder("settings") / info->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }

    std::string file(const std::string& name) const { return (m_dir / name).string(); }

    // A file that cannot be opened gives "" just as an empty one does; use fs::exists where the
    // difference matters.
    static std::string slurp(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path m_dir;
};

TEST_F(SettingsTest, ValuesSurviveFlushAndReopen)
{
    engine::Settings s;
    s.open(file("settings.json"));
    s.setBool("music_off", true);
    s.setFloat("volume", 0.1f);
    s.setBool("sound_off", false);
    ASSERT_TRUE(s.flush());

    engine::Settings again;
    again.open(file("settings.json"));
    EXPECT_TRUE(again.getBool("music_off"));
    EXPECT_FALSE(again.getBool("sound_off"));
    EXPECT_FLOAT_EQ(again.getFloat("volume"), 0.1f);
    const auto entries = again.entries();
    ASSERT_EQ(entries.size(), 3u);
    // Entries are sorted by key and not by the order of the calls: "volume" was set second but
    // comes last.
    EXPECT_EQ(entries[0].key, "music_off");
    EXPECT_TRUE(entries[0].isBool);
    EXPECT_EQ(entries[2].key, "volume");
    EXPECT_FALSE(entries[2].isBool);
    // The file is plain JSON with true/false and numbers.
    const auto doc = nlohmann::json::parse(slurp(file("settings.json")));
    EXPECT_EQ(doc["music_off"], true);
    // 0.1f widened to double is about 0.1000000015, which this check would refuse, so the file
    // must hold the short form 0.1.
    EXPECT_DOUBLE_EQ(doc["volume"].get<double>(), 0.1);
}

TEST_F(SettingsTest, UnwrittenKeysAndCrossTypeReads)
{
    LogCapture log;
    engine::Settings s;
    s.open(file("never-written.json"));
    EXPECT_TRUE(log.lines.empty()) << "a missing file is not an error";
    EXPECT_FALSE(s.getBool("x"));
    EXPECT_EQ(s.getFloat("x"), 0.0f);
    s.setBool("b", true);
    s.setFloat("f", 0.25f);
    s.setFloat("zero", 0.0f);
    EXPECT_EQ(s.getFloat("b"), 1.0f);
    EXPECT_TRUE(s.getBool("f"));
    EXPECT_FALSE(s.getBool("zero"));
    s.setFloat("b", 2.0f);  // a key may change type
    // "b" sorts before "f" and "zero", so entry 0 is the key that has just changed type.
    EXPECT_FALSE(s.entries()[0].isBool);
    s.clear();
    EXPECT_TRUE(s.entries().empty());
    EXPECT_FALSE(fs::exists(file("never-written.json"))) << "nothing is written before flush";
}

TEST_F(SettingsTest, CorruptFileIsReportedOnceReadAsEmptyAndMovedAsideOnFlush)
{
    // One kind of bad content and the reason the log must give for it.
    struct Case {
        const char* what;
        std::string text;
        const char* why;  ///< what the log says of it
    };
    // A file of brackets once cost gigabytes to parse: size and depth are looked at first.
    const Case cases[] = {
        {"truncated JSON", "{\"music_off\": tr", "not valid JSON"},
        {"not an object", "[true, 1]", "not a JSON object"},
        {"value of another type", "{\"music_off\": \"yes\"}", "neither true/false nor a number"},
        {"empty file", "", "not valid JSON"},
        {"larger than a store can be", std::string(engine::Settings::kMaxFileBytes + 1, ' '), "larger than"},
        {"nested deeper than a store can be", std::string(100000, '['), "nested deeper"},
        {"nested in a value", "{\"a\": [[1]]}", "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file("settings.json");
        // All cases share one folder, and a file once moved aside is not replaced, so the one from
        // the case before has to go first.
        fs::remove(path + ".corrupt");
        write(path, c.text);

        LogCapture log;
        engine::Settings s;
        s.open(path);
        // The capture is new for each case, so this counts the lines of this open alone.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
        EXPECT_TRUE(s.entries().empty());
        EXPECT_EQ(slurp(path), c.text) << "opening never touches the bad file";

        s.setBool("sound_off", true);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(slurp(path + ".corrupt"), c.text);
        EXPECT_TRUE(log.anyLineHas({path, ".corrupt"}));
        // The first flush may log the move, so the count is taken after it and the second flush is
        // measured against that.
        const std::size_t afterFirstFlush = log.lines.size();
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(log.lines.size(), afterFirstFlush) << "later flushes say nothing more";
        EXPECT_EQ(slurp(path + ".corrupt"), c.text) << "the moved file is kept, not replaced";

        engine::Settings again;
        again.open(path);
        EXPECT_TRUE(again.getBool("sound_off"));
    }
}

TEST_F(SettingsTest, LeftoversOfUnfinishedSavesAreNeverReadAndAreClearedAtOpen)
{
    const std::string path = file("settings.json");
    engine::Settings s;
    s.open(path);
    s.setFloat("volume", 0.5f);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(path + ".lock")) << "the lock file stays beside the store";

    // Saves killed mid-write left half-written temporaries: the fixed name of older builds and
    // today's names. Files that merely look alike belong to someone else.
    const std::vector<std::string> stale = {path + ".tmp", path + ".tmp.4242.7"};
    const std::vector<std::string> others = {path + ".tmpl", path + ".tmp.x", file("other.json.tmp.1.1"),
                                             path + ".corrupt"};
    // The text is cut off in the middle of a number, as a killed write would leave it, so a store
    // that read it would not get 0.5.
    for (const auto& p : stale)
        write(p, "{\"volume\": 0.");
    for (const auto& p : others)
        write(p, "keep");

    {
        // While another process is saving (it holds the lock), its temporary may be about to be
        // renamed: opening leaves every one alone.
        const int held = ::open((path + ".lock").c_str(), O_RDWR);
        ASSERT_GE(held, 0);
        // A flock belongs to the open file description and not to the process. This separate
        // descriptor therefore shuts out the store in the same process just as another program
        // would.
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        engine::Settings meanwhile;
        // The lock is held by this very thread, so an open that waited for it would hang the test
        // here.
        meanwhile.open(path);
        EXPECT_FLOAT_EQ(meanwhile.getFloat("volume"), 0.5f);
        ::close(held);
        // Letting go of the lock clears nothing by itself; the leftovers stay until the next open.
        for (const auto& p : stale)
            EXPECT_TRUE(fs::exists(p)) << p;
    }

    LogCapture log;
    engine::Settings reopened;
    reopened.open(path);
    EXPECT_FLOAT_EQ(reopened.getFloat("volume"), 0.5f) << "the leftovers are never read";
    for (const auto& p : stale) {
        EXPECT_FALSE(fs::exists(p)) << p;
        EXPECT_TRUE(log.anyLineHas({p})) << p;
    }
    for (const auto& p : others)
        EXPECT_EQ(slurp(p), "keep") << p;
    // One line for each file removed and none for the others: two here.
    EXPECT_EQ(log.lines.size(), stale.size());

    reopened.setBool("music_off", true);
    ASSERT_TRUE(reopened.flush());
    const auto doc = nlohmann::json::parse(slurp(path));
    EXPECT_EQ(doc["music_off"], true);
    EXPECT_DOUBLE_EQ(doc["volume"].get<double>(), 0.5);
    // ".tmp.x" is skipped because the test planted it and it shares the prefix. Anything else that
    // begins so would be a temporary left by the flush above.
    for (const auto& entry : fs::directory_iterator(m_dir))
        if (entry.path() != path + ".tmp.x") {
            EXPECT_FALSE(entry.path().filename().string().starts_with("settings.json.tmp.")) << entry.path();
        }
}

TEST_F(SettingsTest, TwoStoresThatReadOneCorruptFileKeepTheBadFileAsideOnce)
{
    // The app started twice on a broken file: both read it as empty, both save.
    const std::string path = file("settings.json");
    write(path, "{\"music_off\": tr");
    LogCapture log;
    // Both stores open before either saves, so both remember the file as corrupt. When the second
    // one flushes, the file on disk is already the whole one written by the first, and moving that
    // aside would overwrite the bad text kept for the user.
    engine::Settings first, second;
    first.open(path);
    second.open(path);
    first.setBool("music_off", true);
    ASSERT_TRUE(first.flush());
    second.setFloat("volume", 0.25f);
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(slurp(path + ".corrupt"), "{\"music_off\": tr") << "the first save's whole file is no bad file";
    engine::Settings again;
    again.open(path);
    EXPECT_FLOAT_EQ(again.getFloat("volume"), 0.25f) << "the last whole save wins";
    // A save writes the store's own values and does not merge in what another store wrote
    // meanwhile, so the first store's key is gone.
    EXPECT_FALSE(again.getBool("music_off"));
}

TEST_F(SettingsTest, FlushCreatesMissingFoldersAndReportsFailure)
{
    // Two levels are missing, so creating only the last folder would not be enough.
    const std::string nested = file("a/b/settings.json");
    engine::Settings s;
    s.open(nested);
    s.setBool("k", true);
    ASSERT_TRUE(s.flush());
    EXPECT_TRUE(fs::is_regular_file(nested));

    // A plain file where the folder should be: saving fails with one log line.
    write(file("blocker"), "x");
    LogCapture log;
    engine::Settings blocked;
    blocked.open(file("blocker/settings.json"));
    blocked.setBool("k", true);
    EXPECT_FALSE(blocked.flush());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SettingsTest, ALinkedSettingsFileIsSavedThroughItsLink)
{
    // A user who keeps the settings elsewhere and links them in keeps the link.
    const std::string target = file("kept/real.json");
    const std::string link = file("settings.json");
    fs::create_directories(file("kept"));
    write(target, "{\"music_off\": true}");
    fs::create_symlink(target, link);
    engine::Settings s;
    s.open(link);
    EXPECT_TRUE(s.getBool("music_off"));
    s.setFloat("volume", 0.5f);
    ASSERT_TRUE(s.flush());
    // Renaming a new file onto the link's own path would put a plain file in its place and leave
    // the target with its old content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(slurp(target))["volume"].get<double>(), 0.5);
}

TEST_F(SettingsTest, KeysThatAreNotUtf8AreRefused)
{
    // Stored, such a key would come back from the file as U+FFFD: another key.
    LogCapture log;
    engine::Settings s;
    s.open(file("settings.json"));
    // The bytes 0xff and 0xfe occur nowhere in UTF-8, so the valid "ok" after them cannot save
    // this key.
    s.setBool("\xff\xfeok", true);
    s.setFloat("\xff", 1.0f);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_TRUE(log.anyLineHas({"not UTF-8"}));
    s.setBool("\xc3\xa9t\xc3\xa9", true);
    ASSERT_TRUE(s.flush());
    engine::Settings again;
    again.open(file("settings.json"));
    EXPECT_TRUE(again.getBool("\xc3\xa9t\xc3\xa9")) << "UTF-8 text round-trips like any other key";
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\xe2\x82", "\x80"})
        EXPECT_FALSE(engine::Settings::isValidKey(bad)) << "overlong, surrogate, beyond U+10FFFF, cut short, stray";
    // A four-byte character is the longest form UTF-8 has, and spaces are allowed in a key.
    EXPECT_TRUE(engine::Settings::isValidKey("\xf0\x9f\x99\x8f plain"));
}

TEST(SettingsPath, DefaultPathFollowsXdgThenHome)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied at once, because setenv and unsetenv may invalidate the pointers that
    // getenv returned.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(engine::Settings::defaultPath(), "/data/xdg/velmora/settings.json");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::Settings::defaultPath(), "/home/kid/.local/share/velmora/settings.json");

    // The environment is shared by the whole process, so later tests would see these paths.
    // XDG_DATA_HOME needs no else branch: it is already unset at this point.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(SettingsTest, AFullDiskLeavesTheStoredFileByteForByte)
{
    // A full disk, as a file size limit on this process: every save fails, in the background too.
    const std::string path = file("settings.json");
    engine::Settings s;
    s.open(path);
    s.setBool("music_off", true);
    ASSERT_TRUE(s.flush());
    const std::string before = slurp(path);
    // 400 more entries push the file far past its present size plus 64 bytes, the limit set below.
    for (int i = 0; i < 400; ++i)
        s.setFloat("key" + std::to_string(i), static_cast<float>(i));

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the store can report.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // again afterwards without special rights.
    struct rlimit tight = old;
    tight.rlim_cur = before.size() + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    LogCapture log;
    // The results are kept and checked only after the limit is lifted, since it holds for every
    // file this process writes, the test's own output included if that goes to a file.
    const bool saved = s.flush();
    s.setBool("music_off", false);
    s.flushInBackground();
    // Waiting here keeps the background save under the limit; lifted earlier, the limit might miss
    // it and the save could succeed.
    const bool savedInBackground = s.waitForSaves();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedInBackground);
    EXPECT_TRUE(log.anyLineHas({"cannot save", path})) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(slurp(path), before);
    // A failed save has to remove its own temporary, or each retry on a full disk would take up
    // more room.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    ASSERT_TRUE(s.flush()) << "the values are still there to be saved once there is room";
    engine::Settings again;
    again.open(path);
    EXPECT_FLOAT_EQ(again.getFloat("key399"), 399.0f);
    // This value was set between the two failing saves, so reading it back shows that the failures
    // lost no change made in memory.
    EXPECT_FALSE(again.getBool("music_off"));
}

} // namespace
