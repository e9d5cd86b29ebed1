#pragma once
// The one fixture of the screen tests: the whole app in the headless runner, its clock, and running
// it on for a while in virtual time. A screen's own fixture derives from it and adds how it opens
// and reads its screen.
#include "support/AppRunner.h"

#include <gtest/gtest.h>

namespace testsupport {

struct ScreenFixture : ::testing::Test {
    explicit ScreenFixture(const host::RunnerOptions& options = appOptions()) : runner(options) {}

    host::HeadlessRunner runner;

    /// The director's clock, in seconds.
    double now() const { return engine::Director::instance().totalTime(); }
    /// Runs frames until `seconds` more of virtual time have passed.
    void runFor(double seconds) { runUntil(runner, now() + seconds); }
};

} // namespace testsupport
