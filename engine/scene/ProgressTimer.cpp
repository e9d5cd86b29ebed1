/*
 * Shows a sprite's picture cut to a percentage: draw() takes the cut from visibleRect() and maps
 * it to both the texture and the node. The sprite is held, not added as a child, so its own
 * transform plays no part. A new timer is Radial and draws nothing until setType(Type::Bar).
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite)
        return nullptr;
    auto* p = new ProgressTimer();
    p->m_sprite = sprite;
    // Taken once here; a later change of the sprite's size does not reach visibleRect().
    p->setContentSize(sprite->contentSize());
    p->autorelease();
    return p;
}

void ProgressTimer::setPercentage(float p) { changes::set(m_percentage, std::clamp(p, 0.0f, 100.0f)); }

Rect ProgressTimer::visibleRect() const
{
    const Size s = contentSize();
    const float f = m_percentage / 100.0f;
    auto cut = [&](float length, float rate, float mid, float& start, float& extent) {
        // With rate 0 the axis is whole; with rate 1 it shows f of its length, spreading out from mid.
        const float shown = length * (1.0f - rate + rate * f);
        // Length 200, rate 1, mid 0.5 at 25%: shown is 50, start 100 - 25 = 75.
        start = std::clamp(mid * length - shown * mid, 0.0f, length);
        extent = std::min(shown, length - start);
    };
    Rect r;
    cut(s.width, m_barChangeRate.x, m_midpoint.x, r.origin.x, r.size.width);
    cut(s.height, m_barChangeRate.y, m_midpoint.y, r.origin.y, r.size.height);
    return r;
}

void ProgressTimer::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity)
{
    if (m_type != Type::Bar || !m_sprite || !m_sprite->texture())
        return;
    const Rect vis = visibleRect();
    // Written negated so that NaN sizes are turned away too.
    if (!(vis.size.width > 0) || !(vis.size.height > 0))
        return;
    // The node's content is the sprite's picture rect, y up; the texture rect counts from its top.
    const Rect pic = m_sprite->textureRect();
    // With height 100, a visible y of 0..25 starts 75 below the picture's top.
    const Rect part{pic.origin.x + vis.origin.x, pic.origin.y + (pic.size.height - vis.maxY()), vis.size.width,
                    vis.size.height};
    const Color3B c = m_sprite->color();
    // Adding 127 rounds to nearest: 128 * 128 gives 64.
    const auto alpha = static_cast<std::uint8_t>((m_sprite->opacity() * opacity + 127) / 255);
    renderer.drawQuad(*m_sprite->texture(), part, nodeToTarget * Affine::translation(vis.origin.x, vis.origin.y),
                      {c.r, c.g, c.b, alpha}, m_sprite->blendFunc());
}

} // namespace engine
