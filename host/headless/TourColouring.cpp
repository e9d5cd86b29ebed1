// The tour's stops in the colouring book.
#include "app/PaintedPages.h"
#include "host/headless/Scenarios.h"
#include "host/headless/Tour.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace host {

using namespace scenario;

namespace {

using engine::Vec2;

// Where the colouring book's tools stand (design points).
constexpr Vec2 kFrameButton{755, 405};
constexpr Vec2 kWholePageButton{845, 405};
constexpr Vec2 kBrushPlus{755, 315};
constexpr Vec2 kEraser{755, 180};
constexpr Vec2 kFill{845, 180};
constexpr Vec2 kNextPage{870, 70};
constexpr Vec2 kPaletteDown{990, 45};

/// A swatch place of the palette column, 1..9 from the top.
Vec2 slot(int j) { return {1005, 605.0f - 55.0f * static_cast<float>(j)}; }

/// One finger stroke through the points, a few points a frame, as a finger draws.
void stroke(HeadlessRunner& r, std::initializer_list<Vec2> points)
{
    const Vec2* p = points.begin();
    r.down(*p);
    for (const Vec2* q = p + 1; q != points.end(); ++q) {
        const Vec2 from = q[-1];
        const int steps = std::max(1, static_cast<int>(from.distance(*q) / 12));
        for (int i = 1; i <= steps; ++i)
            r.move(from + (*q - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    r.up(points.end()[-1]);
}

/// A zigzag filling the box from (x0, y0) to (x1, y1), rows `gap` points apart.
void scribble(HeadlessRunner& r, float x0, float y0, float x1, float y1, float gap)
{
    r.down({x0, y0});
    bool right = true;
    for (float y = y0; y <= y1; y += gap) {
        r.move({right ? x1 : x0, y});
        r.move({right ? x1 : x0, std::min(y + gap, y1)});
        right = !right;
    }
    r.up({x0, y1});
}

} // namespace

std::vector<TourStop> colouringStops()
{
    return {
        // Page 1 coloured in three colours: the line art stays over the paint.
        {"colouring-page", "Color_book",
         [](HeadlessRunner& r) {
             goToActivity(r, 4, 1);
             r.wait(0.5);
             r.tap(slot(9));  // green
             r.wait(0.6);
             scribble(r, 150, 230, 440, 330, 6);
             r.tap(slot(5));  // blue
             r.wait(0.6);
             scribble(r, 440, 180, 560, 240, 6);
             r.tap(slot(1));  // the first colour again
             r.wait(0.6);
             stroke(r, {{60, 600}, {200, 620}, {340, 600}, {480, 620}, {640, 600}});
             r.wait(0.3);
         }},
        // The same page magnified about its upper left part, with a stroke made while magnified.
        {"colouring-zoomed", "Color_book",
         [](HeadlessRunner& r) {
             r.tap(kFrameButton);
             r.wait(0.6);
             r.drag({360, 340}, {250, 480}, 10);
             r.wait(0.6);
             r.tap(slot(3));
             r.wait(0.6);
             stroke(r, {{150, 420}, {300, 520}, {450, 420}});
             r.wait(0.3);
         }},
        // The whole page again, with a stroke of the largest brush.
        {"colouring-largest-brush", "Color_book",
         [](HeadlessRunner& r) {
             r.tap(kWholePageButton);
             r.wait(0.6);
             for (int i = 0; i < 8; ++i) {
                 r.tap(kBrushPlus);
                 r.wait(0.6);
             }
             r.tap(slot(6));
             r.wait(0.6);
             stroke(r, {{100, 120}, {250, 90}, {400, 120}, {600, 90}});
             r.wait(0.3);
         }},
        // The eraser through the coloured body: the white page shows again along its path.
        {"colouring-erased", "Color_book",
         [](HeadlessRunner& r) {
             r.tap(kEraser);
             r.wait(0.6);
             stroke(r, {{120, 300}, {300, 250}, {480, 300}});
             r.wait(0.3);
         }},
        // Palette page 3, with its first colour chosen.
        {"colouring-palette-3", "Color_book",
         [](HeadlessRunner& r) {
             r.tap(kPaletteDown);
             r.wait(0.9);
             r.tap(kPaletteDown);
             r.wait(0.9);
             r.tap(slot(2));
             r.wait(0.5);
         }},
        // Page 2 coloured by taps of the fill tool alone: each tap fills one area up to its lines.
        {"colouring-filled", "Color_book",
         [](HeadlessRunner& r) {
             r.tap(kNextPage);
             r.wait(1.0);
             r.tap(kFill);
             r.wait(0.6);
             const std::pair<int, Vec2> taps[] = {
                 {9, {75, 565}},  {6, {165, 465}}, {6, {285, 435}}, {6, {465, 325}}, {6, {135, 265}},
                 {1, {415, 445}}, {4, {305, 215}}, {4, {445, 215}}, {2, {590, 295}}, {7, {30, 365}},
             };
             for (const auto& [swatch, at] : taps) {
                 r.tap(slot(swatch));
                 r.wait(0.6);
                 r.tap(at);
                 r.wait(0.1);
             }
         }},
        // The book left and opened again with every page in memory forgotten, as after a restart:
        // page 2 comes back from the store as it was coloured.
        {"colouring-restored", "Color_book",
         [](HeadlessRunner& r) {
             r.wait(1.5);
             leaveActivity(r);
             app::PaintedPages::instance().reset();
             goToActivity(r, 4, 1);
             r.wait(0.5);
         }},
    };
}

} // namespace host
