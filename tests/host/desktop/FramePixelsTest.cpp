/*
 * Checks two plain functions behind showing a frame: one copies pixels with red and blue
 * exchanged, the other says into how many bands a frame is split for drawing. Neither test needs a
 * window, and they share no state.
 */
#include "host/desktop/FramePixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FramePixels, RedAndBlueSwapInEveryPixelAndNothingPastTheEndIsTouched)
{
    // Odd counts too: the copy may run in vector groups, and their tails must be right.
    for (const std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{17}, std::size_t{64}}) {
        SCOPED_TRACE(n);
        // One spare pixel of 0xEE follows the target, so a write past the end shows.
        std::vector<std::uint8_t> from(n * 4), to(n * 4 + 4, 0xEE);
        // Steps of 7 give the four bytes of a pixel different values, so a wrong channel cannot
        // match by chance.
        for (std::size_t i = 0; i < from.size(); ++i)
            from[i] = static_cast<std::uint8_t>(i * 7 + 1);
        host::copySwappingRedAndBlue(from.data(), to.data(), n);
        for (std::size_t p = 0; p < n; ++p) {
            EXPECT_EQ(to[p * 4 + 0], from[p * 4 + 2]);
            EXPECT_EQ(to[p * 4 + 1], from[p * 4 + 1]);
            EXPECT_EQ(to[p * 4 + 2], from[p * 4 + 0]);
            EXPECT_EQ(to[p * 4 + 3], from[p * 4 + 3]);
        }
        for (std::size_t i = n * 4; i < to.size(); ++i)
            EXPECT_EQ(to[i], 0xEE);
    }
}

TEST(FramePixels, LargeFramesAloneAreDrawnInBandsOneCoreKeptFree)
{
    struct Case {
        int width, height;
        unsigned cores;
        int bands;
    };
    // 1600 x 1250 is exactly 2,000,000 pixels and is split; 1999 x 1000 is 1,999,000 and is not.
    // Two negative sides multiply to a positive count, so the product alone would not rule them
    // out.
    for (const Case c : {Case{1024, 768, 16, 1}, Case{1920, 1080, 16, 4}, Case{1600, 1250, 16, 4},
                         Case{1999, 1000, 16, 1}, Case{3840, 2160, 16, 4}, Case{3840, 2160, 4, 3},
                         Case{3840, 2160, 2, 1}, Case{3840, 2160, 1, 1}, Case{3840, 2160, 0, 1},
                         Case{0, 2160, 16, 1}, Case{-3840, -2160, 16, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " on " << c.cores);
        EXPECT_EQ(host::frameBands(c.width, c.height, c.cores), c.bands);
    }
}

} // namespace
