/*
 * Checks which pixels FloodFill::fill paints and what it returns. A page drawn as text becomes the
 * Image holding the lines, a canvas of the same size takes the colour, and the canvas is turned
 * back into text so that a mismatch prints as a picture. The table of cases shares one page and
 * one FloodFill but gets a new canvas for each case, so a result that depended on an earlier fill
 * would show.
 */
#include "engine/render/FloodFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Color4B;
using engine::FloodFill;
using engine::Image;

namespace {

// A picture drawn as text, one character a pixel, rows from the top: '.' clear, 'a' alpha 64 (a
// line's faint edge), 'b' alpha 192 (its soft edge), '#' opaque.
Image lines(const std::vector<std::string>& rows)
{
    Image img;
    img.height = static_cast<int>(rows.size());
    // The first row sets the width, so a drawing needs at least one row and no row shorter than
    // the first.
    img.width = static_cast<int>(rows[0].size());
    img.pixels.assign(static_cast<std::size_t>(img.width * img.height) * 4, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // Only alpha is written and the colour bytes stay 0, so alpha alone tells a line from
            // clear paper.
            img.pixels[static_cast<std::size_t>(y * img.width + x) * 4 + 3] = c == '#' ? 255 : c == 'b' ? 192 : c == 'a' ? 64 : 0;
        }
    return img;
}

Image blank(const Image& like)
{
    Image img = like;
    img.pixels.assign(img.pixels.size(), 0);
    return img;
}

// The canvas as text: 'X' for a pixel of the fill's colour, '.' for an untouched one.
std::vector<std::string> painted(const Image& canvas)
{
    // Alpha 255 counts as painted, which holds only for a canvas that began clear and a fill
    // colour that is opaque.
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.height; ++y) {
        std::string row;
        for (int x = 0; x < canvas.width; ++x)
            row += canvas.pixels[static_cast<std::size_t>(y * canvas.width + x) * 4 + 3] == 255 ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Columns 6 to 11 hold the thick line with both its edges. The box at columns 13 to 16 has hard
// walls and a hole of 2 by 2 pixels at columns 14 and 15, rows 3 and 4.
const std::vector<std::string> kPage = {
    "......ab##ba......",
    "......ab##ba......",
    "......ab##ba.####.",
    "......ab##ba.#..#.",
    "......ab##ba.#..#.",
    "......ab##ba.####.",
    "......ab##ba......",
};

} // namespace

TEST(FloodFill, AnAreaFillsToItsLinesAndIntoTheirSoftEdgeOnly)
{
    struct Case {
        const char* name;
        int x, row;
        std::vector<std::string> want;
    };
    // Column 7 is painted when the fill arrives from the left, yet a fill that starts there paints
    // nothing: a soft edge ends a fill but cannot begin one.
    const Case cases[] = {
        {"the left area, its faint and soft edge too, not across the line", 0, 0,
         {"XXXXXXXX..........", "XXXXXXXX..........", "XXXXXXXX..........", "XXXXXXXX..........",
          "XXXXXXXX..........", "XXXXXXXX..........", "XXXXXXXX.........."}},
        {"the right area around the box, not into it", 17, 6,
         {"..........XXXXXXXX", "..........XXXXXXXX", "..........XXX....X", "..........XXX....X",
          "..........XXX....X", "..........XXX....X", "..........XXXXXXXX"}},
        {"inside the box", 14, 3,
         {"..................", "..................", "..................", "..............XX..",
          "..............XX..", "..................", ".................."}},
        {"on the opaque line: nothing", 8, 3, std::vector<std::string>(7, "..................")},
        {"on a soft edge pixel (a line pixel): nothing", 7, 3, std::vector<std::string>(7, "..................")},
        {"outside the picture: nothing", 18, 0, std::vector<std::string>(7, "..................")},
        {"a negative point: nothing", -1, 2, std::vector<std::string>(7, "..................")},
    };
    const Image page = lines(kPage);
    FloodFill flood;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image canvas = blank(page);
        const int n = flood.fill(canvas, page, c.x, c.row, {10, 20, 30, 255});
        const auto got = painted(canvas);
        EXPECT_EQ(got, c.want);
        int count = 0;
        for (const auto& row : got)
            count += static_cast<int>(std::count(row.begin(), row.end(), 'X'));
        // The return value is the number of pixels painted: 8 x 7 = 56 on the left, 56 - 16 = 40
        // around the box, 4 inside it.
        EXPECT_EQ(n, count);
    }
}

TEST(FloodFill, TheFillReplacesWhatWasThereWithItsColourAndLeavesTheRest)
{
    const Image page = lines(kPage);
    Image canvas = blank(page);
    // Alpha 200 rather than 255 keeps the earlier colour distinct from the fill's in every channel
    // that is compared.
    for (std::size_t i = 0; i < canvas.pixels.size(); i += 4) // an earlier colour everywhere
        canvas.pixels[i] = 200, canvas.pixels[i + 3] = 200;
    FloodFill flood;
    flood.fill(canvas, page, 14, 3, {1, 2, 3, 255});
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &canvas.pixels[static_cast<std::size_t>(y * canvas.width + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(14, 3), (Color4B{1, 2, 3, 255}));
    EXPECT_EQ(at(0, 0), (Color4B{200, 0, 0, 200})) << "another area keeps its colour";
    EXPECT_EQ(at(13, 3), (Color4B{200, 0, 0, 200})) << "an opaque line pixel keeps what lies under it";
}

TEST(FloodFill, PicturesOfDifferentSizesFillNothing)
{
    const Image page = lines(kPage);
    // The point (0, 0) lies inside both pictures and is clear on the page, so only the 3 x 2 size
    // against 18 x 7 can stop this fill.
    Image canvas = blank(lines({"...", "..."}));
    FloodFill flood;
    EXPECT_EQ(flood.fill(canvas, page, 0, 0, {1, 2, 3, 255}), 0);
}
