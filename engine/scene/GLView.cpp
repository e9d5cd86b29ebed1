#include "engine/scene/GLView.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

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
    applyPictureScale();
}

void GLView::setOutputSize(Size pixels)
{
    changes::set(m_outputSize, pixels);
    applyPictureScale();
}

Size GLView::outputSize() const
{
    if (m_outputSize.width > 0 && m_outputSize.height > 0)
        return m_outputSize;
    return m_designSize;
}

Vec2 GLView::outputScale() const
{
    const Size out = outputSize();
    if (!(m_designSize.width > 0) || !(m_designSize.height > 0))
        return {1, 1};
    return {out.width / m_designSize.width, out.height / m_designSize.height};
}

int GLView::pictureScale() const
{
    const Vec2 s = outputScale();
    return s.x > 1.5f || s.y > 1.5f ? 2 : 1;
}

void GLView::applyPictureScale() const
{
    FileUtils& files = FileUtils::instance();
    const int scale = pictureScale();
    if (files.pictureScale() == scale)
        return;
    files.setPictureScale(scale);
    // The budget follows the pixels: a picture at twice the size holds four times the bytes.
    TextureCache& cache = TextureCache::instance();
    cache.setBudget(TextureCache::kDefaultBudgetBytes * static_cast<std::size_t>(scale * scale));
    // Pictures already shown keep theirs until their screen goes; the next ones load at the new size.
    cache.clear();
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
