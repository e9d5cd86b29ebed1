/*
 * Drives the headless host and checks its dumps, error texts, exit codes and settings files.
 * In-process tests build a HeadlessRunner, move it on with a parsed script or direct calls such as
 * wait and frames, and read the outcome from dump(). They reach the engine through the same
 * instance() singletons the runner works on, so a test builds its runner before touching them.
 * Tests about exit codes or signals start VELMORA_BINARY as a separate process and read back the
 * files its output was sent to.
 */
#include "support/TempFolder.h"
#include "engine/actions/Interval.h"
#include "engine/platform/NativeBridge.h"
#include "engine/audio/Audio.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "host/common/HostActivity.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace host;

namespace {
// Leaves settingsPath unset, so a runner built from these options keeps its settings in a
// temporary folder of its own. A test that seeds or inspects the settings file sets the path
// itself.
RunnerOptions options()
{
    RunnerOptions o;
    o.assetDir = VELMORA_SOURCE_ASSETS;
    o.seed = 1;
    return o;
}
} // namespace

TEST(HeadlessRunner, AScriptThatWaitsTapsWritesASettingAndDumpsShowsEveryField)
{
    const std::string settings = (testsupport::tempFolder() / "runner-settings.json").string();
    // A file left by an earlier run would be loaded at the start, and its values could satisfy the
    // checks below.
    std::remove(settings.c_str());
    RunnerOptions o = options();
    o.settingsPath = settings;
    HeadlessRunner runner(o);
    const auto script = parseScript("seed 5\nwait 0.5\ntap 512 384\nsetting scaleRate float 0.9\n"
                                    "setting viewScale bool true\ndump\n", "t.txt");
    ASSERT_TRUE(script.ok);
    std::ostringstream out, err;
    ASSERT_EQ(runner.run(script.commands, "t.txt", out, err), 0) << err.str();
    const auto dump = nlohmann::json::parse(out.str());
    for (const char* field : {"time", "frame", "scene", "fields", "globals", "settings", "nodes", "sounds",
                              "stopAllEffects", "host", "urls", "log"})
        EXPECT_TRUE(dump.contains(field)) << field;
    // Frames last 1/60 s, so 0.5 s makes 30 of them. The tap and the settings after the wait take
    // no frame, or both numbers would be higher.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.5);
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_EQ(dump["globals"]["level_part"], 2);
    EXPECT_EQ(dump["globals"]["isExitShow"], false);
    EXPECT_EQ(dump["settings"]["viewScale"], true);
    // The tolerance is four units in the last place, so a float 0.9 merely widened to double,
    // 0.899999976, would fail here.
    EXPECT_DOUBLE_EQ(dump["settings"]["scaleRate"].get<double>(), 0.9);
    std::ifstream file(settings);
    EXPECT_TRUE(file.good()) << "the host's writes reach the settings file";
}

TEST(HeadlessRunner, EventsCarryTheirTimeAndOneRunningNumberAcrossLists)
{
    HeadlessRunner runner(options());
    runner.wait(0.25);
    engine::Audio::instance().playEffect("arrow.mp3");
    engine::NativeBridge::instance().callStaticVoidMethod(kActivityClass, "cacheInterstitial", "()V");
    engine::NativeBridge::instance().openURL("Admob_Intertitial");
    // From here the host answers as if it had no such method. The call is still recorded, with
    // found false, and still takes a running number.
    runner.hostLack("showInterstitial");
    engine::NativeBridge::instance().callStaticVoidMethod(kActivityClass, "showInterstitial", "()V");
    engine::Audio::instance().stopAllEffects();
    // Taking a dump empties the event lists, so one result is kept and every check reads from it;
    // a second call here would show no sounds.
    const auto d = runner.dump();
    ASSERT_EQ(d["sounds"].size(), 1u);
    EXPECT_EQ(d["sounds"][0]["file"], "arrow.mp3");
    EXPECT_DOUBLE_EQ(d["sounds"][0]["t"].get<double>(), 0.25);
    ASSERT_EQ(d["host"].size(), 2u);
    EXPECT_EQ(d["host"][0]["found"], true);
    EXPECT_EQ(d["host"][1]["method"], "showInterstitial");
    EXPECT_EQ(d["host"][1]["found"], false);
    EXPECT_EQ(d["urls"][0]["text"], "Admob_Intertitial");
    // The lists are separate, so only seq tells the order between them: sound 1, host call 2, URL
    // 3, host call 4, as they were made above.
    EXPECT_EQ(d["sounds"][0]["seq"], 1);
    EXPECT_EQ(d["host"][0]["seq"], 2);
    EXPECT_EQ(d["urls"][0]["seq"], 3);
    EXPECT_EQ(d["host"][1]["seq"], 4);
    EXPECT_EQ(d["stopAllEffects"], 1);
    EXPECT_TRUE(runner.dump()["sounds"].empty()) << "each dump reports what happened since the previous one";
}

TEST(HeadlessRunner, NodesAreListedInDrawingOrderWithPathsFromTheScreenDown)
{
    // A pack of one small picture.
    const std::string pack = testsupport::tempFolder("runner-pack").string();
    std::filesystem::create_directories(pack);
    engine::Image image;
    image.width = image.height = 4;
    image.pixels.assign(4 * 4 * 4, 255);
    std::string error;
    ASSERT_TRUE(image.savePng(pack + "/probe.png", error)) << error;
    RunnerOptions o = options();
    o.assetDir = pack;
    HeadlessRunner runner(o);
    // A scene of the test's own in place of the loading screen.
    engine::Director::instance().replaceScene(engine::Scene::create());
    // A frame runs so that the new scene is in place before runningScene() is asked for it.
    runner.frames(1);
    engine::Scene* scene = engine::Director::instance().runningScene();
    auto* screen = engine::Layer::create();
    screen->setName("Main_Screen");
    scene->addChild(screen);
    auto* top = engine::Sprite::create("probe.png");
    top->setName("playButton");
    screen->addChild(top, 5);
    screen->addChild(engine::Sprite::create(), -1); // unnamed, drawn below the screen
    auto* dot = engine::Sprite::create();
    dot->setName("dots[1]");
    top->addChild(dot);
    runner.frames(1);
    const auto nodes = runner.dump()["nodes"];
    // The scene itself is not listed: the four are the screen, its two children and the dot. A
    // child with negative z is drawn before its parent and so comes first; the child at z 5
    // follows the parent and brings its own child after it.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]["path"], "Main_Screen/#1");
    EXPECT_EQ(nodes[1]["path"], "Main_Screen");
    EXPECT_EQ(nodes[2]["path"], "Main_Screen/playButton");
    EXPECT_EQ(nodes[3]["path"], "Main_Screen/playButton/dots[1]");
    EXPECT_EQ(nodes[2]["class"], "Sprite");
    EXPECT_EQ(nodes[2]["texture"], "probe.png");
    // The sprite sits at the origin and is anchored at its centre, so a 4 x 4 picture starts at 0
    // - 4 / 2 = -2 on both axes.
    EXPECT_EQ(nodes[2]["box"], nlohmann::json::parse("[-2, -2, 4, 4]"));
    EXPECT_TRUE(nodes[3]["texture"].is_null());
    for (const char* f : {"x", "y", "scaleX", "scaleY", "rotation", "opacity", "visible", "shown", "z", "tag", "box", "actions"})
        EXPECT_TRUE(nodes[2].contains(f)) << f;
}

TEST(HeadlessRunner, AFailingCommandNamesItsLineAndEndsTheRun)
{
    HeadlessRunner runner(options());
    const auto script = parseScript("wait 0.1\nhost lack noSuchMethod\ndump\n", "bad.txt");
    ASSERT_TRUE(script.ok);
    std::ostringstream out, err;
    EXPECT_EQ(runner.run(script.commands, "bad.txt", out, err), 1);
    EXPECT_EQ(err.str(), "bad.txt:2: the host has no method 'noSuchMethod'\n");
    EXPECT_EQ(out.str(), "");
}

TEST(HeadlessRunner, TheExecutableRunsAScriptAndReportsScriptErrors)
{
    const std::string dir = testsupport::tempFolder("exe").string();
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the executable reads it.
    std::ofstream(dir + "/ok.txt") << "wait 0.1\ndump\n";
    std::ofstream(dir + "/bad.txt") << "wait\n";
    const std::string exe = VELMORA_BINARY;
    const std::string settings = " --settings " + dir + "/exe-settings.json";
    EXPECT_EQ(std::system((exe + " --headless --script " + dir + "/ok.txt" + settings + " > " + dir + "/out.json").c_str()), 0);
    std::ifstream in(dir + "/out.json");
    std::string line;
    std::getline(in, line);
    // 0.1 s at 60 frames a second is 6 frames.
    EXPECT_EQ(nlohmann::json::parse(line)["frame"], 6);
    EXPECT_NE(std::system((exe + " --headless --script " + dir + "/bad.txt" + settings + " 2> /dev/null").c_str()), 0);
}

TEST(HeadlessRunner, TimeStandsStillInTheBackgroundAndDragsMoveOneFrameAStep)
{
    HeadlessRunner runner(options());
    engine::Node* probe = engine::Node::create();
    engine::Director::instance().runningScene()->addChild(probe);
    bool fired = false;
    // The wait in the background is four times this delay, so a clock that ran on there would fire
    // the timer. The 0.5 s after coming back must then be enough on their own.
    probe->scheduleOnce([&] { fired = true; }, 0.5f, "t");
    runner.background();
    runner.wait(2);
    EXPECT_FALSE(fired);
    runner.foreground();
    runner.wait(0.5);
    EXPECT_TRUE(fired);
    const auto before = runner.dump()["frame"].get<int>();
    runner.drag({100, 100}, {200, 100}, 4);
    EXPECT_EQ(runner.dump()["frame"].get<int>() - before, 6) << "down, four moves, up: a frame each";
}

TEST(HeadlessRunner, AnHourInTheBackgroundBringsNoBurstOfFramesAndNoTimerFiresTwice)
{
    HeadlessRunner runner(options());
    engine::Node* probe = engine::Node::create();
    engine::Director::instance().runningScene()->addChild(probe);
    std::vector<double> ticks, once;
    // The expected times follow from 0.5 s before the background and 120 frames, or 2 s, after it:
    // 2.5 s in all. That holds ticks at 1.0 and 2.0 and the single shot at 1.5. The move covers
    // 120 points in 2 s, so it stands at 30 after 0.5 s and is finished by the end.
    probe->schedule([&](float) { ticks.push_back(engine::Director::instance().totalTime()); }, 1.0f, "every second");
    probe->scheduleOnce([&] { once.push_back(engine::Director::instance().totalTime()); }, 1.5f, "once");
    probe->runAction(engine::MoveBy::create(2.0f, {120, 0}));
    runner.wait(0.5);
    const auto before = runner.dump();

    runner.background();
    runner.wait(3600);
    runner.foreground();
    const auto after = runner.dump();
    EXPECT_EQ(after["frame"], before["frame"]) << "no frame passed in the background";
    EXPECT_EQ(after["time"], before["time"]);
    EXPECT_TRUE(ticks.empty());
    EXPECT_TRUE(once.empty());
    EXPECT_NEAR(probe->position().x, 30, 1e-3) << "the move stood still";

    // Each frame after coming back is one interval, and the timers go on where they stood.
    engine::Director& director = engine::Director::instance();
    // Checked frame by frame because a catch-up for the hour away would show as one long step or
    // several frames at once, which a total taken at the end could blur.
    for (int frame = 0; frame < 120; ++frame) {
        const double t = director.totalTime();
        const auto n = director.frameCount();
        runner.frames(1);
        ASSERT_NEAR(director.totalTime() - t, 1.0 / 60.0, 1e-9) << "frame " << frame;
        ASSERT_EQ(director.frameCount(), n + 1);
    }
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0], 1.0, 1e-6);
    EXPECT_NEAR(ticks[1], 2.0, 1e-6);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 1.5, 1e-6);
    EXPECT_NEAR(probe->position().x, 120, 1e-3);
}

TEST(HeadlessRunner, DumpsShowTheRunningScreensFieldsAndThoseOfAShownPopupByTheirNames)
{
    HeadlessRunner runner(options());
    auto screen = scenario::openScreen(runner, "navkar_learning");
    ASSERT_NE(screen, nullptr);
    runner.frames(2);
    runner.tap({158, 490});
    runner.key(6);
    const auto dump = runner.dump();
    // The whole object is compared, so an extra field fails the test as much as a missing or wrong
    // one.
    EXPECT_EQ(dump["fields"], (nlohmann::json{{"currentLine", 1}, {"touchLock", true}}));
    // The popup's check sits behind a condition and would be skipped silently if no such node were
    // dumped; this flag makes its absence a failure.
    bool popupSeen = false;
    for (const auto& node : dump["nodes"]) {
        if (node["class"] == "ExitPopoupView") {
            popupSeen = true;
            EXPECT_EQ(node["fields"], (nlohmann::json{{"sx", 1.0}, {"sy", 1.0}}));
        }
        if (node["path"] == "navkar_learning") {
            EXPECT_EQ(node["fields"], dump["fields"]);
        }
        if (node["class"] == "Sprite") {
            EXPECT_FALSE(node.contains("fields")) << "plain nodes have none";
        }
    }
    EXPECT_TRUE(popupSeen);
}

TEST(HeadlessRunner, OpenAndGlobalStartAScriptOnAnyScreenAsTheScreensLeftTheApp)
{
    HeadlessRunner runner(options());
    const auto script = parseScript("global level_count 9\nglobal isExitShow false\nopen Navakar_match\ndump\n", "t.txt");
    ASSERT_TRUE(script.ok) << script.error;
    std::ostringstream out, err;
    ASSERT_EQ(runner.run(script.commands, "t.txt", out, err), 0) << err.str();
    const auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["scene"], "Navakar_match");
    EXPECT_EQ(dump["globals"]["level_count"], 9);

    // All three lines parse and are refused only by run(), which knows the screens and the
    // globals: an unknown screen, a truth value for a number, and an unknown global.
    for (const char* bad : {"open Nowhere\n", "global level_count true\n", "global nothing 1\n"}) {
        SCOPED_TRACE(bad);
        const auto s = parseScript(bad, "t.txt");
        ASSERT_TRUE(s.ok);
        std::ostringstream o, e;
        EXPECT_EQ(runner.run(s.commands, "t.txt", o, e), 1);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and leaves the wording after it free.
        EXPECT_EQ(e.str().rfind("t.txt:1: ", 0), 0u) << e.str();
    }
    // A fraction is turned down earlier, by the parser itself, so no runner is needed to see it
    // fail.
    EXPECT_FALSE(parseScript("global level_count 1.5\n", "t.txt").ok);
}

// After the back key on the title screen the app has ended and no frame runs: 'open' said there was
// no such screen, which sent the reader looking for a typo.
TEST(HeadlessRunner, OpenAfterTheAppHasEndedSaysSo)
{
    HeadlessRunner runner(options());
    const auto script = parseScript("wait 9\nkey back\nframes 1\nopen Color_book\n", "t.txt");
    ASSERT_TRUE(script.ok) << script.error;
    std::ostringstream out, err;
    EXPECT_EQ(runner.run(script.commands, "t.txt", out, err), 1);
    EXPECT_EQ(err.str(), "t.txt:4: the app has ended: no screen opens after it\n");
}

TEST(HeadlessRunner, ASettingKeyThatIsNotUtf8IsRefusedAtItsLineAndLeavesNoTemporaryFile)
{
    // Stored, it would come back from the file as U+FFFD and no longer match the key that was set.
    const std::string dir = testsupport::tempFolder("utf8").string();
    const std::string temp = testsupport::tempFolder("utf8/tmp").string();
    // The bytes ff and fe occur in no UTF-8 text. The second escape ends before 'o', which is not
    // a hex digit; a key going on with a letter from a to f would be read into the escape.
    std::ofstream(dir + "/bytes.txt") << "dump\nsetting \xff\xfeok bool true\ndump\n";
    const std::string exe = VELMORA_BINARY;
    // Without --settings the run makes its temporary folder under TMPDIR, which points at an
    // otherwise empty folder, so anything left there afterwards came from this run.
    const std::string run = "TMPDIR=" + temp + " " + exe + " --headless --script " + dir + "/bytes.txt > " + dir +
                            "/out.json 2> " + dir + "/err.txt";
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(dir + "/err.txt");
    std::string message;
    std::getline(err, message);
    EXPECT_NE(message.find("bytes.txt:2: a setting key is UTF-8 text"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the runner's temporary settings file was left behind";
}

TEST(HeadlessRunner, ASettingThatCannotBeSavedFailsItsLineWithTheReason)
{
    // The folder of the settings turns into a file under the run: no save can succeed.
    const auto dir = testsupport::tempFolder("unsaved");
    // If an earlier run stopped before its last line, "sub" may still be a plain file, and
    // create_directories would fail on it.
    std::filesystem::remove_all(dir / "sub");
    std::filesystem::create_directories(dir / "sub");
    RunnerOptions o = options();
    o.settingsPath = (dir / "sub" / "settings.json").string();
    HeadlessRunner runner(o);
    // The launch's own save runs in the background: the folder goes once it is written.
    engine::Settings::instance().waitForSaves();
    std::filesystem::remove_all(dir / "sub");
    std::ofstream(dir / "sub") << "in the way";
    const auto script = parseScript("wait 0.1\nsetting viewScale bool true\ndump\n", "save.txt");
    ASSERT_TRUE(script.ok);
    std::ostringstream out, err;
    EXPECT_EQ(runner.run(script.commands, "save.txt", out, err), 1);
    EXPECT_TRUE(err.str().starts_with("save.txt:2: cannot save \"" + o.settingsPath + "\"")) << err.str();
    EXPECT_EQ(out.str(), "") << "the run ends at the line that failed";
    std::filesystem::remove(dir / "sub");
}

TEST(HeadlessRunner, TheExecutableRefusesNumbersOutOfRangeNamingTheLine)
{
    const std::string dir = testsupport::tempFolder("range").string();
    const std::string exe = VELMORA_BINARY;
    // 3000000000 is beyond a 32-bit int, which ends at 2147483647; 1e20 is beyond 2^64, about
    // 1.8e19; 1e19 fits below that but is beyond 2^63, about 9.2e18. 1e300 is a valid double, but
    // no usable length of time.
    for (const char* command : {"frames 3000000000", "key 3000000000", "drag 0 0 1 1 3000000000", "wait 1e300",
                                "seed 1e20", "frames 1e19"}) {
        std::ofstream(dir + "/s.txt") << "wait 0.1\n" << command << "\ndump\n";
        const std::string run = exe + " --headless --script " + dir + "/s.txt > " + dir + "/out.txt 2> " + dir + "/err.txt";
        const int status = std::system(run.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
        std::ifstream err(dir + "/err.txt");
        std::string message;
        std::getline(err, message);
        EXPECT_EQ(message.rfind(dir + "/s.txt:2: ", 0), 0u) << command << ": " << message;
    }
}


// A run without --settings kept /tmp/velmora-run-PID-1.json: a killed or signalled run left it
// (and its lock) behind, and a later run with the same PID read its values. Each run now has a
// folder of its own, made exclusively, and removes it at the end and on SIGTERM or SIGINT. Like
// the settings kill test this one waits in real time, for a real process to be signalled.
TEST(HeadlessRunner, ARunsOwnSettingsAreItsAloneAndGoneAfterItEvenWhenSignalled)
{
    {
        const std::string temp = testsupport::tempFolder("own-settings/in-process").string();
        std::filesystem::remove_all(temp);
        std::filesystem::create_directories(temp);
        const char* oldTmp = std::getenv("TMPDIR");
        // The text is copied because setenv may invalidate what getenv returned. Afterwards oldTmp
        // is only tested for null, to tell an unset variable from an empty one.
        const std::string kept = oldTmp ? oldTmp : "";
        setenv("TMPDIR", temp.c_str(), 1);
        std::string first, second;
        {
            // Both runners live at once in one process, so a folder named after the process ID
            // alone would be shared by the two.
            HeadlessRunner a(options());
            HeadlessRunner b(options());
            first = a.settingsPath();
            second = b.settingsPath();
            EXPECT_NE(first, second);
            const auto folder = std::filesystem::path(first).parent_path();
            EXPECT_EQ(folder.parent_path(), std::filesystem::path(temp));
            EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
                << "no other user's file can stand in for it";
        }
        if (oldTmp)
            setenv("TMPDIR", kept.c_str(), 1);
        else
            unsetenv("TMPDIR");
        // Both runners ended with the inner block, and each must have taken its folder with it.
        EXPECT_TRUE(std::filesystem::is_empty(temp));
    }

    const std::string dir = testsupport::tempFolder("own-settings").string();
    // 100000 s are 6,000,000 frames, which keeps the run busy until the signal arrives.
    std::ofstream(dir + "/long.txt") << "setting a bool true\nwait 100000\n";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string temp = dir + "/tmp" + std::to_string(signal);
        std::filesystem::remove_all(temp);
        std::filesystem::create_directories(temp);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("TMPDIR", temp.c_str(), 1);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl(VELMORA_BINARY, VELMORA_BINARY, "--headless", "--script", (dir + "/long.txt").c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and stream buffers copied
            // from the parent, so the child cannot go on as a second test program.
            _exit(127);
        }
        // Until the run has saved its setting (or ten seconds have gone).
        bool saved = false;
        for (int i = 0; i < 1000 && !saved; ++i) {
            std::error_code ec;
            // With an error code the iterator comes back empty instead of throwing when the folder
            // cannot be read, and the loop simply tries again 10 ms later.
            for (const auto& entry : std::filesystem::directory_iterator(temp, ec))
                saved = saved || std::filesystem::exists(entry.path() / "settings.json");
            if (!saved)
                usleep(10000);
        }
        EXPECT_TRUE(saved);
        kill(pid, signal);
        int status = 0;
        bool ended = false;
        for (int i = 0; i < 1000 && !ended; ++i) {
            // With WNOHANG waitpid returns 0 while the child still runs and its pid once it has
            // ended, so the wait is bounded at about 1000 x 10 ms.
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                usleep(10000);
        }
        if (!ended) {
            // SIGKILL cannot be caught, so the blocking wait after it returns and no process
            // outlives a failed test.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        EXPECT_TRUE(ended) << "the run went on after the signal";
        // The process must die of the signal itself: cleaning up and then calling exit would make
        // WIFSIGNALED false, and a parent shell could not tell that the run was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << "the run left its settings behind";
    }
}

// The dump's settings are appended in the store's order (its time grew with the square of their
// number before: 100,000 keys took 10 s); each key once, sorted, with its value. The time is
// measured by BM_DumpSettings.
TEST(HeadlessRunner, ADumpListsEverySettingOnceInKeyOrder)
{
    const std::string settings = (testsupport::tempFolder() / "many-settings.json").string();
    nlohmann::json many = nlohmann::json::object();
    // Even numbers give truth values (k0 true, k2 false, k4 true), odd ones halves (k1 0.5, k3
    // 1.5). Halves of this size are exact in float and double, so the comparison at the end needs
    // no tolerance.
    for (int i = 0; i < 2000; ++i)
        many["k" + std::to_string(i)] = i % 2 == 0 ? nlohmann::json(i % 4 == 0) : nlohmann::json(i * 0.5);
    std::ofstream(settings) << many.dump();
    RunnerOptions o = options();
    o.settingsPath = settings;
    HeadlessRunner runner(o);
    const auto dumped = nlohmann::json::parse(dumpText(runner.dump()))["settings"];
    std::vector<std::string> keys;
    // A plain json object sorts its keys while parsing and would hide a wrong order; ordered_json
    // keeps them as they stand in the text. The order is that of strings, so "k10" comes before
    // "k2".
    const auto state = nlohmann::ordered_json::parse(dumpText(runner.dump()));
    for (const auto& [key, value] : state["settings"].items())
        keys.push_back(key);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    for (const auto& [key, value] : many.items())
        EXPECT_EQ(dumped[key], value) << key;
}

TEST(HeadlessRunner, AtAnOutputSizeScreenshotsHaveItsPixelsAndDumpsStayInDesignPoints)
{
    // The same walk at the design size and at twice it: the same dumps, pictures of each size.
    const auto script = parseScript("seed 3\nwait 6.5\ntap 512 300\nwait 1\ndump\n", "t.txt");
    ASSERT_TRUE(script.ok);
    std::string dumps[2];
    // A size of 0 x 0 leaves the design size, 1024 x 768. The other is exactly twice that on both
    // axes, so the same tap in design points must hit the same thing.
    const engine::Size sizes[2] = {{0, 0}, {2048, 1536}};
    for (int i = 0; i < 2; ++i) {
        RunnerOptions o = options();
        o.outputSize = sizes[i];
        HeadlessRunner runner(o);
        std::ostringstream out, err;
        ASSERT_EQ(runner.run(script.commands, "t.txt", out, err), 0) << err.str();
        dumps[i] = out.str();
        const std::string shot = (testsupport::tempFolder() / "output-size.png").string();
        std::string error;
        ASSERT_TRUE(runner.screenshot(shot, error)) << error;
        engine::Image picture;
        ASSERT_TRUE(engine::Image::loadPng(shot, picture, error)) << error;
        EXPECT_EQ(picture.width, i == 0 ? 1024 : 2048);
        EXPECT_EQ(picture.height, i == 0 ? 768 : 1536);
    }
    // The texts are compared whole, so one position or box given in output pixels would show up
    // here.
    EXPECT_EQ(dumps[0], dumps[1]);
}
