#include "host/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FramePacer, StepsFollowTheClockAndAStallCatchesUpOnlyAFew)
{
    host::FramePacer pacer;
    EXPECT_EQ(pacer.take(100.0, kStep), 0) << "the first look only starts the count";
    EXPECT_EQ(pacer.take(100.0 + kStep * 1.5, kStep), 1);
    EXPECT_NEAR(pacer.untilNext(kStep), kStep * 0.5, 1e-9);
    EXPECT_EQ(pacer.take(100.0 + kStep * 3.5, kStep), 2);
    // A stall of two seconds: a few steps, then on from now, not 120 frames at once.
    EXPECT_EQ(pacer.take(102.0, kStep), host::FramePacer::kMaxCatchUpSteps);
    EXPECT_LE(pacer.take(102.0, kStep), 1);
    EXPECT_EQ(pacer.take(102.0, kStep), 0);
    // A clock that steps back owes nothing.
    EXPECT_EQ(pacer.take(50.0, kStep), 0);
    EXPECT_EQ(pacer.take(50.0 + kStep * 1.01, kStep), 1);
}

TEST(FramePacer, AfterAnHourInTheBackgroundTheFirstFramesAreOneIntervalEach)
{
    // The desktop host restarts the pacer when the window comes back.
    host::FramePacer pacer;
    pacer.restart(10.0);
    EXPECT_EQ(pacer.take(10.0 + kStep, kStep), 1);
    const double back = 10.0 + 3600.0;
    pacer.restart(back);
    int total = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        const int steps = pacer.take(back + frame * kStep * 1.0001, kStep);
        EXPECT_EQ(steps, 1) << "frame " << frame;
        total += steps;
    }
    EXPECT_EQ(total, 10);
}

} // namespace
