// The muted sign: drawn over whatever the app shows while the sound is off, in its corner only, and
// nothing at all while the sound is on.
#include "support/AppRunner.h"

#include "engine/scene/SceneDrawing.h"
#include "host/common/HostOverlay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

TEST(HostOverlay, TheMutedSignShowsInItsCornerOnEveryScreenOnlyWhileMuted)
{
    host::HeadlessRunner runner{appOptions()};
    host::HostOverlay overlay;
    // Stops the test here, because a sign without a texture has no size or place worth checking.
    ASSERT_NE(overlay.mutedSign->texture(), nullptr) << "the sign is in the pack";
    const engine::Rect box = overlay.mutedSign->boundingBox();
    EXPECT_GE(box.size.width, 32);
    EXPECT_GE(box.minX(), 960) << "in the upper-right corner";
    EXPECT_GE(box.minY(), 700);
    EXPECT_LE(box.size.width, 64) << "small";

    for (const char* screen : {"Main_Screen", "Color_book", "Puja_page"}) {
        SCOPED_TRACE(screen);
        ASSERT_NE(host::scenario::openScreen(runner, screen), nullptr);
        runner.wait(1.0);
        engine::Image plain;
        engine::renderFrame(plain);
        // The overlay draws into a copy, so the untouched frame stays as the reference for both
        // states.
        engine::Image drawn = plain;
        overlay.setMuted(false);
        overlay.draw(drawn);
        EXPECT_EQ(drawn.pixels, plain.pixels) << "nothing while the sound is on";

        overlay.setMuted(true);
        // Starts again from the plain frame, so a change can come only from the muted draw.
        drawn = plain;
        overlay.draw(drawn);
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x) {
                // Four bytes a pixel, row after row: in a frame 1024 wide, pixel x = 2, y = 1
                // begins at (1024 + 2) * 4 = 4104.
                const std::size_t i = (static_cast<std::size_t>(y) * plain.width + x) * 4;
                const bool changed = drawn.pixels[i] != plain.pixels[i] || drawn.pixels[i + 1] != plain.pixels[i + 1] ||
                                     drawn.pixels[i + 2] != plain.pixels[i + 2];
                // Image rows run down while the box's y runs up, so the row is flipped; the half
                // takes the pixel's centre. At a height of 768, row 0 is y = 767.5.
                const engine::Vec2 design{x + 0.5f, plain.height - y - 0.5f};
                (box.containsPoint(design) ? changedInside : changedOutside) += changed;
            }
        // Half the box is enough, which leaves room for transparent parts of the sign.
        EXPECT_GT(changedInside, static_cast<int>(box.size.width * box.size.height / 2));
        EXPECT_EQ(changedOutside, 0);
    }
}
