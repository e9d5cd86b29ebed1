// The grown-ups' corner as a family meets it: the title screen's gear asks the gate; only a passed
// gate opens the corner; its choices are kept across a restart; starting again clears the colouring
// and the levels reached and nothing else.
#include "support/AppRunner.h"
#include "support/TempFolder.h"
#include "menus/Grownups_Corner.h"
#include "menus/Main_Screen.h"

#include "app/Globals.h"
#include "app/GrownUps.h"
#include "app/Language.h"
#include "app/PaintedPages.h"
#include "engine/data/Settings.h"
#include "engine/platform/FileUtils.h"
#include "host/common/GateView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace testsupport;
using app::Grownups_Corner;
using app::Main_Screen;
using host::GateKey;

namespace {

std::string freshSettings(const char* name)
{
    const std::filesystem::path dir = tempFolder(name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "settings.json").string();
}

host::RunnerOptions optionsWith(const std::string& settings)
{
    host::RunnerOptions o = appOptions();
    o.settingsPath = settings;
    return o;
}

/// From wherever the app starts: the title screen at rest, then the gear pressed; the gate asks.
void askCorner(host::HeadlessRunner& runner)
{
    host::scenario::untilScreen(runner, "Main_Screen");
    host::scenario::toTitle(runner);
    runner.tap(Main_Screen::kCornerButtonAt);
    ASSERT_EQ(runner.dump()["gate"]["state"], "asking");
}

Grownups_Corner* openCorner(host::HeadlessRunner& runner)
{
    askCorner(runner);
    EXPECT_TRUE(runner.answerGate(true));
    EXPECT_TRUE(host::scenario::untilScreen(runner, "Grownups_Corner"));
    runner.wait(0.7); // past the press's touch lock
    return liveScreen<Grownups_Corner>();
}

void press(host::HeadlessRunner& runner, engine::Vec2 at)
{
    runner.tap(at);
    runner.wait(0.7);
}

} // namespace

// A wrong answer, Cancel or the back key leave the title screen where it was and store nothing; the
// gate says what its answer would open.
TEST(GrownupsCorner, AGateNotPassedOpensNothingAndChangesNothing)
{
    struct Case {
        const char* name;
        void (*refuse)(host::HeadlessRunner&);
    };
    const Case cases[] = {
        {"cancel", [](host::HeadlessRunner& r) { EXPECT_TRUE(r.answerGate(false)); }},
        {"back key", [](host::HeadlessRunner& r) { r.key(engine::keycode::Back); }},
        {"wrong answer", [](host::HeadlessRunner& r) {
             const int answer = r.dump()["gate"]["answer"].get<int>();
             for (const char c : std::to_string(answer == 99 ? 98 : answer + 1) + "\r")
                 r.tap(host::GateView::keyCentre(*host::gateKeyForChar(c)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::HeadlessRunner runner(appOptions());
        askCorner(runner);
        const auto before = runner.dump();
        EXPECT_EQ(before["gate"]["link"], "the grown-ups' corner");
        c.refuse(runner);
        runner.wait(1.5);
        const auto after = runner.dump();
        EXPECT_EQ(after["scene"], "Main_Screen");
        EXPECT_EQ(after["settings"], before["settings"]);
        EXPECT_EQ(after["language"], "en");
    }
}

TEST(GrownupsCorner, APassedGateOpensTheCornerWithTheChoicesInUseMarked)
{
    host::HeadlessRunner runner(appOptions());
    Grownups_Corner* corner = openCorner(runner);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->languageMark->position(), Grownups_Corner::kLanguageAt[0]);
    EXPECT_EQ(corner->soundMark->position(), Grownups_Corner::kSoundAt[0]);
    EXPECT_FALSE(corner->questionPanel->isVisible());
    // The host's own mute (the desktop's M key) moves the mark while the corner is shown.
    app::grownups::mutedChanged(true);
    EXPECT_EQ(corner->soundMark->position(), Grownups_Corner::kSoundAt[1]);
    // Its back button leads to the title screen.
    press(runner, Grownups_Corner::kBackAt);
    EXPECT_TRUE(host::scenario::untilScreen(runner, "Main_Screen"));
}

// The language and the sound chosen in the corner hold at once and after the app is started again
// with the same settings; the mute is the host's own (the desktop's key, its muted sign).
TEST(GrownupsCorner, EachChoiceIsKeptAcrossARestart)
{
    const std::string settings = freshSettings("corner-restart");
    struct Step {
        int language;  // index in kLanguages
        bool muted;
        const char* code;
    };
    for (const Step step : {Step{2, true, "gu"}, Step{1, false, "hi"}, Step{0, true, "en"}}) {
        SCOPED_TRACE(step.code);
        {
            host::HeadlessRunner runner(optionsWith(settings));
            ASSERT_NE(openCorner(runner), nullptr);
            press(runner, Grownups_Corner::kLanguageAt[step.language]);
            press(runner, Grownups_Corner::kSoundAt[step.muted ? 1 : 0]);
            const auto state = runner.dump();
            EXPECT_EQ(state["language"], step.code) << "at once";
            EXPECT_EQ(state["settings"]["desktop.muted"], step.muted);
            runner.wait(1.0);
        }
        host::HeadlessRunner again(optionsWith(settings));
        Grownups_Corner* corner = openCorner(again);
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(again.dump()["language"], step.code);
        EXPECT_EQ(corner->languageMark->position(), Grownups_Corner::kLanguageAt[step.language]);
        EXPECT_EQ(corner->soundMark->position(), Grownups_Corner::kSoundAt[step.muted ? 1 : 0]);
    }
}

// A new language shows at once: the corner is built again in it, and what follows (the gate's
// words, the title screen) comes from that language's folder.
TEST(GrownupsCorner, AChangeOfLanguageTakesEffectAtOnce)
{
    const std::filesystem::path dir = tempFolder("corner-language");
    auto gateTitle = [&](host::HeadlessRunner& r, const char* name) {
        std::string error;
        const std::string path = (dir / name).string();
        EXPECT_TRUE(r.screenshot(path, error)) << error;
        engine::Image shot;
        EXPECT_TRUE(engine::Image::loadPng(path, shot, error)) << error;
        // The gate's title, across its panel (design y 650 to 710).
        return std::vector<std::uint8_t>(shot.pixels.begin() + 58 * shot.width * 4,
                                         shot.pixels.begin() + 118 * shot.width * 4);
    };
    std::vector<std::uint8_t> switched;
    {
        host::HeadlessRunner runner(appOptions());
        Grownups_Corner* before = openCorner(runner);
        ASSERT_NE(before, nullptr);
        runner.tap(Grownups_Corner::kLanguageAt[1]);
        runner.frames(2);
        Grownups_Corner* after = liveScreen<Grownups_Corner>();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before) << "built again";
        EXPECT_EQ(after->languageMark->position(), Grownups_Corner::kLanguageAt[1]);
        EXPECT_EQ(engine::FileUtils::instance().fullPathForFilename("grownups_title.png"),
                  std::string(VELMORA_SOURCE_ASSETS) + "/hi/grownups_title.png");
        runner.wait(0.7);
        press(runner, Grownups_Corner::kBackAt);
        askCorner(runner);
        EXPECT_EQ(runner.dump()["language"], "hi");
        switched = gateTitle(runner, "switched.png");
    }
    // The gate was built in English at the start; its title now reads as in a run started in Hindi.
    host::RunnerOptions hindi = appOptions();
    hindi.language = app::Language::Hindi;
    host::HeadlessRunner started(hindi);
    askCorner(started);
    EXPECT_TRUE(switched == gateTitle(started, "started.png")) << "the gate's words in the new language";
}

// Starting again asks once more; No keeps everything. Yes clears every coloured page, those read
// in this run, those only stored and one stored without its setting, and the levels reached, and keeps the language, the mute and
// every other setting; the pages stay blank after a restart.
TEST(GrownupsCorner, StartingAgainClearsTheColouringAndTheLevelsAndNothingElse)
{
    const std::string settings = freshSettings("corner-start-again");
    auto colour = [](int page) {
        engine::Image paint;
        paint.width = paint.height = 8;
        paint.pixels.assign(8 * 8 * 4, 0);
        paint.pixels[3] = 255;
        app::PaintedPages::instance().keep(page, paint);
        app::PaintedPages::instance().save(page);
    };
    {
        host::HeadlessRunner runner(optionsWith(settings));
        colour(4);
        colour(17);
        app::PaintedPages::instance().waitForSaves();
        runner.wait(1.0);
    }
    {
        host::HeadlessRunner runner(optionsWith(settings));
        runner.setBoolSetting("desktop.muted", true);
        runner.setBoolSetting("someone.else", true);
        // A save cut short: page 17's picture is stored without the setting that lists it, and would open.
        runner.setBoolSetting(app::PaintedPages::settingKey(17), false);
        ASSERT_NE(openCorner(runner), nullptr);
        press(runner, Grownups_Corner::kLanguageAt[2]);
        colour(9); // coloured in this run; 4 and 17 only stored
        level_count = 7;
        Lanchhan_count = 3;
        sub_count = 12;
        isFromMainScreen = true;
        const std::filesystem::path folder = std::filesystem::path(settings).parent_path();
        auto blob = [&](int page) { return folder / ("settings-" + app::PaintedPages::blobName(page)); };
        app::PaintedPages::instance().waitForSaves();
        ASSERT_TRUE(std::filesystem::exists(blob(4)));
        ASSERT_TRUE(std::filesystem::exists(blob(9)));

        press(runner, Grownups_Corner::kStartAgainAt);
        ASSERT_TRUE(liveScreen<Grownups_Corner>()->questionShown);
        press(runner, Grownups_Corner::kNoAt);
        EXPECT_FALSE(liveScreen<Grownups_Corner>()->questionShown);
        EXPECT_EQ(level_count, 7) << "No keeps everything";
        EXPECT_EQ(runner.dump()["colouring"][3], "coloured");

        const auto before = runner.dump()["settings"];
        press(runner, Grownups_Corner::kStartAgainAt);
        press(runner, Grownups_Corner::kYesAt);
        app::PaintedPages::instance().waitForSaves();
        const auto state = runner.dump();
        EXPECT_EQ(state["scene"], "Grownups_Corner");
        for (const auto& page : state["colouring"])
            EXPECT_EQ(page, "blank");
        for (const int page : {4, 9, 17})
            EXPECT_FALSE(std::filesystem::exists(blob(page))) << page;
        EXPECT_EQ(level_count, 1);
        EXPECT_EQ(Lanchhan_count, 1);
        EXPECT_EQ(sub_count, 1);
        EXPECT_TRUE(isFromMainScreen) << "not a level";
        EXPECT_EQ(state["language"], "gu");
        for (const auto& [key, value] : before.items())
            if (key.rfind("colouring.page.", 0) != 0) {
                EXPECT_EQ(state["settings"].at(key), value) << key;
            }
        EXPECT_FALSE(state["settings"].contains("colouring.page.01")) << "a page never coloured gains no key";
        runner.wait(1.0);
    }
    // Started again: the pages stay blank.
    host::HeadlessRunner again(optionsWith(settings));
    const auto after = again.dump();
    for (const auto& page : after["colouring"])
        EXPECT_EQ(page, "blank");
}
