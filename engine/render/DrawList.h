#pragma once
// A frame's drawing calls, recorded once and drawn again into parts of the frame: a frame drawn in
// horizontal bands records on the thread that owns the scene (which walks it once and takes every
// picture's pixels in), then each band draws the list with a renderer of its own, clipped to its
// rows, on a thread of its own. Rows depend only on their own y, so the bands give the pixels of
// one renderer drawing the frame whole.
#include "engine/core/Geometry.h"
#include "engine/render/Blend.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Texture;

class DrawList {
public:
    /// Draws every call into renderer, each under the clip it was recorded with narrowed to
    /// renderer's clip (a band); a call whose clip misses the band is left out, as drawing the band
    /// directly leaves it out. The renderer's clip is as before afterwards. Reads the textures only.
    void drawInto(Renderer& renderer) const;

    /// The pixels that may differ between this list drawn and `before` drawn, into a picture of the
    /// same size holding before's pixels: the box of every call one has and the other has not (or has
    /// otherwise), found by matching the lists' common beginning and end, and between them call by
    /// call where both have the same number. Empty when the lists draw alike. Reads no texture: a
    /// call keeps its picture's contentId, so before's textures may be gone.
    Renderer::Clip changedSince(const DrawList& before) const;

    void clear() { m_calls.clear(); }
    bool empty() const { return m_calls.empty(); }
    std::size_t size() const { return m_calls.size(); }

private:
    friend class Renderer;
    enum class Kind { Quad, Fill, Clear, ClearBeforeDrawing, Finish };
    struct Call {
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr; ///< alive while the frame draws: the scene holds it
        Rect rect;                        ///< Quad: texture pixels; Fill: target space
        Affine quadToTarget;              ///< Quad: as drawQuadInPixels takes it
        Color4B color;
        BlendFunc blend;
        Renderer::Clip clip;
        Renderer::Clip bounds;       ///< the pixels the call may write: within clip, some to spare
        std::uint64_t content = 0;   ///< Quad: the picture's Texture::contentId when recorded
        bool drawsLike(const Call& o) const;
    };
    std::vector<Call> m_calls;
};

} // namespace engine
