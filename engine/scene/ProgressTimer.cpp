#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (!sprite)
        return nullptr;
    auto* p = new ProgressTimer();
    p->m_sprite = sprite;
    p->setContentSize(sprite->contentSize());
    p->autorelease();
    return p;
}

void ProgressTimer::setPercentage(float p) { m_percentage = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::visibleRect() const
{
    const Size s = contentSize();
    const float f = m_percentage / 100.0f;
    auto cut = [&](float length, float rate, float mid, float& start, float& extent) {
        // With rate 0 the axis is whole; with rate 1 it shows f of its length, spreading out from mid.
        const float shown = length * (1.0f - rate + rate * f);
        start = std::clamp(mid * length - shown * mid, 0.0f, length);
        extent = std::min(shown, length - start);
    };
    Rect r;
    cut(s.width, m_barChangeRate.x, m_midpoint.x, r.origin.x, r.size.width);
    cut(s.height, m_barChangeRate.y, m_midpoint.y, r.origin.y, r.size.height);
    return r;
}

} // namespace engine
