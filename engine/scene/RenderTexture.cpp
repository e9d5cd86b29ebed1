#include "engine/scene/RenderTexture.h"

#include "engine/scene/SceneDrawing.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, Vec2 pixelsPerPoint)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !(pixelsPerPoint.x > 0) ||
        !(pixelsPerPoint.y > 0))
        return nullptr;
    Image canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    auto* rt = new RenderTexture();
    rt->m_texture = Texture::create(std::move(canvas), "RenderTexture");
    rt->m_texture->setPixelsPerPoint(pixelsPerPoint);
    rt->setContentSize(rt->m_texture->pointSize());
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->autorelease();
    return rt;
}

void RenderTexture::begin()
{
    if (!m_renderer) {
        // Points of the canvas onto its pixels.
        m_renderer = std::make_unique<Renderer>(m_texture->mutableImage(), m_texture->pointSize());
        m_renderer->setStampCache(&m_stamps);
    }
}

void RenderTexture::end()
{
    // Once per pass, not per node drawn: the canvas's kept facts (opacity and the like) are found
    // again, and its pixels count as changed for the next frame.
    if (m_drew)
        m_texture->mutableImage();
    m_drew = false;
    m_renderer.reset();
}

void RenderTexture::drawNode(Node& n)
{
    if (!m_renderer)
        return;
    // Canvas points are design points from the screen's corner: the world transform is the mapping.
    const Affine parentToWorld = n.parent() ? n.parent()->nodeToWorldTransform() : Affine::identity();
    m_drew = true;
    visit(*m_renderer, n, m_renderer->targetFromDesign() * parentToWorld, 255);
}

void RenderTexture::clear(Color4B color) { Renderer(m_texture->mutableImage()).clear(color); }

void RenderTexture::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity)
{
    const Size points = m_texture->pointSize();
    renderer.drawQuad(*m_texture, Rect{0, 0, points.width, points.height}, nodeToTarget, {255, 255, 255, opacity},
                      BlendFunc{});
}

} // namespace engine
