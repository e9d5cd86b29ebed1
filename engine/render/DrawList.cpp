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
        if ((c.x0 >= c.x1 || c.y0 >= c.y1) && (call.kind == Kind::Quad || call.kind == Kind::Fill || call.kind == Kind::Clear))
            continue;
        renderer.setClip(c);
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

} // namespace engine
