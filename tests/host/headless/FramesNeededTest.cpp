// The director's word on whether a frame is needed, held against the pixels: along the tour's whole
// road, a frame it says nothing changed must draw exactly what the frames before it drew. A write that
// slips past the change count shows up here as a frame that differs.
#include "support/AppRunner.h"
#include "host/headless/Tour.h"

#include "engine/render/Image.h"
#include "engine/scene/SceneDrawing.h"

#include <gtest/gtest.h>

#include <string>

TEST(FramesNeeded, AFrameNothingChangedIsTheFrameDrawnLastAlongTheTour)
{
    host::HeadlessRunner runner(testsupport::appOptions());
    engine::Director& director = engine::Director::instance();
    // Drawing every frame of the road would take long; a still stretch is drawn at its first frame
    // and compared with that at its 2nd, 4th, 8th ... frame, which finds a stale frame as it lasts.
    engine::Image first, now;
    long long needed = 0, still = 0, compared = 0, run = 0;
    std::string fault;
    director.setFrameObserver([&] {
        if (director.frameNeeded()) {
            director.frameDrawn();
            ++needed;
            run = 0;
            return;
        }
        ++still;
        ++run;
        if (run == 1) {
            engine::renderFrame(first);
            return;
        }
        if ((run & (run - 1)) != 0)
            return;
        engine::renderFrame(now);
        ++compared;
        if (fault.empty() && now.pixels != first.pixels)
            fault = "a frame said unchanged differs on " + host::scenario::liveName() + " at " +
                    std::to_string(director.totalTime()) + " s, " + std::to_string(run) + " frames into a still stretch";
    });
    for (const host::TourStop& stop : host::tourStops()) {
        stop.reach(runner);
        ASSERT_EQ(host::scenario::liveName(), stop.screen) << stop.name;
    }
    director.setFrameObserver(nullptr);
    EXPECT_TRUE(fault.empty()) << fault;
    // The road has still stretches on every screen: they must be recognised as such.
    EXPECT_GT(still, needed / 4) << needed << " needed, " << still << " still";
    EXPECT_GT(compared, 100);
    std::printf("frames along the tour: %lld needed, %lld still, %lld compared\n", needed, still, compared);
}
