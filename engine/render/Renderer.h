#pragma once
// The software renderer: draws textured quads into an RGBA8 picture (premultiplied alpha, top row
// first), with a full affine transform, smooth (bilinear) sampling where the quad is scaled or turned,
// a colour tint, an opacity and per-quad blend factors. One renderer serves the window, screenshots
// and render textures, so all of them show the same pixels. It knows pictures and pixels only: what
// walks the scene graph into it lives in scene/ (SceneDrawing.h).
//
// Coordinates: the renderer maps a target space with y upwards and its origin at the lower-left
// corner of the picture onto the picture's pixels; targetFromDesign() scales design points into it.
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/Blend.h"

#include <cstdint>

namespace engine {

class DrawList;
class StampCache;

class Renderer {
public:
    /// Draws into target, which must stay alive and keep its size while the renderer is used.
    /// designSize is the space that is stretched over the whole picture (exact fit); by default,
    /// one design point per pixel.
    explicit Renderer(Image& target);
    Renderer(Image& target, Size designSize);

    Image& target() { return m_target; }
    /// Maps design points (y up) to target space (pixels, y up, origin at the lower-left corner).
    const Affine& targetFromDesign() const { return m_targetFromDesign; }

    /// Fills the clip (the whole picture unless narrowed) with color (not premultiplied; stored
    /// premultiplied).
    void clear(Color4B color);
    /// The same, left to the next drawing call: when that is an opaque picture that covers every
    /// pixel of the clip (a screen's background), the fill would be hidden and is skipped. finish()
    /// fills when nothing was drawn. A frame drawn in bands clears each band so.
    void clearBeforeDrawing(Color4B color);
    /// Carries out a clear still pending; call when done drawing.
    void finish();
    /// Draws rect (the texture's points, Texture::pixelsPerPoint; origin at the picture's top-left)
    /// of texture as a quad whose own space runs from (0, 0) at the rect's lower-left corner to
    /// (rect width, rect height), y up;
    /// quadToTarget maps that space into target space. color's rgb tints and its alpha is the opacity
    /// (both 0..255, not premultiplied).
    void drawQuad(const Texture& texture, const Rect& rect, const Affine& quadToTarget, Color4B color, BlendFunc blend);
    /// drawQuad with rect in the texture's pixels and quadToTarget mapping a space of its pixels: for
    /// callers that work in pixels already (the stamp cache resampling a picture).
    void drawQuadInPixels(const Texture& texture, const Rect& rect, const Affine& quadToTarget, Color4B color,
                          BlendFunc blend);
    /// Blends a solid colour (not premultiplied) over a rectangle of target space, source over
    /// (within the clip).
    void fillRect(const Rect& targetRect, Color4B color);

    /// Draws small scaled or turned pictures through `stamps` (see StampCache), or directly when
    /// null (the default). Canvases that are stamped into use one; frames and screenshots do not.
    void setStampCache(StampCache* stamps) { m_stamps = stamps; }

    /// While list is set (null ends it), the drawing calls (drawQuad, drawQuadInPixels, fillRect,
    /// clear, clearBeforeDrawing, finish) are recorded into it with the clip they are made under
    /// instead of drawn, and every picture's lazily kept facts are worked out (Texture::workOutFacts),
    /// so that the list can be drawn later, in parts, on other threads (DrawList::drawInto).
    void recordInto(DrawList* list) { m_record = list; }

    /// The pixels drawing may change: columns [x0, x1) and rows [y0, y1) counted from the top. The
    /// whole picture at first; narrowed while a node with a clip rect (Node::setClipRect) and its
    /// children draw.
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    const Clip& clip() const { return m_clip; }
    /// Sets the clip, kept inside the picture.
    void setClip(const Clip& clip);
    /// Narrows the clip to part, as drawing only part of a picture again does: the pixels inside
    /// stay those the calls give under the clip as set (samples keep their places).
    void narrowClip(const Clip& part);

    /// How the rows of scaled, unturned pictures, and small pictures drawn whole from their pixel
    /// blocks (brush dots), are drawn, for every renderer of the process. All three give the same
    /// pixels; tests compare them. Fastest: AVX2 where the processor has it, else SSE2. Sse2: SSE2.
    /// SampleBySample: each scaled sample from its own four texels, as turned rows are (blocks: SSE2).
    enum class ScaledRows { Fastest, Sse2, SampleBySample };
    static void setScaledRows(ScaledRows how);

    /// What drawQuad did since construction or the last resetStats(): for benchmarks and tests.
    struct Stats {
        std::uint64_t quads = 0;        ///< drawQuad calls
        std::uint64_t directQuads = 0;  ///< drawn by straight texel copy (unscaled, unturned, on the grid)
        std::uint64_t smoothQuads = 0;  ///< drawn with bilinear sampling
        std::uint64_t stampedQuads = 0; ///< drawn from the stamp cache (each also counted as a direct copy)
        std::uint64_t skippedClears = 0; ///< clears left out because the first picture hid them
    };
    const Stats& stats() const { return m_stats; }
    void resetStats() { m_stats = {}; }

private:
    bool targetUsable() const;
    bool hidesWholeTarget(const Texture& texture, const Rect& rect, const Affine& m, Color4B color, BlendFunc fn) const;
    void clearIfPending();
    void fillClip(const Clip& area, Color4B color);
    /// Appends a call of DrawList's kind `kind` under the clip, to the list being recorded.
    void record(int kind, const Texture* texture, const Rect& rect, const Affine& m, Color4B color, BlendFunc fn);

    Image& m_target;
    Affine m_targetFromDesign;
    Stats m_stats;
    StampCache* m_stamps = nullptr;
    DrawList* m_record = nullptr;
    Clip m_clip;
    Clip m_layoutClip; ///< the clip as set, before narrowClip
    bool m_clearPending = false;
    Color4B m_pendingClear;
    Clip m_pendingClip;
};

} // namespace engine
