#pragma once
// Fills one area of a canvas with one colour, the area being bounded by the lines of another picture
// of the same size drawn over it (a colouring page over its paint layer): the pixels reached from
// the start by steps left, right, up and down without crossing a line pixel (alpha at least
// `lineAlpha`). The line pixels along the area's edge that are not fully opaque are filled too, up
// to `fringe` pixels into the line, so that no light seam shows through a line's soft edge.
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <vector>

namespace engine {

struct FloodFillDef {
    /// A lines pixel with at least this alpha bounds the area (0..255).
    std::uint8_t lineAlpha = 128;
    /// How many pixels the fill reaches into a line's soft edge (0: none).
    int fringe = 2;
};

class FloodFill {
public:
    /// Fills the area of canvas holding pixel (x, row), rows from the top. Both pictures must have
    /// the same size. Nothing happens on a line pixel or outside the pictures. Returns how many
    /// canvas pixels were written. `colour` is written as it is (premultiplied, like the canvas).
    int fill(Image& canvas, const Image& lines, int x, int row, Color4B colour, FloodFillDef def = {});

private:
    // Kept between fills, so that a fill allocates nothing once it has run.
    std::vector<std::uint8_t> m_mark;
    std::vector<int> m_spans;
    std::vector<int> m_edge, m_nextEdge;
};

} // namespace engine
