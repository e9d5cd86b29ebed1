/*
 * Draws a small scaled or turned picture by resampling it once per transform into a texture of its
 * own, then copying that texture to a whole-pixel position. draw() returns false before touching
 * the target when picture, blend or transform does not qualify, leaving the quad to its caller.
 * The linear part and the quarter-pixel phase go into the key with texture and rect; whole pixel,
 * colour and blend matter only to the final copy, so dots in different places and colours share an
 * entry.
 */
#include "engine/render/StampCache.h"

#include "engine/core/Numbers.h"

#include "engine/render/Blend.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool finite(double v) { return std::isfinite(v); }

bool isStampBlend(BlendFunc fn) { return blend::isSourceOver(fn) || blend::isDestinationOut(fn); }

// A turn and a uniform scale (with or without a mirror): what leaves a round picture round.
bool isSimilarity(const Affine& m, double& scale)
{
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    scale = sx;
    // Equal column lengths and a near-zero dot product; the determinant's sign is not looked at,
    // so mirrors pass. For a = 0, b = 2, c = -2, d = 0 both lengths are 2, the dot product is 0
    // and scale is 2.
    return sx > 0 && std::fabs(sx - sy) <= 1e-5 * sx && std::fabs(m.a * m.c + m.b * m.d) <= 1e-5 * sx * sy;
}

std::size_t mix(std::size_t h, std::uint32_t v) { return (h ^ v) * 0x100000001b3ull; }

} // namespace

std::size_t StampCache::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<const void*>{}(k.texture);
    for (float f : k.rect)
        h = mix(h, numbers::bitsOf(f));
    for (float f : k.linear)
        h = mix(h, numbers::bitsOf(f));
    return mix(mix(h, static_cast<std::uint32_t>(k.phaseX)), static_cast<std::uint32_t>(k.phaseY));
}

void StampCache::clear()
{
    m_entries.clear();
    m_bytes = 0;
}

bool StampCache::draw(Renderer& renderer, const Texture& texture, const Rect& rect, const Affine& quadToTarget,
                      Color4B color, BlendFunc fn)
{
    const Image& tex = texture.image();
    // A stamp made before its picture was first written through mutableImage() holds the old
    // pixels; refusing such pictures here keeps that entry from being used.
    if (!isStampBlend(fn) || color.a == 0 || texture.changesInPlace() || tex.width <= 0 || tex.height <= 0 ||
        tex.width > Texture::kMaxBlockSide || tex.height > Texture::kMaxBlockSide)
        return false;
    Affine m = quadToTarget;
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1)
        return false; // already a straight copy
    const double rw = rect.size.width, rh = rect.size.height;
    // Written as !(rw > 0) so that NaN is refused too: a key holding NaN does not equal itself,
    // and its entry could not be found again.
    if (!(rw > 0) || !(rh > 0) || !finite(m.a) || !finite(m.b) || !finite(m.c) || !finite(m.d) || !finite(m.tx) ||
        !finite(m.ty) || !finite(rect.origin.x) || !finite(rect.origin.y))
        return false;

    // A round picture turned is the same picture unturned, about the same centre.
    double scale = 0;
    const bool whole = rect.origin.x == 0 && rect.origin.y == 0 && rw == tex.width && rh == tex.height;
    if (whole && texture.isRound() && isSimilarity(m, scale)) {
        const Vec2 centre = m.apply({static_cast<float>(rw / 2), static_cast<float>(rh / 2)});
        const auto s = static_cast<float>(scale);
        // The centre stays where the turn put it. For a 10 x 10 picture with a = 0, b = 2, c = -2,
        // d = 0 and tx = ty = 50 it lands on (40, 60), so the unturned picture starts at (30, 50).
        m = Affine{s, 0, 0, s, centre.x - static_cast<float>(scale * rw / 2), centre.y - static_cast<float>(scale * rh / 2)};
    }

    // The snapped position: a whole pixel and a phase.
    const double qx = std::floor(static_cast<double>(m.tx) * kPhases + 0.5), qy = std::floor(static_cast<double>(m.ty) * kPhases + 0.5);
    // Must come before the casts: converting a double beyond the range of long long is undefined.
    // NaN fails here too.
    if (!(std::fabs(qx) < 1e9) || !(std::fabs(qy) < 1e9))
        return false;
    const auto whole4x = static_cast<long long>(qx), whole4y = static_cast<long long>(qy);
    // Integer division truncates toward zero, so negatives are shifted first to round down, which
    // keeps the phase in 0..3. tx = -0.3 gives qx = -1, px = -1 and phase 3: position -0.25.
    const long long px = (whole4x >= 0 ? whole4x : whole4x - (kPhases - 1)) / kPhases;
    const long long py = (whole4y >= 0 ? whole4y : whole4y - (kPhases - 1)) / kPhases;
    const int phaseX = static_cast<int>(whole4x - px * kPhases), phaseY = static_cast<int>(whole4y - py * kPhases);

    const Key key{&texture, {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}, {m.a, m.b, m.c, m.d}, phaseX, phaseY};
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        // The quad's extent from the snapped pixel, one pixel wider for the soft edge.
        const double fx = static_cast<double>(phaseX) / kPhases, fy = static_cast<double>(phaseY) / kPhases;
        const double xs[4] = {fx, m.a * rw + fx, m.c * rh + fx, m.a * rw + m.c * rh + fx};
        const double ys[4] = {fy, m.b * rw + fy, m.d * rh + fy, m.b * rw + m.d * rh + fy};
        // A 10-pixel side at scale 2 and phase 1 spans 0.25 to 20.25, so x0 = -1, x1 = 22 and the
        // canvas is 23 wide.
        const double x0 = std::floor(*std::min_element(xs, xs + 4)) - 1, x1 = std::ceil(*std::max_element(xs, xs + 4)) + 1;
        const double y0 = std::floor(*std::min_element(ys, ys + 4)) - 1, y1 = std::ceil(*std::max_element(ys, ys + 4)) + 1;
        if (!(x1 - x0 <= kMaxStampSide) || !(y1 - y0 <= kMaxStampSide))
            return false;
        Image canvas;
        canvas.width = static_cast<int>(x1 - x0);
        canvas.height = static_cast<int>(y1 - y0);
        canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
        Renderer resample(canvas);
        resample.drawQuadInPixels(texture, rect,
                          Affine{m.a, m.b, m.c, m.d, static_cast<float>(fx - x0), static_cast<float>(fy - y0)},
                          {255, 255, 255, 255}, BlendFunc{});
        const std::size_t bytes = canvas.pixels.size();
        // A stamp of the largest size takes 256 * 256 * 4 = 262144 bytes, so 96 of them fill
        // kMaxBytes exactly and the next one empties the cache.
        if (m_entries.size() >= kMaxEntries || m_bytes + bytes > kMaxBytes)
            clear();
        Entry entry;
        entry.source = const_cast<Texture*>(&texture);
        entry.stamp = Texture::create(std::move(canvas), texture.name());
        entry.offsetX = static_cast<int>(x0);
        entry.offsetY = static_cast<int>(y0);
        m_bytes += bytes;
        found = m_entries.emplace(key, std::move(entry)).first;
    }
    const Entry& e = found->second;
    const Texture& stamp = *e.stamp;
    renderer.drawQuad(stamp, Rect{0, 0, static_cast<float>(stamp.width()), static_cast<float>(stamp.height())},
                      Affine::translation(static_cast<float>(px + e.offsetX), static_cast<float>(py + e.offsetY)), color, fn);
    return true;
}

} // namespace engine
