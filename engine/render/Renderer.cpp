#include "engine/render/Renderer.h"

// Placeholder so that everything links while the drawing code is written.
namespace engine {

Renderer::Renderer(Image& target) : Renderer(target, Size{static_cast<float>(target.width), static_cast<float>(target.height)}) {}

Renderer::Renderer(Image& target, Size designSize) : m_target(target)
{
    const float w = designSize.width > 0 ? static_cast<float>(target.width) / designSize.width : 1.0f;
    const float h = designSize.height > 0 ? static_cast<float>(target.height) / designSize.height : 1.0f;
    m_targetFromDesign = Affine{w, 0, 0, h, 0, 0};
}

void Renderer::clear(Color4B) {}
void Renderer::drawQuad(const Texture&, const Rect&, const Affine&, Color4B, BlendFunc) {}
void Renderer::fillRect(const Rect&, Color4B) {}
void Renderer::visit(Node&, const Affine&, std::uint8_t) {}

void renderFrame(Image& frame)
{
    frame.width = 1024;
    frame.height = 768;
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 0);
}

} // namespace engine
