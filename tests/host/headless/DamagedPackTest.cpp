// A pack an artist's tool or a half-written disk has damaged: pictures removed, truncated or swapped
// for the wrong size, property lists cut short. The checker names each fault; the tour and the
// monkey still run to the end, with one log line per file that cannot be used, and every screen
// still takes the back key.
#include "support/AppRunner.h"
#include "support/TempFolder.h"

#include "host/headless/AssetChecker.h"
#include "app/Globals.h"
#include "app/Navigation.h"
#include "host/headless/Monkey.h"
#include "host/headless/Tour.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Names are compared whole with those in the source folder, so a misspelt entry here or in the
// lists below damages nothing and the real file is linked instead.
const std::vector<std::string> kRemoved = {"next.png", "Sub_boy_2.png", "lern_God_5.png", "balloon2_3.png",
                                           "fruit.plist", "tirth_murti_4.png"};
const std::vector<std::string> kTruncated = {"prev.png", "Navkar_bg_ipad.png", "Lanchhan_god_7.png", "Kesar_dot.png"};
const std::vector<std::string> kWrongSize = {"Main_level_bg_ipad.png", "loading_LandScape_background.png"};
const std::vector<std::string> kCutPlists = {"GetData.plist", "correct_shape4.plist"};

// Reads in binary so that the later cuts fall on true byte counts. A file that cannot be opened
// gives an empty string, not an error.
std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The real pack, linked file by file, with the damaged files written anew.
std::string damagedPack()
{
    // The pack is built once, on the first call, and every test in the process shares it. Tests
    // must only read from it: most entries are links, and writing through one would change the
    // real asset.
    static const std::string dir = [] {
        const fs::path d = testsupport::tempFolder("damaged-pack");
        const fs::path source = VELMORA_SOURCE_ASSETS;
        auto damaged = [](const std::string& name, const std::vector<std::string>& list) {
            return std::find(list.begin(), list.end(), name) != list.end();
        };
        // Only regular files at the top level are taken over; subfolders are left out. copy_file
        // and create_symlink throw if the target exists, so the folder must not hold these names
        // yet.
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || damaged(name, kRemoved))
                continue;
            const fs::path target = d / name;
            if (damaged(name, kTruncated)) {
                const std::string bytes = readAll(entry.path());
                // The division rounds down, so 1000 bytes become 333. A PNG's signature and header
                // chunk fill its first 33 bytes, so a picture of 99 bytes or more still begins as
                // a proper PNG and breaks off later.
                std::ofstream(target, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
            } else if (damaged(name, kWrongSize)) {
                // The copied picture is whole, so only its size can give the fault away.
                fs::copy_file(source / "Sound_btn.png", target); // a button where a full screen belongs
            } else if (damaged(name, kCutPlists)) {
                const std::string bytes = readAll(entry.path());
                std::ofstream(target, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
            } else {
                // A relative link target is resolved from the folder that holds the link, so
                // VELMORA_SOURCE_ASSETS has to be an absolute path.
                fs::create_symlink(entry.path(), target);
            }
        }
        return d.string();
    }();
    return dir;
}

host::RunnerOptions damagedOptions()
{
    host::RunnerOptions o = testsupport::appOptions(4);
    o.assetDir = damagedPack();
    return o;
}

} // namespace

TEST(DamagedPack, TheCheckerNamesEveryDamagedFile)
{
    const asset::AssetReport report = asset::checkAssetPack(damagedPack());
    EXPECT_FALSE(report.ok());
    std::vector<std::string> all;
    for (const auto* list : {&kRemoved, &kTruncated, &kWrongSize, &kCutPlists})
        all.insert(all.end(), list->begin(), list->end());
    for (const std::string& name : all) {
        bool named = false;
        // One fault with the exact file name is enough, whatever its kind, and faults on other
        // files do not fail the test.
        for (const asset::AssetFault& f : report.faults)
            named = named || f.file == name;
        EXPECT_TRUE(named) << name << " is not named in:\n" << asset::formatReport(report);
    }
}

TEST(DamagedPack, TheTourRunsToItsEnd)
{
    const std::string shots = (testsupport::tempFolder("damaged-tour") / "shots").string();
    std::ostringstream out, err;
    // Stops may show another screen where a missing picture swallows a tap: that is reported, not a crash.
    const int status = host::runTour(shots, damagedOptions(), out, err);
    // Status 0 and 1 both pass; anything higher fails.
    EXPECT_LE(status, 1);
    const std::string written = out.str();
    // The tour's output is held to one line per stop, so a stop skipped or reported twice changes
    // the newline count.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), static_cast<long>(host::tourStops().size()))
        << "a screenshot at every stop";
}

TEST(DamagedPack, EveryScreenStillTakesTheBackKeyAndEachUnusableFileIsLoggedOnce)
{
    // One runner serves all the visits, so the counts in mentions span the whole run.
    host::HeadlessRunner runner(damagedOptions());
    std::map<std::string, int> mentions;
    // The quotes around the name keep it from matching the tail of a longer file name. The
    // counting relies on dump() handing over each log line once; a line handed over twice would
    // count as logged twice.
    auto countLog = [&](const nlohmann::ordered_json& state) {
        for (const auto& line : state["log"]) {
            const std::string text = line.get<std::string>();
            for (const auto* list : {&kRemoved, &kTruncated, &kWrongSize, &kCutPlists})
                for (const std::string& name : *list)
                    if (text.find("\"" + name + "\"") != std::string::npos)
                        ++mentions[name];
        }
    };
    for (const auto& entry : app::nav::screens()) {
        const std::string name(entry.name);
        if (name == "StartScreen" || name == "Main_Screen")
            continue; // the loading screen ignores the back key; the title's ends the app
        SCOPED_TRACE(name);
        // The second visit asks for the same files again, so a file logged at every load would
        // reach a count of 2.
        for (int visit = 0; visit < 2; ++visit) {
            ASSERT_NE(host::scenario::openScreen(runner, name), nullptr);
            runner.wait(2.5);
            runner.key(engine::keycode::Back);
            runner.wait(1.0);
            const engine::Node* live = host::scenario::liveScreen();
            ASSERT_NE(live, nullptr);
            // These three screens leave on the back key, so another class must be live; the rest
            // stay and raise the exit popup flag.
            if (name == "Main_Level_Screen" || name == "Sub_level_Screen" || name == "Grownups_Corner")
                EXPECT_STRNE(live->className(), name.c_str()) << "the back key leads on";
            else
                EXPECT_TRUE(isExitShow) << "the back key shows the exit popup";
            // The flag is a global. Left true, it could satisfy the check on the next visit even
            // if the back key did nothing there.
            isExitShow = false;
            countLog(runner.dump());
        }
    }
    // The map holds only names seen at least once, so its size is the number of different files
    // logged. Not all 14 damaged files have to turn up.
    EXPECT_GE(mentions.size(), 4u) << "the damaged pictures the screens ask for are said";
    for (const auto& [file, n] : mentions)
        EXPECT_EQ(n, 1) << file << " is logged " << n << " times";
}

TEST(DamagedPack, TheMonkeyFindsNoFault)
{
    host::MonkeyOptions o;
    o.events = 2000;
    o.seed = 8;
    o.runner = damagedOptions();
    o.probeEvery = 3;
    std::ostringstream out, err;
    host::MonkeyReport report;
    host::runMonkey(o, out, err, &report);
    // rfind with position 0 matches only at the very start, so a fault that merely contains this
    // phrase further on still fails.
    EXPECT_TRUE(report.fault.empty() || report.fault.rfind("the run never reached", 0) == 0) << err.str();
    // All 2000 events must have been played, which shows the run did not stop early.
    EXPECT_EQ(report.events, 2000);
}
