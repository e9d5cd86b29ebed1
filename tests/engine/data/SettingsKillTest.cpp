// Real processes write one settings file in a loop and are killed at random moments; after every
// kill the file must hold one whole state. Unlike every other test this one uses real time (a few
// microseconds between fork and kill), because what it tests is real processes dying mid-write.
#include "support/TempFolder.h"
#include "engine/data/Settings.h"
#include "engine/render/Image.h"
#include "engine/render/PictureBlobs.h"

#include "engine/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Enough keys that a write takes a while and a torn one cannot pass for whole.
constexpr int kPayloadKeys = 48;
constexpr int kFlushFailed = 3;
constexpr int kRanOut = 4;

std::string payloadKey(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "p%03d", i);
    return name;
}

/// Every payload value follows from the writer and the counter, so a mix of two states shows.
/// Whole numbers below 2^24 survive the trip through a float exactly.
float payloadValue(int writer, int counter, int i)
{
    return static_cast<float>((counter * 131 + i * 7919 + writer * 104729) % 1000003);
}

void putState(engine::Settings& s, int writer, int counter)
{
    s.setFloat("writer", static_cast<float>(writer));
    s.setFloat("counter", static_cast<float>(counter));
    for (int i = 0; i < kPayloadKeys; ++i)
        s.setFloat(payloadKey(i), payloadValue(writer, counter, i));
}

struct State {
    int writer = 0;
    int counter = 0;
};

/// The whole state the file holds, or nothing with the reason in `why`.
std::optional<State> readState(const std::string& path, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "the file is missing";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (text.empty()) {
        why = "the file is empty";
        return std::nullopt;
    }
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "torn: not a JSON object: " + text.substr(0, 80);
        return std::nullopt;
    }
    if (doc.size() != kPayloadKeys + 2 || !doc.contains("writer") || !doc.contains("counter")) {
        why = "torn: " + std::to_string(doc.size()) + " keys";
        return std::nullopt;
    }
    State s{doc["writer"].get<int>(), doc["counter"].get<int>()};
    if (s.writer < 0 || s.writer > 2) {
        why = "torn: no such writer " + std::to_string(s.writer);
        return std::nullopt;
    }
    for (int i = 0; i < kPayloadKeys; ++i) {
        const auto& v = doc[payloadKey(i)];
        if (!v.is_number() || v.get<double>() != payloadValue(s.writer, s.counter, i)) {
            why = "torn: " + payloadKey(i) + " does not belong to writer " + std::to_string(s.writer) + " at " +
                  std::to_string(s.counter);
            return std::nullopt;
        }
    }
    return s;
}

/// How a writer saves: at once (flush), or in the background as a frame does, so that the kill
/// may land while the save worker is writing.
enum class Saves { AtOnce, InBackground };

/// Runs in the child: go on from the counter in the file, flushing one whole state after another,
/// and say so on `progress` after each one.
[[noreturn]] void writeForever(const std::string& path, int writer, int progress, Saves saves = Saves::AtOnce)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        _exit(kRanOut);
    // Cleaning up after the previous kill is logged; only a failure is worth telling.
    static std::string lastLine;
    engine::setLogSink([](std::string_view line) { lastLine = line; });
    engine::Settings s;
    s.open(path);
    int counter = static_cast<int>(s.getFloat("counter"));
    // A bound in case the kill never comes; the parent reports a writer that ends by itself.
    for (int n = 0; n < 10000; ++n) {
        putState(s, writer, ++counter);
        if (saves == Saves::InBackground) {
            // Written by the worker while this thread waits, as a frame would go on.
            s.flushInBackground();
            if (!s.waitForSaves()) {
                std::fprintf(stderr, "writer %d: %s\n", writer, lastLine.c_str());
                _exit(kFlushFailed);
            }
            if (::write(progress, "+", 1) != 1)
                _exit(kRanOut);
            continue;
        }
        if (!s.flush()) {
            std::fprintf(stderr, "writer %d: %s\n", writer, lastLine.c_str());
            _exit(kFlushFailed);
        }
        if (::write(progress, "+", 1) != 1)
            _exit(kRanOut);
    }
    _exit(kRanOut);
}

/// Writers on one file, each reporting its flushes on one pipe.
class Writers {
public:
    Writers()
    {
        if (pipe(m_pipe) != 0)
            m_pipe[0] = m_pipe[1] = -1;
    }
    ~Writers()
    {
        for (int fd : m_pipe)
            if (fd >= 0)
                close(fd);
    }
    Writers(const Writers&) = delete;
    Writers& operator=(const Writers&) = delete;

    pid_t start(const std::string& path, int writer, Saves saves = Saves::AtOnce)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            close(m_pipe[0]);
            writeForever(path, writer, m_pipe[1], saves);
        }
        return pid;
    }
    /// After the last start: only the writers hold the pipe's writing end.
    void started()
    {
        close(m_pipe[1]);
        m_pipe[1] = -1;
    }
    /// Waits until the writers together have flushed `count` times (or all have ended).
    void awaitFlushes(int count)
    {
        char buf[16];
        while (count > 0) {
            const ssize_t n = read(m_pipe[0], buf, std::min<std::size_t>(sizeof buf, static_cast<std::size_t>(count)));
            if (n == 0 || (n < 0 && errno != EINTR))
                return;
            count -= n > 0 ? static_cast<int>(n) : 0;
        }
    }

private:
    int m_pipe[2] = {-1, -1};
};

/// Kills the writer; "" when it was still writing (as it should be), else what became of it.
std::string killWriter(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return "";
    if (WIFEXITED(status) && WEXITSTATUS(status) == kFlushFailed)
        return "a flush failed";
    return "the writer ended by itself (status " + std::to_string(status) + ")";
}

int leftoverTemporaries(const fs::path& dir)
{
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        n += entry.path().filename().string().starts_with("settings.json.tmp") ? 1 : 0;
    return n;
}

void pause(int microseconds) { std::this_thread::sleep_for(std::chrono::microseconds(microseconds)); }

struct Tally {
    int kills = 0;
    int unchanged = 0;        ///< rounds killed before any flush completed
    int withTemporary = 0;    ///< rounds that left a half-written temporary file: killed mid-write
    std::set<std::pair<int, int>> statesSeen;
    std::array<int, 3> lastWriter{};
};

class SettingsKillTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = testsupport::tempFolder("settings-kill") / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "settings.json").string();
        engine::Settings initial;
        initial.open(m_path);
        putState(initial, 0, 0);
        ASSERT_TRUE(initial.flush());
    }

    /// Checks the file after a kill: a whole state, never older than the one before.
    void expectWholeState(int round, Tally& tally)
    {
        std::string why;
        const auto state = readState(m_path, why);
        ASSERT_TRUE(state) << "round " << round << ": " << why;
        EXPECT_GE(state->counter, m_lastCounter) << "round " << round << ": the file went back to an older state";
        if (state->counter == m_lastCounter)
            ++tally.unchanged;
        m_lastCounter = state->counter;
        tally.statesSeen.insert({state->writer, state->counter});
        ++tally.lastWriter[static_cast<std::size_t>(state->writer)];
    }

    /// A random moment to kill at: after a few whole flushes (none at times), then a random pause
    /// of real time, about a slow flush long, that lands anywhere within or between writes.
    void awaitRandomMoment(Writers& writers)
    {
        writers.awaitFlushes(std::uniform_int_distribution<int>(-2, 3)(m_random));
        pause(randomPause());
    }
    int randomPause() { return std::uniform_int_distribution<int>(0, 1000)(m_random); }

    fs::path m_dir;
    std::string m_path;
    int m_lastCounter = 0;
    std::mt19937_64 m_random{20240615};
};

TEST_F(SettingsKillTest, AWriterKilledAtRandomAlwaysLeavesAWholeState)
{
    Tally tally;
    for (int round = 0; round < 500 && !HasFatalFailure(); ++round) {
        Writers writers;
        const pid_t writer = writers.start(m_path, 1);
        ASSERT_GT(writer, 0);
        writers.started();
        awaitRandomMoment(writers);
        ASSERT_EQ(killWriter(writer), "") << "round " << round;
        ++tally.kills;
        const int left = leftoverTemporaries(m_dir);
        EXPECT_LE(left, 1) << "round " << round << ": what earlier kills left is cleared at the next open";
        tally.withTemporary += left > 0 ? 1 : 0;
        expectWholeState(round, tally);
    }
    // Kills landed before the first flush, mid-write and between writes.
    EXPECT_GT(tally.statesSeen.size(), 200u);
    EXPECT_GT(tally.withTemporary, 0);
    LogCapture log;
    engine::Settings reopened;
    reopened.open(m_path);
    EXPECT_EQ(leftoverTemporaries(m_dir), 0) << "opening clears what killed writers left";
    std::printf("alone: %d kills, %zu states seen, %d unchanged, %d left a temporary\n", tally.kills,
                tally.statesSeen.size(), tally.unchanged, tally.withTemporary);
}

TEST_F(SettingsKillTest, AWriterKilledWithASaveInFlightAlwaysLeavesAWholeState)
{
    // The save runs on the worker thread while the main thread goes on: the process dies with the
    // worker mid-write, or with a save queued and not yet begun.
    Tally tally;
    for (int round = 0; round < 500 && !HasFatalFailure(); ++round) {
        Writers writers;
        const pid_t writer = writers.start(m_path, 1, Saves::InBackground);
        ASSERT_GT(writer, 0);
        writers.started();
        awaitRandomMoment(writers);
        ASSERT_EQ(killWriter(writer), "") << "round " << round;
        ++tally.kills;
        const int left = leftoverTemporaries(m_dir);
        EXPECT_LE(left, 1) << "round " << round << ": what earlier kills left is cleared at the next open";
        tally.withTemporary += left > 0 ? 1 : 0;
        expectWholeState(round, tally);
    }
    EXPECT_GT(tally.statesSeen.size(), 200u);
    EXPECT_GT(tally.withTemporary, 0) << "some kills landed while the worker was writing";
    LogCapture log;
    engine::Settings reopened;
    reopened.open(m_path);
    EXPECT_EQ(leftoverTemporaries(m_dir), 0) << "opening clears what killed writers left";
    std::printf("in flight: %d kills, %zu states seen, %d unchanged, %d left a temporary\n", tally.kills,
                tally.statesSeen.size(), tally.unchanged, tally.withTemporary);
}

TEST_F(SettingsKillTest, TwoWritersOnOneFileKilledAtRandomAlwaysLeaveAWholeState)
{
    Tally tally;
    int mostLeft = 0;
    for (int round = 0; round < 500 && !HasFatalFailure(); ++round) {
        Writers writers;
        const pid_t first = writers.start(m_path, 1);
        const pid_t second = writers.start(m_path, 2);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        writers.started();
        awaitRandomMoment(writers);
        const pid_t firstKilled = round % 2 ? first : second;
        const pid_t survivor = round % 2 ? second : first;
        ASSERT_EQ(killWriter(firstKilled), "") << "round " << round;
        // A reader while the other one still writes sees a whole state too.
        std::string why;
        EXPECT_TRUE(readState(m_path, why)) << "round " << round << ", read during a write: " << why;
        pause(randomPause());
        ASSERT_EQ(killWriter(survivor), "") << "round " << round;
        tally.kills += 2;
        // Each writer killed mid-write leaves one. An open that finds the other writer holding the
        // lock leaves the cleaning to a later open, so a few may stay a while; they never pile up.
        const int left = leftoverTemporaries(m_dir);
        mostLeft = std::max(mostLeft, left);
        tally.withTemporary += left > 0 ? 1 : 0;
        expectWholeState(round, tally);
    }
    EXPECT_GT(tally.statesSeen.size(), 200u);
    EXPECT_LE(mostLeft, 6) << "what earlier kills left is cleared at a later open";
    EXPECT_GT(tally.lastWriter[1], 0);
    EXPECT_GT(tally.lastWriter[2], 0);
    LogCapture log;
    engine::Settings reopened;
    reopened.open(m_path);
    EXPECT_EQ(leftoverTemporaries(m_dir), 0) << "opening clears what killed writers left";
    std::printf("paired: %d kills in %d rounds, %zu states seen (last by 1: %d, by 2: %d), %d unchanged, "
                "%d left a temporary (%d at most)\n",
                tally.kills, 500, tally.statesSeen.size(), tally.lastWriter[1], tally.lastWriter[2], tally.unchanged,
                tally.withTemporary, mostLeft);
}

} // namespace

// --- a picture beside the settings ---------------------------------------------------------------------

namespace {

constexpr int kPictureSide = 256;

/// A picture whose every pixel follows from the counter, so a mix of two saves shows.
std::shared_ptr<const engine::Image> counterPicture(int counter)
{
    auto img = std::make_shared<engine::Image>();
    img->width = img->height = kPictureSide;
    img->pixels.resize(static_cast<std::size_t>(kPictureSide * kPictureSide) * 4);
    for (std::size_t i = 0; i < img->pixels.size(); i += 4) {
        img->pixels[i] = static_cast<std::uint8_t>(counter);
        img->pixels[i + 1] = static_cast<std::uint8_t>(counter >> 8);
        img->pixels[i + 2] = static_cast<std::uint8_t>((i / 4 * 7 + static_cast<std::size_t>(counter) * 13) % 251);
        img->pixels[i + 3] = 255;
    }
    return img;
}

/// The counter of the whole picture in the file, or nothing with the reason.
std::optional<int> readPicture(const std::string& path, std::string& why)
{
    engine::Image img;
    if (!engine::Image::loadPng(path, img, why))
        return std::nullopt;
    if (img.width != kPictureSide || img.height != kPictureSide) {
        why = "torn: " + std::to_string(img.width) + " x " + std::to_string(img.height);
        return std::nullopt;
    }
    const int counter = img.pixels[0] | (img.pixels[1] << 8);
    if (img.pixels != counterPicture(counter)->pixels) {
        why = "torn: pixels of more than one save (the first says " + std::to_string(counter) + ")";
        return std::nullopt;
    }
    return counter;
}

[[noreturn]] void paintForever(const std::string& path, int progress)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        _exit(kRanOut);
    engine::setLogSink([](std::string_view) {});
    engine::Settings s;
    s.open(path);
    engine::PictureBlobs pictures(s);
    engine::Image was;
    std::string why;
    int counter = pictures.load("page.png", was, why) == engine::PictureBlobs::Load::Loaded ? was.pixels[0] | (was.pixels[1] << 8) : 0;
    for (int n = 0; n < 10000; ++n) {
        pictures.save("page.png", counterPicture(++counter % 65536));
        pictures.wait();
        if (::write(progress, "+", 1) != 1)
            _exit(kRanOut);
    }
    _exit(kRanOut);
}

} // namespace

// A painting saved beside the settings while its process is killed: the picture in the file is
// always one whole save, the old one or a newer one.
TEST_F(SettingsKillTest, APictureSavedWhileItsWriterIsKilledIsAlwaysOneWholeSave)
{
    engine::Settings settings;
    settings.open(m_path);
    const std::string picture = settings.blobPath("page.png");
    {
        engine::PictureBlobs first(settings);
        ASSERT_TRUE(first.save("page.png", counterPicture(0)));
    }
    int last = 0, changed = 0;
    std::set<int> seen;
    for (int round = 0; round < 300 && !HasFatalFailure(); ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            paintForever(m_path, fds[1]);
        }
        ASSERT_GT(pid, 0);
        close(fds[1]);
        char buf[4];
        for (int want = std::uniform_int_distribution<int>(0, 2)(m_random); want > 0; --want)
            if (read(fds[0], buf, 1) != 1)
                break;
        pause(std::uniform_int_distribution<int>(0, 3000)(m_random));
        ASSERT_EQ(killWriter(pid), "") << "round " << round;
        close(fds[0]);
        std::string why;
        const auto counter = readPicture(picture, why);
        ASSERT_TRUE(counter) << "round " << round << ": " << why;
        EXPECT_GE(*counter, last) << "round " << round << ": an older picture came back";
        changed += *counter != last ? 1 : 0;
        last = *counter;
        seen.insert(*counter);
    }
    EXPECT_GT(changed, 100) << "kills landed after saves, not only before the first";
    std::printf("picture: 300 kills, %zu pictures seen\n", seen.size());
}
