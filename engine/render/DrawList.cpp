/*
 * Replays recorded drawing calls into a renderer and works out which pixels differ between two
 * recordings. drawInto keeps the recorded order, so later calls land over earlier ones, and leaves
 * the list itself unchanged. changedSince pairs the calls of two lists through drawsLike and joins
 * the bounds of those left unpaired. Clips and bounds are half-open: x1 and y1 lie just outside.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

void DrawList::drawInto(Renderer& renderer) const
{
    const Renderer::Clip band = renderer.clip();
    for (const Call& call : m_calls) {
        Renderer::Clip c;
        c.x0 = std::max(call.clip.x0, band.x0);
        c.x1 = std::min(call.clip.x1, band.x1);
        c.y0 = std::max(call.clip.y0, band.y0);
        c.y1 = std::min(call.clip.y1, band.y1);
        // Only calls that paint may be skipped; ClearBeforeDrawing and Finish reach the renderer
        // whatever its band. With a band of rows 100 to 200, a fill whose bounds end at y1 = 100
        // is skipped.
        const bool paints = call.kind == Kind::Quad || call.kind == Kind::Fill || call.kind == Kind::Clear;
        if (paints && (c.x0 >= c.x1 || c.y0 >= c.y1 || call.bounds.x1 <= band.x0 || call.bounds.x0 >= band.x1 ||
                       call.bounds.y1 <= band.y0 || call.bounds.y0 >= band.y1))
            continue;
        // The call's own clip, narrowed: samples keep the places they have when drawn whole.
        renderer.setClip(call.clip);
        renderer.narrowClip(band);
        switch (call.kind) {
        case Kind::Quad:
            renderer.drawQuadInPixels(*call.texture, call.rect, call.quadToTarget, call.color, call.blend);
            break;
        case Kind::Fill:
            renderer.fillRect(call.rect, call.color);
            break;
        case Kind::Clear:
            renderer.clear(call.color);
            break;
        case Kind::ClearBeforeDrawing:
            renderer.clearBeforeDrawing(call.color);
            break;
        case Kind::Finish:
            renderer.finish();
            break;
        }
    }
    renderer.setClip(band);
}

bool DrawList::Call::drawsLike(const Call& o) const
{
    const auto sameClip = [](const Renderer::Clip& a, const Renderer::Clip& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    };
    const Affine& m = quadToTarget;
    const Affine& n = o.quadToTarget;
    // Compares content rather than the texture pointer, which may be stale in the older list.
    // Numbers must match exactly, so the slightest move counts as a change.
    return kind == o.kind && content == o.content &&
           rect.origin.x == o.rect.origin.x && rect.origin.y == o.rect.origin.y && rect.size.width == o.rect.size.width &&
           rect.size.height == o.rect.size.height && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx &&
           m.ty == n.ty && color == o.color && blend.src == o.blend.src && blend.dst == o.blend.dst && sameClip(clip, o.clip);
}

Renderer::Clip DrawList::changedSince(const DrawList& before) const
{
    const std::vector<Call>& a = before.m_calls;
    const std::vector<Call>& b = m_calls;
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].drawsLike(b[head]))
        ++head;
    std::size_t tail = 0;
    // Stopping at size minus head keeps a call from being matched from both ends: for A, A against
    // A, head is 1 and tail stays 0, so the second A counts as changed.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail].drawsLike(b[b.size() - 1 - tail]))
        ++tail;
    Renderer::Clip box;
    bool any = false;
    const auto add = [&](const Call& c) {
        const Renderer::Clip& r = c.bounds;
        // An empty box would still stretch the union towards its corners.
        if (r.x0 >= r.x1 || r.y0 >= r.y1)
            return;
        if (!any) {
            box = r;
            any = true;
            return;
        }
        box.x0 = std::min(box.x0, r.x0);
        box.y0 = std::min(box.y0, r.y0);
        box.x1 = std::max(box.x1, r.x1);
        box.y1 = std::max(box.y1, r.y1);
    };
    const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    if (aEnd - head == bEnd - head) {
        // As many calls on each side: a pixel only calls that differ cover is drawn as before.
        for (std::size_t i = head; i < aEnd; ++i)
            if (!a[i].drawsLike(b[i])) {
                add(a[i]);
                add(b[i]);
            }
    } else {
        // Positions no longer pair up, so everything between head and tail goes in: A, B, C
        // against A, X, B, C leaves just X.
        for (std::size_t i = head; i < aEnd; ++i)
            add(a[i]);
        for (std::size_t i = head; i < bEnd; ++i)
            add(b[i]);
    }
    return box;
}

} // namespace engine
