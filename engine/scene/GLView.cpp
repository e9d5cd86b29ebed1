#include "engine/scene/GLView.h"

#include <algorithm>

namespace engine {

namespace {
int g_created = 0;
GLContextAttrs g_attrs;
} // namespace

GLView* GLView::create(const std::string& viewName)
{
    auto* v = new GLView();
    v->m_name = viewName;
    ++g_created;
    v->autorelease();
    return v;
}

int GLView::createdCount() { return g_created; }
void GLView::setGLContextAttrs(GLContextAttrs attrs) { g_attrs = attrs; }
GLContextAttrs GLView::glContextAttrs() { return g_attrs; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    changes::set(m_designSize, Size{width, height});
    changes::set(m_policy, policy);
}

Size GLView::visibleSize() const
{
    if (m_policy != ResolutionPolicy::NoBorder || m_frameSize.width <= 0 || m_frameSize.height <= 0)
        return m_designSize;
    // Only "no border" crops; every other policy keeps the whole design area visible.
    const float sx = m_frameSize.width / m_designSize.width;
    const float sy = m_frameSize.height / m_designSize.height;
    const float s = std::max(sx, sy);
    return {m_frameSize.width / s, m_frameSize.height / s};
}

Vec2 GLView::visibleOrigin() const
{
    const Size v = visibleSize();
    return {(m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2};
}

Vec2 GLView::windowToDesign(Vec2 p) const
{
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0)
        return p;
    // Exact fit: each axis stretched on its own over the whole frame.
    return {p.x * m_designSize.width / m_frameSize.width,
            (m_frameSize.height - p.y) * m_designSize.height / m_frameSize.height};
}

} // namespace engine
