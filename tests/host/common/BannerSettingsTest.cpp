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
    const std::vector<SettingWrite> shown = {
        {"scaleRate", false, false, 0.75f}, {"banner_pos_top", true, true, 0}, {"viewScale", true, true, 0}};
    EXPECT_EQ(bannerWrites(layout, true), shown);
    const std::vector<SettingWrite> hidden = {
        {"scaleRate", false, false, 0.75f}, {"banner_pos_top", true, true, 0}, {"viewScale", true, false, 0}};
    EXPECT_EQ(bannerWrites(layout, false), hidden);
    EXPECT_EQ(moreAppsWrite(), (SettingWrite{"isMoreShow", true, true, 0}));
}

TEST(BannerSettings, AppliedWritesReachTheFileAndKeepOtherKeys)
{
    const std::string path = (testsupport::tempFolder("apply") / "settings.json").string();
    std::ofstream(path) << R"({"rectads": true, "viewScale": true})";
    engine::Settings& s = engine::Settings::instance();
    s.clear();
    s.open(path);
    ASSERT_TRUE(applyWrites(s, bannerWrites({false, 0.5f}, false)));
    ASSERT_TRUE(applyWrites(s, {moreAppsWrite()}));

    std::ifstream in(path);
    const auto stored = nlohmann::json::parse(in);
    EXPECT_EQ(stored["rectads"], true);
    EXPECT_EQ(stored["viewScale"], false);
    EXPECT_EQ(stored["banner_pos_top"], false);
    EXPECT_EQ(stored["isMoreShow"], true);
    EXPECT_DOUBLE_EQ(stored["scaleRate"].get<double>(), 0.5);

    // The F2 toggle picks up where the store left off.
    bool shownNow = true;
    const BannerLayout back = storedBanner(s, shownNow);
    EXPECT_FALSE(shownNow);
    EXPECT_FALSE(back.top);
    EXPECT_FLOAT_EQ(back.rate, 0.5f);
    s.clear();
}

TEST(BannerSettings, AStoredRateOutOfRangeFallsBackToTheDefault)
{
    engine::Settings& s = engine::Settings::instance();
    s.clear();
    s.open((testsupport::tempFolder("range") / "settings.json").string());
    for (const float bad : {0.0f, -1.0f, 3.0f}) {
        s.setFloat("scaleRate", bad);
        bool shown = true;
        EXPECT_FLOAT_EQ(storedBanner(s, shown).rate, BannerLayout{}.rate) << bad;
        EXPECT_FALSE(shown);
    }
    s.clear();
}
