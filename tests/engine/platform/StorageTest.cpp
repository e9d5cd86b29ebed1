// The store behind the settings: a host's own storage plugged in (as a browser's local storage
// would be), what a save writes and when, blobs beside the settings, and the POSIX files' own cases.
#include "support/TempFolder.h"
#include "engine/data/Settings.h"
#include "engine/platform/PosixStorage.h"

#include "engine/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Settings;
using engine::Storage;

/// A store with no file system, keyed by path, as a browser host would keep one; it records every
/// write in order. Writes may come from the save worker, so it takes a mutex.
class MemoryStorage : public Storage {
public:
    // Reports the lock as held whatever path is asked for, so Settings on this store never meets a
    // refused lock.
    struct Held : Lock {
        bool held() const override { return true; }
    };
    std::mutex mutex;
    std::mutex gate;  ///< held by a test, it stops every write at its start (a slow disk)
    std::map<std::string, std::string> files;
    std::vector<std::string> writes;  ///< path of each write, in order

    Kind kind(const std::string& path) override
    {
        const std::lock_guard<std::mutex> g(mutex);
        return files.count(path) ? Kind::File : Kind::Missing;
    }
    // The limit is inclusive: a file of exactly maxBytes is read. On failure bytes keeps what it
    // had, and a missing file and an oversized one give the same reason.
    bool read(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& why) override
    {
        const std::lock_guard<std::mutex> g(mutex);
        const auto it = files.find(path);
        if (it == files.end() || it->second.size() > maxBytes) {
            why = "missing or too large";
            return false;
        }
        bytes = it->second;
        return true;
    }
    // The gate is taken and released before the mutex is locked. A write stopped at the gate thus
    // holds nothing, and the test that stopped it can still call kind or read; were the mutex held
    // while waiting, such a call would deadlock. The write options are ignored.
    bool write(const std::string& path, std::string_view bytes, const WriteOptions&, std::string&) override
    {
        { const std::lock_guard<std::mutex> wait(gate); }
        const std::lock_guard<std::mutex> g(mutex);
        files[path] = std::string(bytes);
        writes.push_back(path);
        return true;
    }
    // Replaces whatever is already stored under the new name, and leaves no entry in writes, so
    // tests that count writes do not see it.
    bool moveAside(const std::string& path, const std::string& suffix, std::string& movedTo, std::string&) override
    {
        const std::lock_guard<std::mutex> g(mutex);
        movedTo = path + suffix;
        files[movedTo] = files[path];
        files.erase(path);
        return true;
    }
    // Recorded with a leading hyphen, which sets a removal apart from a write in the same list,
    // and recorded even if the path held nothing. It does not wait at the gate.
    bool remove(const std::string& path) override
    {
        const std::lock_guard<std::mutex> g(mutex);
        files.erase(path);
        writes.push_back("-" + path);
        return true;
    }
    std::unique_ptr<Lock> lock(const std::string&, bool) override { return std::make_unique<Held>(); }
    std::vector<std::string> removeLeftovers(const std::string&, const std::string&) override { return {}; }

    // Hands over the list and leaves it empty, so each check sees only what was written since the
    // one before. The mutex is needed because the save worker may be appending.
    std::vector<std::string> takeWrites()
    {
        const std::lock_guard<std::mutex> g(mutex);
        return std::exchange(writes, {});
    }
};

class HostStorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<MemoryStorage>();
        // Taken before the move, which leaves owned null. The installed store belongs to Storage
        // from then on, so this pointer is for use only until TearDown uninstalls it.
        memory = owned.get();
        Storage::install(std::move(owned));
    }
    void TearDown() override { Storage::install(nullptr); }
    MemoryStorage* memory = nullptr;
};

TEST_F(HostStorageTest, AHostsOwnStorageHoldsTheSettingsAndTheirBlobs)
{
    const std::string path = "/local/velmora/settings.json";
    {
        Settings s;
        s.open(path);
        s.setBool("desktop.muted", true);
        s.setFloat("scaleRate", 0.5f);
        ASSERT_TRUE(s.flush());
        ASSERT_TRUE(s.putBlob("page-07.png", "PNG bytes"));
        // The blob's path is the settings path without its .json, then a hyphen and the blob's
        // name, so blobs of differently named settings files in one folder do not collide.
        EXPECT_EQ(s.blobPath("page-07.png"), "/local/velmora/settings-page-07.png");
    }
    // The first Settings is gone by now, so these values can come only from the store. No
    // waitForSaves was called before its scope ended, so the test also relies on a queued blob not
    // being lost with it.
    Settings again;
    again.open(path);
    EXPECT_TRUE(again.getBool("desktop.muted"));
    EXPECT_FLOAT_EQ(again.getFloat("scaleRate"), 0.5f);
    std::string bytes;
    ASSERT_TRUE(again.getBlob("page-07.png", bytes));
    EXPECT_EQ(bytes, "PNG bytes");
    EXPECT_FALSE(again.getBlob("page-08.png", bytes));
    EXPECT_EQ(memory->files.count(path), 1u) << "nothing went to the file system";
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(HostStorageTest, AFlushWithNothingChangedWritesNothing)
{
    Settings s;
    s.open("/local/settings.json");
    EXPECT_TRUE(s.flush());
    s.flushInBackground();
    // A background save may land later, so the list is checked only after waiting; without this
    // the check could pass before an unwanted write arrived.
    ASSERT_TRUE(s.waitForSaves());
    EXPECT_TRUE(memory->takeWrites().empty()) << "an empty store never changed";

    s.setBool("rectads", false);
    s.setFloat("scaleRate", 0.75f);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(memory->takeWrites().size(), 1u);

    // What every screen does when it is built: the same values again.
    for (int visit = 0; visit < 8; ++visit) {
        s.setBool("rectads", false);
        s.setFloat("scaleRate", 0.75f);
        s.flushInBackground();
        ASSERT_TRUE(s.flush());
    }
    ASSERT_TRUE(s.waitForSaves());
    EXPECT_TRUE(memory->takeWrites().empty()) << "no value changed";

    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing and
        // take the Settings as an argument.
        void (*apply)(Settings&);
    };
    const Change changes[] = {
        {"a bool flipped", [](Settings& t) { t.setBool("rectads", true); }},
        {"a float changed", [](Settings& t) { t.setFloat("scaleRate", 0.5f); }},
        {"a key changed type", [](Settings& t) { t.setFloat("rectads", 1.0f); }},
        {"a new key", [](Settings& t) { t.setBool("isMoreShow", false); }},
        {"zero's sign", [](Settings& t) { t.setFloat("scaleRate", -0.0f); }},
        {"cleared", [](Settings& t) { t.clear(); }},
    };
    // The rows build on each other: each is applied to the state the previous one left and saved,
    // so their order matters. The first row leaves rectads as the bool true, for instance, and the
    // third then replaces it with the float 1, which must count as a change.
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(s);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(memory->takeWrites().size(), 1u);
        // The second flush shows that a save becomes the new state to compare with; comparing with
        // the state first loaded would write again here.
        ASSERT_TRUE(s.flush());
        EXPECT_TRUE(memory->takeWrites().empty()) << "once saved, saved";
    }
}

TEST_F(HostStorageTest, BackgroundSavesAndBlobWritesKeepTheirOrderAndABurstWritesOnce)
{
    const std::string path = "/local/settings.json";
    Settings s;
    s.open(path);
    {
        // The first save holds the worker at its write until every later save has been queued,
        // as a slow disk would: what is queued behind it does not depend on the threads' timing.
        const std::lock_guard<std::mutex> slowDisk(memory->gate);
        // Inside this block the test may only queue work. A flush or waitForSaves would wait for a
        // write that is itself waiting for the gate this thread holds.
        s.setFloat("page", 1);
        s.flushInBackground();
        ASSERT_TRUE(s.putBlob("page-01.png", "one"));
        for (int i = 2; i <= 50; ++i) {
            s.setFloat("page", static_cast<float>(i));
            s.flushInBackground();
        }
        ASSERT_TRUE(s.putBlob("page-02.png", "two"));
        std::string pending;
        // The blob's write is still queued behind the first save, so the store does not have these
        // bytes yet and they must come from the pending work.
        ASSERT_TRUE(s.getBlob("page-01.png", pending)) << "a blob reads back while it is still being written";
        EXPECT_EQ(pending, "one");
        ASSERT_TRUE(s.removeBlob("page-01.png"));
        EXPECT_FALSE(s.getBlob("page-01.png", pending)) << "nor does a removed one come back";
    }
    // Called after the gate is released, or it would never return. In the list that follows, the
    // first path is the save of page 1 and the second the merged saves of pages 2 to 50; the entry
    // with the hyphen is the removal, which still runs although the blob was never written.
    ASSERT_TRUE(s.waitForSaves());

    // The 49 saves behind the blob are written once; page 1's bytes are never written, as their
    // removal was queued before their turn came.
    EXPECT_EQ(memory->takeWrites(), (std::vector<std::string>{path, path, "/local/settings-page-02.png",
                                                              "-/local/settings-page-01.png"}));
    Settings again;
    again.open(path);
    EXPECT_FLOAT_EQ(again.getFloat("page"), 50.0f) << "the last state is the one kept";
    std::string bytes;
    EXPECT_FALSE(again.getBlob("page-01.png", bytes));
    ASSERT_TRUE(again.getBlob("page-02.png", bytes));
    EXPECT_EQ(bytes, "two");
}

TEST_F(HostStorageTest, BlobNamesStayBesideTheSettings)
{
    Settings s;
    // The name itself is valid, so this refusal is due to the missing path alone.
    EXPECT_FALSE(s.putBlob("page-01.png", "x")) << "no settings file opened: nowhere to write";
    s.open("/local/settings.json");
    // Each name breaks a different rule: empty, a leading dot, climbing to the parent, a folder
    // separator, a space, bytes outside ASCII, and a length of 70 characters. The validity check,
    // the write and the path must all agree in refusing it.
    for (const char* bad : {"", ".hidden", "../up.png", "a/b.png", "page 1.png", "\xc3\xa9.png",
                            "a-name-that-is-longer-than-sixty-four-characters-and-so-is-refused.png"}) {
        EXPECT_FALSE(Settings::isValidBlobName(bad)) << bad;
        EXPECT_FALSE(s.putBlob(bad, "x")) << bad;
        EXPECT_EQ(s.blobPath(bad), "") << bad;
    }
    // Lets a write that was queued in spite of the refusal reach the list before it is checked.
    ASSERT_TRUE(s.waitForSaves());
    EXPECT_TRUE(memory->takeWrites().empty());
}

// --- POSIX files -------------------------------------------------------------------------------

class PosixStorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A folder named after the running test keeps the tests from seeing each other's files. It
        // is emptied before use and stays on disk afterwards.
        m_dir = testsupport::tempFolder("posix-storage") / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    std::string file(const std::string& name) const { return (m_dir / name).string(); }
    // A file that cannot be opened yields an empty string, so a missing file shows up as a
    // mismatch against the non-empty texts expected here.
    static std::string slurp(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path m_dir;
    engine::PosixStorage storage;
};

TEST_F(PosixStorageTest, MovingAsideNeverReplacesAnEarlierBackup)
{
    const std::string path = file("settings.json");
    std::vector<std::string> moved;
    // Each round creates the same path anew and moves it away, so the later rounds find the backup
    // name taken. The suffix then gets a number, starting at 2.
    for (const char* text : {"first", "second", "third"}) {
        std::ofstream(path) << text;
        std::string to, why;
        ASSERT_TRUE(storage.moveAside(path, ".corrupt", to, why)) << why;
        moved.push_back(to);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(moved, (std::vector<std::string>{path + ".corrupt", path + ".corrupt.2", path + ".corrupt.3"}));
    // Read after all three moves, so it shows that the later ones left the first backup alone.
    EXPECT_EQ(slurp(moved[0]), "first");
    EXPECT_EQ(slurp(moved[2]), "third");
}

TEST_F(PosixStorageTest, WhatIsNoRegularFileIsNeitherReadReplacedNorMoved)
{
    // Each device would mislead a careless read or write: /dev/null reads as an empty file,
    // /dev/full fails writes as a full disk would, and /dev/zero never ends.
    for (const char* device : {"/dev/null", "/dev/full", "/dev/zero"}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(storage.kind(device), Storage::Kind::Other);
        std::string bytes, to, why;
        EXPECT_FALSE(storage.read(device, 100, bytes, why));
        EXPECT_FALSE(storage.write(device, "{}", {}, why));
        EXPECT_FALSE(storage.moveAside(device, ".corrupt", to, why));
        // Checked after the attempts because a write that renames a new file over the path could,
        // with enough rights, turn the device into a regular file while reporting success.
        struct stat st {};
        ASSERT_EQ(::stat(device, &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
    }
    const std::string fifo = file("fifo");
    // Nothing opens the other end, and opening a FIFO for reading normally blocks until a writer
    // appears, so a read that did not guard against this would stop the whole test run.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string bytes, why;
    EXPECT_FALSE(storage.read(fifo, 100, bytes, why)) << "and a FIFO does not hang the read";
    EXPECT_EQ(storage.kind(file("missing/deeper")), Storage::Kind::Missing);
}

TEST_F(PosixStorageTest, ReadsAreBoundedAndLinksFollowedOrReplacedAsAsked)
{
    const std::string big = file("big");
    std::ofstream(big) << std::string(1000, '[');
    std::string bytes, why;
    // One byte over the limit refuses the file as a whole: bytes stays empty and is not cut to
    // 999. The same file passes at exactly 1000.
    EXPECT_FALSE(storage.read(big, 999, bytes, why));
    EXPECT_NE(why.find("larger than 999 bytes"), std::string::npos) << why;
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(storage.read(big, 1000, bytes, why));

    // Follow: written through to the target, the link stays a link.
    const std::string target = file("real.json");
    const std::string link = file("link.json");
    std::ofstream(target) << "old";
    fs::create_symlink(target, link);
    ASSERT_TRUE(storage.write(link, "through", {Storage::Links::Follow, true}, why)) << why;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(target), "through");
    // Replace: the link itself is replaced, its target untouched.
    ASSERT_TRUE(storage.write(link, "instead", {Storage::Links::Replace, false}, why)) << why;
    // Reading through the link gave the target's text until now. With the link gone, the two paths
    // hold different files, hence "instead" in one and "through" still in the other.
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(slurp(link), "instead");
    EXPECT_EQ(slurp(target), "through");
    // Links in a circle lead to no file: nothing is written, both links stay.
    fs::create_symlink(file("round-b"), file("round-a"));
    // The first argument is where a link points, so round-a leads to round-b and back. The first
    // link dangled until this line, which a symbolic link may do.
    fs::create_symlink(file("round-a"), file("round-b"));
    EXPECT_FALSE(storage.write(file("round-a"), "x", {Storage::Links::Follow, true}, why));
    // Looks at the link itself without following it, so it gives an answer even inside the circle.
    EXPECT_TRUE(fs::is_symlink(file("round-a")));
    EXPECT_TRUE(fs::is_symlink(file("round-b")));
    // Runs after the successful writes and the failed one, so no temporary file may remain from
    // either. The search covers the whole path, so the test folder's own path must not contain
    // .tmp.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

} // namespace
