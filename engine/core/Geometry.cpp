/*
 * Inverts affine transforms and finds the bounding box of a transformed rectangle.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace engine {

Affine Affine::inverse() const
{
    const float det = a * d - b * c;
    if (det == 0.0f)
        return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone through the inverted matrix: with a = d = 2, b = c = 0 and tx = 6,
    // det is 4 and r.tx = -12 / 4 = -3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect Affine::applyToRect(const Rect& r) const
{
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
