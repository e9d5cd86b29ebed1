#pragma once
// The area a small finger may hit for a picture it taps, drags or drops something onto: the
// picture's box, grown about its centre to at least kMinTouchSide design points each way. The
// picture itself is neither moved nor resized. Where two such areas overlap, the picture whose
// centre is nearer wins.
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <limits>

namespace app {

/// Design points each way that a child's touch area always has at least.
inline constexpr float kMinTouchSide = 64;

/// The box grown about its centre to at least minW × minH (never shrunk). A box of no size (a
/// picture kept at scale 0) stays without any: it shows nothing, so nothing is there to hit.
inline engine::Rect touchArea(const engine::Rect& box, float minW, float minH)
{
    if (box.size.width <= 0 || box.size.height <= 0)
        return box;
    const float w = box.size.width < minW ? minW : box.size.width;
    const float h = box.size.height < minH ? minH : box.size.height;
    const float cx = box.origin.x + box.size.width / 2;
    const float cy = box.origin.y + box.size.height / 2;
    return {cx - w / 2, cy - h / 2, w, h};
}

inline float distanceSquared(engine::Vec2 a, engine::Vec2 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

inline engine::Vec2 centreOf(const engine::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

/// Of nodes[first..last] (numbered, null allowed), the number of the one whose touch area meets
/// `probe` (a point is a rectangle of no size) and whose centre lies nearest the probe's centre;
/// 0 when none. `minW` and `minH` are kMinTouchSide in the nodes' parent space. `eligible(i)`
/// leaves out the numbers that may not be hit now.
template <class Nodes, class Eligible>
int nearestTouched(const Nodes& nodes, int first, int last, const engine::Rect& probe, float minW, float minH,
                   Eligible eligible)
{
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    const engine::Vec2 at = centreOf(probe);
    for (int i = first; i <= last; ++i) {
        const engine::Node* node = nodes[i];
        if (!node || !eligible(i))
            continue;
        const engine::Rect box = node->boundingBox();
        const engine::Rect area = touchArea(box, minW, minH);
        if (area.size.width <= 0 || area.size.height <= 0)
            continue;
        const bool meets = probe.size.width <= 0 && probe.size.height <= 0 ? area.containsPoint(at) : area.intersectsRect(probe);
        if (!meets)
            continue;
        const float d = distanceSquared(centreOf(box), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace app
