// The director's word on whether a frame is needed, held against the pixels: along the tour's whole
// road, a frame it says nothing changed must draw exactly what the frames before it drew. A write that
// slips past the change count shows up here as a frame that differs.
#include "support/AppRunner.h"
#include "host/headless/Tour.h"

#include "engine/render/Image.h"
#include "engine/scene/Director.h"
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

TEST(FramesNeeded, AFrameKeptAndDrawnAgainOnlyWhereItChangedIsTheWholeFrameAlongTheTour)
{
    // As a window draws it: every frame needed is drawn into the kept frame, only the box where its
    // calls differ from the last frame's; each one (at an output size that scales every picture, so
    // that clips fall between samples) must hold the pixels of the frame drawn whole. A stale box
    // lasts until something draws over it, so it is found at the next comparison.
    host::RunnerOptions options = testsupport::appOptions();
    options.outputSize = {1280, 720};
    host::HeadlessRunner runner(options);
    engine::Director& director = engine::Director::instance();
    engine::KeptFrame kept;
    engine::Image whole;
    long long drawn = 0, partly = 0, untouched = 0, compared = 0;
    double share = 0;
    std::string fault;
    director.setFrameObserver([&] {
        if (!director.frameNeeded())
            return;
        director.frameDrawn();
        const engine::Renderer::Clip box = kept.draw();
        const engine::Image& frame = kept.frame();
        const double part = static_cast<double>(box.x1 - box.x0) * (box.y1 - box.y0) / (frame.width * frame.height);
        share += part;
        untouched += part == 0 ? 1 : 0;
        partly += part > 0 && part < 1 ? 1 : 0;
        if (drawn++ % 3 != 0)
            return;
        engine::renderFrame(whole);
        ++compared;
        if (fault.empty() && whole.pixels != frame.pixels)
            fault = "the kept frame differs from the whole one on " + host::scenario::liveName() + " at " +
                    std::to_string(director.totalTime()) + " s";
    });
    for (const host::TourStop& stop : host::tourStops()) {
        stop.reach(runner);
        ASSERT_EQ(host::scenario::liveName(), stop.screen) << stop.name;
    }
    director.setFrameObserver(nullptr);
    EXPECT_TRUE(fault.empty()) << fault;
    // Most changes along the road touch part of the screen only.
    EXPECT_GT(partly, drawn / 3) << partly << " of " << drawn;
    std::printf("kept frames along the tour: %lld drawn, %lld in part, %lld untouched, %.1f %% of the pixels on average; %lld compared\n",
                drawn, partly, untouched, 100 * share / std::max(drawn, 1LL), compared);
}
