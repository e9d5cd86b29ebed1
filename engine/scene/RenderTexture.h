#pragma once
// A node that owns a CPU canvas (RGBA8 premultiplied, starts transparent) which other nodes can be
// drawn into between begin() and end(), and which shows itself as its content.
//
// Canvas coordinates: design points, origin at the screen's lower-left corner, so a node whose world
// position is (x, y) lands at canvas point (x, y) from the canvas's lower-left corner; a canvas may
// hold more than one pixel per point (kept at the output's resolution), and its content size is
// its size in points. The node shows the canvas centred on its position (anchor 0.5, 0.5).
//
// Small scaled or turned pictures drawn into the canvas go through the canvas's stamp cache
// (StampCache): brush dots cost about what unscaled stamps cost.
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/StampCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <memory>

namespace engine {

class RenderTexture : public Node {
public:
    static constexpr int kMaxSide = 8192;

    /// Autoreleased canvas of width x height pixels at pixelsPerPoint, or null for sizes <= 0 or >
    /// kMaxSide (or a scale that is not positive).
    static RenderTexture* create(int width, int height, Vec2 pixelsPerPoint = {1, 1});
    const char* className() const override { return "RenderTexture"; }

    /// Starts a drawing pass; drawNode() works only until end(), which counts the pass's drawing as
    /// one change of the canvas.
    void begin();
    void end();
    bool isDrawing() const { return m_renderer != nullptr; }
    /// Draws n and its subtree into the canvas (a detached node's position is its world position;
    /// an attached one goes through its parents' transforms). Ignored outside begin()/end().
    void drawNode(Node& n);
    /// Fills the whole canvas with color (not premultiplied), inside or outside a drawing pass.
    void clear(Color4B color);

    const Image& image() const { return m_texture->image(); }
    Texture* texture() const { return m_texture.get(); }
    const StampCache& stamps() const { return m_stamps; }

    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity) override;

protected:
    RenderTexture() = default;

private:
    RefPtr<Texture> m_texture;
    std::unique_ptr<Renderer> m_renderer;
    bool m_drew = false; ///< a node was drawn in this pass
    StampCache m_stamps;
};

} // namespace engine
