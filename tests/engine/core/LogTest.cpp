/*
 * Follows log lines from the logging calls to whichever sink is installed, or to stderr through
 * the default one. The sink and the debug switch are global, so each test puts back what it
 * changes, mostly through the lifetime of a LogCapture.
 */
#include "engine/core/Log.h"

#include "engine/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, FormattedLinesReachTheInstalledSinkInOrder)
{
    LogCapture capture;
    engine::logLine("first");
    engine::logFormat("cannot load \"%s\": %d", "a.png", 7);
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], "first");
    EXPECT_EQ(capture.lines[1], "cannot load \"a.png\": 7");
}

TEST(Log, OverlongFormattedLineIsCutNotOverrun)
{
    LogCapture capture;
    const std::string longText(10000, 'x');
    engine::logFormat("%s", longText.c_str());
    ASSERT_EQ(capture.lines.size(), 1u);
    // Only bounds are checked, so the exact length at which a line is cut may change as long as it
    // stays above 1000 and below 10000.
    EXPECT_GT(capture.lines[0].size(), 1000u);
    EXPECT_LT(capture.lines[0].size(), longText.size());
}

TEST(Log, CaptureEndsWhenItGoesOutOfScope)
{
    std::vector<std::string> outer;
    {
        LogCapture inner;
        engine::logLine("inside");
        EXPECT_EQ(inner.lines.size(), 1u);
    }
    // After the capture the default sink is back; a new sink sees only new lines.
    engine::setLogSink([&](std::string_view l) { outer.emplace_back(l); });
    engine::logLine("after");
    // The sink holds a reference to outer, so it has to be removed before that vector goes away.
    engine::resetLogSink();
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}

TEST(Log, DebugLinesReachAnInstalledSinkButStderrOnlyWhenAskedFor)
{
    {
        LogCapture capture;
        engine::logDebugFormat("Vec2(POSX*%2.0f,POSY*%2.0f)", 12.0, 34.0);
        ASSERT_EQ(capture.lines.size(), 1u) << "the runner's dump keeps them";
        EXPECT_EQ(capture.lines[0], "Vec2(POSX*12,POSY*34)");
    }
    // No sink is installed here, so lines take the default path to stderr. The plain line appears
    // in both rounds, which shows that the switch affects debug lines alone.
    for (const bool shown : {false, true}) {
        engine::setDebugLinesShown(shown);
        testing::internal::CaptureStderr();
        engine::logDebugFormat("touch %d", 1);
        engine::logFormat("plain %d", 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, shown ? "touch 1\nplain 2\n" : "plain 2\n");
    }
    // The loop ends with the switch on, and it would stay on for later tests.
    engine::setDebugLinesShown(false);
}

} // namespace
