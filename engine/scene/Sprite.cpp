/*
 * Shows a rectangle of one cached texture and bridges the time a new picture is still decoding.
 * setTexture swaps the picture and may keep the old one, with its rectangle, in m_before; draw
 * shows that pair until the new texture is ready, then drops it.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create()
{
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file)
{
    auto* s = new Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

bool Sprite::initWithFile(const std::string& file)
{
    setTextureWithRect(file);
    return m_texture != nullptr;
}

void Sprite::setTextureRect(Rect r)
{
    changes::set(m_rect, r);
    setContentSize(r.size);
}

void Sprite::setTexture(const std::string& file)
{
    Texture* t = TextureCache::instance().addImage(file);
    if (!t) {
        if (m_texture)
            changes::note();
        m_before = nullptr;
        m_texture = nullptr;
        m_textureName.clear();
        setTextureRect({});
        return;
    }
    if (m_texture.get() != t) {
        changes::note();
        // A picture swapped for one still decoding stays until the new one is in, rather than
        // leaving a gap (or a frame waiting for it).
        if (t->decoding() && m_texture && !m_texture->decoding()) {
            // The rectangle is saved along with the texture because setTextureWithRect overwrites
            // m_rect right afterwards. If the replaced picture is itself still decoding, m_before
            // stays: with A shown, then B and C set while decoding, A remains on screen.
            m_before = m_texture;
            m_beforeRect = m_rect;
        } else if (!t->decoding()) {
            m_before = nullptr;
        }
    }
    m_texture = t;
    m_textureName = file;
}

void Sprite::setTextureWithRect(const std::string& file)
{
    setTexture(file);
    // When loading failed, setTexture has already emptied the rectangle.
    if (m_texture)
        setTextureRect({0, 0, m_texture->pointSize().width, m_texture->pointSize().height});
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity)
{
    if (!m_texture)
        return;
    const Color3B c = color();
    if (m_texture->decoding() && !TextureCache::instance().settlesEveryFrame()) {
        if (m_before)
            renderer.drawQuad(*m_before, m_beforeRect, nodeToTarget, {c.r, c.g, c.b, opacity}, m_blend);
        return;
    }
    m_before = nullptr;
    renderer.drawQuad(*m_texture, m_rect, nodeToTarget, {c.r, c.g, c.b, opacity}, m_blend);
}

} // namespace engine
