/*
 * Paints a connected area of the canvas in two passes that share m_mark. The first takes seeds
 * from a stack, widens each into a horizontal span and seeds the neighbouring rows, collecting in
 * m_edge the line pixels it touches. The second starts from m_edge and works into the lines one
 * ring at a time. The buffers are members, so one object can run only one fill at a time.
 */
#include "engine/render/FloodFill.h"

#include <cstring>

namespace engine {

namespace {
constexpr std::uint8_t kUnseen = 0, kFilled = 1, kEdge = 2;
}

int FloodFill::fill(Image& canvas, const Image& lines, int x, int row, Color4B colour, FloodFillDef def)
{
    const int w = canvas.width, h = canvas.height;
    // All checks come before the first write, so a refused fill leaves the canvas untouched.
    if (w <= 0 || h <= 0 || w != lines.width || h != lines.height || x < 0 || row < 0 || x >= w || row >= h)
        return 0;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (canvas.pixels.size() < count * 4 || lines.pixels.size() < count * 4)
        return 0;
    const std::uint8_t* line = lines.pixels.data();
    auto alpha = [&](std::size_t i) { return line[i * 4 + 3]; };
    // With lineAlpha 128, alpha 127 is open and 128 is line; with 0 nothing is open and the fill
    // returns 0.
    auto open = [&](std::size_t i) { return alpha(i) < def.lineAlpha; };
    const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    if (!open(start))
        return 0;

    const std::uint8_t bytes[4] = {colour.r, colour.g, colour.b, colour.a};
    std::uint8_t* out = canvas.pixels.data();
    auto paint = [&](std::size_t i) { std::memcpy(out + i * 4, bytes, 4); };
    m_mark.assign(count, kUnseen);
    // The previous fill may have stopped at its fringe limit with pixels still queued here.
    m_edge.clear();
    auto seeLine = [&](std::size_t i) {
        if (m_mark[i] == kUnseen) {
            m_mark[i] = kEdge;
            m_edge.push_back(static_cast<int>(i));
        }
    };

    // Scanline fill: each span is filled whole, then the rows above and below seed their runs.
    int written = 0;
    m_spans.clear();
    m_spans.push_back(static_cast<int>(start));
    while (!m_spans.empty()) {
        const std::size_t seed = static_cast<std::size_t>(m_spans.back());
        m_spans.pop_back();
        // Spans above and below can both seed the same run, so a seed may be filled by the time it
        // is popped.
        if (m_mark[seed] != kUnseen)
            continue;
        // Indices run on from row to row, so the span must be held to its own: in a picture 5
        // wide, seed 7 may widen only within 5 to 9.
        const std::size_t rowStart = seed - seed % static_cast<std::size_t>(w);
        const std::size_t rowEnd = rowStart + static_cast<std::size_t>(w);
        std::size_t left = seed, right = seed + 1;
        while (left > rowStart && open(left - 1) && m_mark[left - 1] == kUnseen)
            --left;
        while (right < rowEnd && open(right) && m_mark[right] == kUnseen)
            ++right;
        for (std::size_t i = left; i < right; ++i) {
            m_mark[i] = kFilled;
            paint(i);
        }
        written += static_cast<int>(right - left);
        if (left > rowStart && !open(left - 1))
            seeLine(left - 1);
        if (right < rowEnd && !open(right))
            seeLine(right);
        for (const int dir : {-1, 1}) {
            if ((dir < 0 && rowStart == 0) || (dir > 0 && rowEnd == count))
                continue;
            const std::size_t offset = static_cast<std::size_t>(w);
            bool inRun = false;
            for (std::size_t i = left; i < right; ++i) {
                const std::size_t n = dir < 0 ? i - offset : i + offset;
                if (!open(n)) {
                    seeLine(n);
                    inRun = false;
                } else if (m_mark[n] == kUnseen) {
                    // One seed per unbroken run is enough, since it widens both ways when popped,
                    // even past this span. Open, open, line, open gives two seeds.
                    if (!inRun)
                        m_spans.push_back(static_cast<int>(n));
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }

    // Into the lines' soft edge, ring by ring; a fully opaque line pixel hides the paint: it ends there.
    for (int ring = 0; ring < def.fringe && !m_edge.empty(); ++ring) {
        m_nextEdge.clear();
        for (const int e : m_edge) {
            const std::size_t i = static_cast<std::size_t>(e);
            // Skipped before its neighbours are looked at, so the paint cannot pass through an
            // opaque pixel to soft ones behind it.
            if (alpha(i) == 255)
                continue;
            paint(i);
            ++written;
            const std::size_t cx = i % static_cast<std::size_t>(w);
            const auto reach = [&](std::size_t n) {
                // Only line pixels are taken, so an open area across a thin line stays unpainted.
                // Marking on queueing keeps a pixel from being painted and counted twice.
                if (!open(n) && m_mark[n] == kUnseen) {
                    m_mark[n] = kEdge;
                    m_nextEdge.push_back(static_cast<int>(n));
                }
            };
            // Without the column checks, the first pixel of a row would reach the last one of the
            // row before.
            if (cx > 0)
                reach(i - 1);
            if (cx + 1 < static_cast<std::size_t>(w))
                reach(i + 1);
            if (i >= static_cast<std::size_t>(w))
                reach(i - static_cast<std::size_t>(w));
            if (i + static_cast<std::size_t>(w) < count)
                reach(i + static_cast<std::size_t>(w));
        }
        m_edge.swap(m_nextEdge);
    }
    return written;
}

} // namespace engine
