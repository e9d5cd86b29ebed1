#pragma once
// A picture the renderer can draw: owns its decoded Image (RGBA8, premultiplied, top row first).
// CPU-side only; a GPU backend may upload image() and is told of changes by whoever writes
// through mutableImage(). A texture from a file may be made before its pixels are decoded (its
// size comes from the file's header): whatever reads the pixels first waits for them.
#include "engine/core/Changes.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class PictureJob;

class Texture : public Ref {
public:
    /// Autoreleased texture owning image; name is what it was loaded as (for dumps and logs).
    static Texture* create(Image image, std::string name);

    /// Autoreleased texture of width x height pixels whose pixels job decodes. Should the decode
    /// fail, the texture keeps its size and holds no pixels: drawn, it shows nothing.
    static Texture* createDecoding(int width, int height, std::string name, std::shared_ptr<PictureJob> job);

    /// Pixels across.
    int width() const { return m_sized ? m_width : m_image.width; }
    /// Pixels down.
    int height() const { return m_sized ? m_height : m_image.height; }
    const std::string& name() const { return m_name; }
    /// Pixels per design point along each axis: 1 for a pack picture, 2 for one made at twice the
    /// size, a canvas's own for one kept at the output's resolution. Rects the renderer is given
    /// are in points, so a picture keeps its size in points whatever its pixels.
    Vec2 pixelsPerPoint() const { return m_pixelsPerPoint; }
    void setPixelsPerPoint(Vec2 scale) { changes::set(m_pixelsPerPoint, scale); }
    /// The picture's size in design points.
    Size pointSize() const
    {
        return {static_cast<float>(width()) / m_pixelsPerPoint.x, static_cast<float>(height()) / m_pixelsPerPoint.y};
    }
    /// The pixels (waiting for their decode, if it runs still).
    const Image& image() const
    {
        if (m_job)
            adoptDecoded();
        return m_image;
    }
    /// True while the pixels are still being decoded elsewhere.
    bool decoding() const;
    /// Takes the decoded pixels in, waiting for them if need be; nothing once they are in.
    void adoptDecoded() const;
    /// The pixels, for render textures that draw into them. Forgets the cached opacity, so that
    /// callers who write the pixels later get it recomputed on the next isOpaque().
    Image& mutableImage()
    {
        if (m_job)
            adoptDecoded();
        m_sized = false;
        changes::note();
        m_contentId = nextContentId();
        m_opacityKnown = false;
        m_dynamic = true;
        m_roundKnown = false;
        m_seeThroughKnown = false;
        m_spans.clear();
        if (m_runsKnown) {
            m_runs = {};
            m_runsKnown = false;
        }
        if (m_blocksKnown) {
            m_blocks = {};
            m_blocksKnown = false;
        }
        return m_image;
    }
    /// Names these pixels: no two textures share one, and a texture's changes when its pixels do
    /// (written through mutableImage(), or taken in from their decode). A frame drawn only where it
    /// changed compares these, never the texture's address, which a later texture may reuse.
    std::uint64_t contentId() const { return m_contentId; }
    /// True when every pixel has alpha 255 (lets the renderer copy rows instead of blending).
    /// Computed on first use after a change and cached.
    bool isOpaque() const;

    /// Per picture row: the columns [left, right) outside which every pixel is transparent, and the
    /// longest run [opaqueLeft, opaqueRight) of fully opaque pixels (empty when there is none). Lets
    /// the renderer skip what adds nothing and copy what hides everything. Computed on first use;
    /// empty for pictures written through mutableImage() (canvases change too often to be worth it).
    struct RowSpan {
        int left = 0, right = 0;
        int opaqueLeft = 0, opaqueRight = 0;
    };
    const std::vector<RowSpan>& rowSpans() const;

    /// Per picture row: the runs [left, right) of columns holding anything but fully transparent
    /// pixels, where runs less than kRunGap apart count as one. Line art on a clear sheet is mostly
    /// gaps, which the renderer skips. Computed on first use; null for pictures written through
    /// mutableImage().
    struct Run {
        int left = 0, right = 0;
    };
    struct RowRuns {
        std::vector<Run> runs;
        std::vector<std::uint32_t> first; ///< row y has runs[first[y]] .. runs[first[y + 1] - 1]
    };
    static constexpr int kRunGap = 8;
    const RowRuns* rowRuns() const;

    /// The picture cut into groups of four pixels along each row (x a multiple of 4), for drawing a
    /// whole small picture (brush dots, icons) without per-row work: groups that are fully opaque,
    /// groups with anything else but not fully transparent, and the single non-transparent pixels
    /// past a row's last whole group. Two neighbours of one kind make one entry of eight pixels
    /// (paired from the left); the rest stay alone. Fully transparent groups are left out.
    struct PixelBlocks {
        struct At {
            std::uint16_t x, y;
        };
        /// Two mixed groups widened for blending: each channel as 16 bits, and beside it 255 - alpha
        /// of its pixel, so that the blend needs no unpacking or alpha spreading of its own. Each
        /// array holds the first group's half, then the second's: the order in which a 256-bit
        /// register unpacks two groups, so that AVX2 blends both in one step and SSE2 one at a time
        /// from the same record.
        struct alignas(32) WidePair {
            std::uint16_t low[2][8];  ///< pixels 0 and 1 of each group
            std::uint16_t high[2][8]; ///< pixels 2 and 3
            std::uint16_t inverseAlphaLow[2][8];
            std::uint16_t inverseAlphaHigh[2][8];
        };
        std::vector<At> opaque8, opaque4, mixed8, mixed4, single;
        std::vector<WidePair> mixed8Wide; ///< one per mixed8 entry: its groups at x and x + 4
        std::vector<WidePair> mixedWide;  ///< mixed4[i] is mixedWide[i / 2], group i % 2
    };
    /// Pictures up to this size on both sides get pixel blocks.
    static constexpr int kMaxBlockSide = 64;
    /// Computed on first use; null for larger pictures and for pictures written through mutableImage().
    const PixelBlocks* pixelBlocks() const { return m_blocksKnown ? &m_blocks : findPixelBlocks(); }

    /// True for a square picture that a turn leaves as it is, but for resampling noise (a round brush
    /// dot): nothing outside its inscribed circle, and turned about its centre by 15, 30 or 45 degrees
    /// no texel differs by more than kRoundMaxDifference levels, nor all of them by more than
    /// kRoundMeanDifference on average. Only small pictures (kMaxBlockSide) are examined; computed on
    /// first use; false for pictures written through mutableImage().
    bool isRound() const;
    static constexpr int kRoundMaxDifference = 64;
    static constexpr double kRoundMeanDifference = 6.0;
    /// The smallest box (texture pixels, origin at the picture's top-left) holding every pixel that is
    /// not fully opaque: where what lies below can show through. Empty for an opaque picture.
    /// Computed on first use.
    Rect seeThroughBox() const;
    /// True once the pixels have been written through mutableImage() (a canvas).
    bool changesInPlace() const { return m_dynamic; }

    /// Takes the pixels in and works out now what a renderer drawing them reads lazily (opacity, row
    /// spans, row runs, pixel blocks; not roundness, which only a stamp cache asks), so that renderers
    /// on other threads then only read this texture. Call on the thread that owns it, before handing it to them, and write nothing through
    /// mutableImage() until they are done.
    void workOutFacts() const;

private:
    const PixelBlocks* findPixelBlocks() const;
    static std::uint64_t nextContentId();
    Texture(Image image, std::string name) : m_image(std::move(image)), m_name(std::move(name)) {}

    mutable Image m_image;
    mutable std::uint64_t m_contentId = nextContentId();
    std::string m_name;
    Vec2 m_pixelsPerPoint{1, 1};
    mutable std::shared_ptr<PictureJob> m_job; ///< the decode whose pixels are not taken in yet
    mutable bool m_sized = false; ///< width and height come from the file's header (pixels pending or failed)
    int m_width = 0, m_height = 0;
    mutable bool m_opacityKnown = false;
    mutable bool m_opaque = false;
    mutable bool m_spansKnown = false;
    bool m_dynamic = false;
    mutable std::vector<RowSpan> m_spans;
    mutable bool m_blocksKnown = false;
    mutable PixelBlocks m_blocks;
    mutable bool m_runsKnown = false;
    mutable RowRuns m_runs;
    mutable bool m_seeThroughKnown = false;
    mutable Rect m_seeThrough;
    mutable bool m_roundKnown = false;
    mutable bool m_round = false;
};

} // namespace engine
