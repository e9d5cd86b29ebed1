#include "support/AppRunner.h"
#include "support/TempFolder.h"
#include "host/headless/Tour.h"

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

TEST(Tour, ReportsAFolderItCannotMake)
{
    const std::string file = (testsupport::tempFolder("tour-bad") / "plain-file").string();
    { std::ofstream(file) << "x"; }
    std::ostringstream out, err;
    EXPECT_EQ(host::runTour(file + "/shots", testsupport::appOptions(), out, err), 2);
    EXPECT_NE(err.str().find("cannot make"), std::string::npos);
}
