/*
 * Takes the headless runner through every stop of host::tourStops() and checks the pictures. The
 * first tests call host::runTour, which writes a PNG for each stop, and read the files back for
 * size, content and language, or check its return code when the folder cannot be made. The later
 * tests call each stop's reach on one runner, in list order, and compare frames in memory: twice
 * the size against the usual size, and drawn in bands against drawn whole. A stop is drawn right
 * after it is reached, so the frames being compared show the same moment.
 */
#include "support/AppRunner.h"
#include "support/TempFolder.h"
#include "host/headless/Tour.h"
#include "app/Language.h"

#include "engine/render/BandWorkers.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneDrawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
        // Looks at every 97th pixel, about 8100 of the 786432. 1024 is not a multiple of 97, so
        // the columns looked at shift from row to row instead of forming stripes.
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
    // Finds a stop by the end of its name, so the tests do not depend on the number in front. If
    // no stop matches, the name stays empty and loading the picture fails the test.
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
    // Each language gets its own folder under its code. English is run too, as the picture the
    // others are compared with.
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
    // A plain file stands where the parent folder would have to be, so no folder can be made below
    // it.
    const std::string file = (testsupport::tempFolder("tour-bad") / "plain-file").string();
    { std::ofstream(file) << "x"; }
    std::ostringstream out, err;
    EXPECT_EQ(host::runTour(file + "/shots", testsupport::appOptions(), out, err), 2);
    EXPECT_NE(err.str().find("cannot make"), std::string::npos);
}

namespace {

// Every stop's frame, drawn at output pixels, in one run of the tour.
std::vector<engine::Image> tourFrames(engine::Size output)
{
    // The fixed seed makes two separate runs comparable; only the output size may differ between
    // them. An empty size gives the usual 1024 x 768.
    host::RunnerOptions options = testsupport::appOptions();
    options.seed = 1;
    options.outputSize = output;
    host::HeadlessRunner runner(options);
    std::vector<engine::Image> frames;
    for (const host::TourStop& stop : host::tourStops()) {
        stop.reach(runner);
        runner.drawFrame(frames.emplace_back());
    }
    return frames;
}

} // namespace

TEST(Tour, AtTwiceTheSizeEveryStopScaledDownShowsTheSamePicture)
{
    // The same moment, drawn at 2048 x 1536 and each 2 x 2 block averaged: sharper, not different.
    const std::vector<engine::Image> once = tourFrames({});
    const std::vector<engine::Image> twice = tourFrames({2048, 1536});
    ASSERT_EQ(once.size(), twice.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        const engine::Image& a = once[i];
        const engine::Image& b = twice[i];
        const std::string& stop = host::tourStops()[i].name;
        ASSERT_EQ(a.width, 1024) << stop;
        ASSERT_EQ(b.width, 2048) << stop;
        ASSERT_EQ(b.height, 1536) << stop;
        std::uint64_t total = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Channel c of one pixel of the large frame, whose rows are 2048 pixels long.
                    auto px = [&](int bx, int by) {
                        return static_cast<int>(b.pixels[(static_cast<std::size_t>(by) * 2048 + bx) * 4 + c]);
                    };
                    // The added 2 rounds to the nearest value instead of down: 10 + 10 + 11 + 11
                    // is 42, which gives 11 and not 10.
                    const int down = (px(2 * x, 2 * y) + px(2 * x + 1, 2 * y) + px(2 * x, 2 * y + 1) +
                                      px(2 * x + 1, 2 * y + 1) + 2) / 4;
                    total += static_cast<std::uint64_t>(
                        std::abs(down - a.pixels[(static_cast<std::size_t>(y) * 1024 + x) * 4 + c]));
                }
        // The average is over 1024 x 768 x 3 = 2359296 channel values, alpha left out. A limit of
        // 3 steps out of 255 leaves room for edges that come out sharper at the larger size.
        const double mean = static_cast<double>(total) / (1024.0 * 768.0 * 3.0);
        EXPECT_LT(mean, 3.0) << stop;
        // Printed for passing stops too, so that a stop drifting towards the limit can be seen.
        std::printf("%s %.3f\n", stop.c_str(), mean);
    }
}

TEST(Tour, EveryStopDrawnInBandsIsTheFrameDrawnWhole)
{
    // At an output size that scales every picture (the smooth rows) and with workers drawing some
    // bands at once, as the desktop host draws a large window: the pixels of one renderer.
    host::RunnerOptions options = testsupport::appOptions();
    options.seed = 1;
    // 1.25 times the usual width and 0.9375 times its height, so no picture is drawn at its own
    // size.
    options.outputSize = {1280, 720};
    host::HeadlessRunner runner(options);
    engine::BandWorkers workers(3);
    engine::Image whole, banded, inThree;
    for (const host::TourStop& stop : host::tourStops()) {
        stop.reach(runner);
        // Bands on workers first: they must work out what a picture keeps about itself before any
        // band reads it, not find it worked out by an earlier whole frame.
        engine::renderFrame(banded, 8, &workers);
        // The reference for both others. No frame of the app runs between the three draws, so the
        // scene cannot change under them.
        engine::renderFrame(whole);
        engine::renderFrame(inThree, 3);
        // Equality is exact, with no tolerance: a seam of one wrong pixel at the edge of a band
        // fails the stop.
        for (const engine::Image* frame : {&banded, &inThree}) {
            ASSERT_EQ(frame->width, whole.width);
            ASSERT_EQ(frame->height, whole.height);
            EXPECT_TRUE(frame->pixels == whole.pixels) << stop.name << (frame == &banded ? " in 8 bands" : " in 3 bands");
        }
    }
}
