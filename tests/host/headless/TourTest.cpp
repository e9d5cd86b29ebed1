#include "support/AppRunner.h"
#include "support/TempFolder.h"
#include "host/headless/Tour.h"
#include "app/Language.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

TEST(Tour, WritesAFullFrameOfEveryStop)
{
    const std::string dir = (testsupport::tempFolder("tour") / "shots").string();
    std::ostringstream out, err;
    ASSERT_EQ(host::runTour(dir, testsupport::appOptions(), out, err), 0) << err.str();
    for (const host::TourStop& stop : host::tourStops()) {
        engine::Image shot;
        std::string error;
        ASSERT_TRUE(engine::Image::loadPng(dir + "/" + stop.name + ".png", shot, error)) << error;
        EXPECT_EQ(shot.width, 1024);
        EXPECT_EQ(shot.height, 768);
        // A drawn screen, not an empty frame: many colours, every pixel opaque.
        std::set<std::uint32_t> colours;
        bool opaque = true;
        for (std::size_t i = 0; i < shot.pixels.size(); i += 4 * 97) {
            colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
            opaque = opaque && shot.pixels[i + 3] == 255;
        }
        EXPECT_GT(colours.size(), 50u) << stop.name;
        EXPECT_TRUE(opaque) << stop.name;
    }
    EXPECT_NE(out.str().find("01-loading.png"), std::string::npos);
}

TEST(Tour, EachLanguageShowsItsOwnWords)
{
    const std::string dir = testsupport::tempFolder("tour-languages").string();
    auto shotOf = [&](const std::string& lang, const std::string& stop) {
        std::string name;
        for (const host::TourStop& s : host::tourStops())
            if (s.name.size() > stop.size() && s.name.compare(s.name.size() - stop.size(), stop.size(), stop) == 0)
                name = s.name;
        engine::Image shot;
        std::string error;
        EXPECT_TRUE(engine::Image::loadPng(dir + "/" + lang + "/" + name + ".png", shot, error)) << stop << error;
        return shot.pixels;
    };
    for (const app::Language language : {app::Language::English, app::Language::Hindi, app::Language::Gujarati}) {
        host::RunnerOptions options = testsupport::appOptions();
        options.language = language;
        std::ostringstream out, err;
        ASSERT_EQ(host::runTour(dir + "/" + app::languageCode(language), options, out, err), 0) << err.str();
    }
    for (const char* lang : {"hi", "gu"}) {
        SCOPED_TRACE(lang);
        for (const char* stop : {"-menu-page-1", "-navkar-learning", "-lesson-3", "-gallery-place-1"})
            EXPECT_NE(shotOf(lang, stop), shotOf("en", stop)) << stop;
    }
    // The Navkar is in Gujarati script for Gujarati alone.
    EXPECT_NE(shotOf("gu", "-navkar-match-pieces-placed"), shotOf("hi", "-navkar-match-pieces-placed"));
}

TEST(Tour, ReportsAFolderItCannotMake)
{
    const std::string file = (testsupport::tempFolder("tour-bad") / "plain-file").string();
    { std::ofstream(file) << "x"; }
    std::ostringstream out, err;
    EXPECT_EQ(host::runTour(file + "/shots", testsupport::appOptions(), out, err), 2);
    EXPECT_NE(err.str().find("cannot make"), std::string::npos);
}
