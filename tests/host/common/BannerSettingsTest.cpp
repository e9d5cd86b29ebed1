/*
 * Follows a banner's position and rate from command-line text to a layout, from the layout to the
 * settings written for the app, and from the settings file back to a layout at start. Settings is
 * one object shared by the whole process, so the tests that use it clear it before and after and
 * open a file in a temporary folder of their own.
 */
#include "support/TempFolder.h"
#include "engine/data/Settings.h"
#include "host/common/BannerSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

using namespace host;

TEST(BannerSettings, ParsesAPositionAndARateInTheHalfOpenUnitInterval)
{
    struct Case {
        const char* position;
        const char* rate;
        bool ok;
        bool top;
        float value;
    };
    // The rate must be above 0 and at most 1, so 0.001 and 1 pass while 0 and 1.0001 fail. "nan"
    // needs care because it compares false with both bounds. The whole text has to be the number,
    // without blanks or a tail, and the position is matched with its exact case.
    const Case cases[] = {
        {"top", "0.8", true, true, 0.8f},
        {"bottom", "1", true, false, 1.0f},
        {"bottom", "0.001", true, false, 0.001f},
        {"top", "1e-1", true, true, 0.1f},
        {"top", "0", false, false, 0},
        {"top", "-0.5", false, false, 0},
        {"top", "1.0001", false, false, 0},
        {"top", "nan", false, false, 0},
        {"top", "inf", false, false, 0},
        {"top", "", false, false, 0},
        {"top", "0.5x", false, false, 0},
        {"top", " 0.5", false, false, 0},
        {"Top", "0.5", false, false, 0},
        {"middle", "0.5", false, false, 0},
        {"", "0.5", false, false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto layout = parseBanner(c.position, c.rate, error);
        // This has to stop the test on a mismatch, as the layout is dereferenced below.
        ASSERT_EQ(layout.has_value(), c.ok) << c.position << " " << c.rate;
        if (c.ok) {
            EXPECT_EQ(layout->top, c.top);
            EXPECT_FLOAT_EQ(layout->rate, c.value);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(BannerSettings, ShowingAndHidingWriteRateThenPositionThenViewScale)
{
    const BannerLayout layout{true, 0.75f};
    // The fields are the key, whether it is a boolean, the boolean value and the float value.
    // Comparing whole vectors checks the order of the writes as well.
    const std::vector<SettingWrite> shown = {
        {"scaleRate", false, false, 0.75f}, {"banner_pos_top", true, true, 0}, {"viewScale", true, true, 0}};
    EXPECT_EQ(bannerWrites(layout, true), shown);
    // Hiding still writes the rate and position; the difference is that viewScale becomes false.
    const std::vector<SettingWrite> hidden = {
        {"scaleRate", false, false, 0.75f}, {"banner_pos_top", true, true, 0}, {"viewScale", true, false, 0}};
    EXPECT_EQ(bannerWrites(layout, false), hidden);
    EXPECT_EQ(moreAppsWrite(), (SettingWrite{"isMoreShow", true, true, 0}));
}

TEST(BannerSettings, TheCommandLinesBannerAndMoreAppsLastForTheRunAndAreNeverStored)
{
    const std::string path = (testsupport::tempFolder("start") / "settings.json").string();
    // The stored values differ from those given at start (false against true, 0.7 against 0.5), so
    // each check can tell which of the two it sees.
    const std::string before = R"({"rectads": true, "viewScale": false, "scaleRate": 0.7})";
    std::ofstream(path) << before;
    engine::Settings& s = engine::Settings::instance();
    s.clear();
    s.open(path);
    bool shown = false;
    const BannerLayout layout = startBanner(s, BannerLayout{true, 0.5f}, /*moreApps=*/true, shown);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(layout.top);
    // The app sees them for this run...
    EXPECT_TRUE(s.getBool("viewScale"));
    EXPECT_TRUE(s.getBool("banner_pos_top"));
    EXPECT_TRUE(s.getBool("isMoreShow"));
    EXPECT_FLOAT_EQ(s.getFloat("scaleRate"), 0.5f);
    // ...and a save in the same run (the mute key, a screen's own value) leaves them out.
    s.setBool("desktop.muted", true);
    // Saving has to happen while the start values are still in force, or it would not show that
    // they are left out.
    ASSERT_TRUE(s.flush());
    std::ifstream in(path);
    const auto stored = nlohmann::json::parse(in);
    EXPECT_EQ(stored["viewScale"], false);
    // The file's number must come through a save unchanged: 0.7 passed through a float would come
    // back as about 0.69999999 and fail.
    EXPECT_DOUBLE_EQ(stored["scaleRate"].get<double>(), 0.7);
    EXPECT_FALSE(stored.contains("banner_pos_top"));
    EXPECT_FALSE(stored.contains("isMoreShow"));
    EXPECT_EQ(stored["desktop.muted"], true);

    // The next start without the options is where the file left off.
    s.clear();
    s.open(path);
    // Preset to the opposite of the expected value, so the check fails if startBanner() leaves it
    // untouched.
    shown = true;
    const BannerLayout next = startBanner(s, std::nullopt, false, shown);
    EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(next.rate, 0.7f);
    EXPECT_FALSE(s.getBool("isMoreShow"));
    s.clear();
}

TEST(BannerSettings, AStoredRateOutOfRangeFallsBackToTheDefault)
{
    engine::Settings& s = engine::Settings::instance();
    s.clear();
    s.open((testsupport::tempFolder("range") / "settings.json").string());
    // All three lie outside the range above 0 up to 1.
    for (const float bad : {0.0f, -1.0f, 3.0f}) {
        s.setFloat("scaleRate", bad);
        bool shown = true;
        EXPECT_FLOAT_EQ(storedBanner(s, shown).rate, BannerLayout{}.rate) << bad;
        EXPECT_FALSE(shown);
    }
    s.clear();
}
