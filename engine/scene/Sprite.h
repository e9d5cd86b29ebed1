#pragma once
// A node that shows a picture from the asset pack. Its content size is the size of its picture
// rectangle; a picture that cannot be loaded (empty or missing name) leaves a zero-size sprite.
#include "engine/render/Blend.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    /// Autoreleased sprite showing `file` (at its full size), or a zero-size sprite if it cannot be loaded.
    static Sprite* create(const std::string& file);
    /// Autoreleased sprite without a picture.
    static Sprite* create();
    const char* className() const override { return "Sprite"; }

    /// Replaces the picture through the texture cache, keeping the sprite's rectangle (and so its size).
    /// A picture that cannot be loaded leaves the sprite without picture and with a zero-size rectangle.
    void setTexture(const std::string& file);
    /// Replaces the picture and takes the new picture's full rectangle (frame animations).
    void setTextureWithRect(const std::string& file);
    Texture* texture() const { return m_texture.get(); }
    /// The file name of the picture shown, or empty.
    const std::string& textureName() const { return m_textureName; }
    /// The part of the texture shown, in the texture's points (origin top-left of the picture).
    Rect textureRect() const { return m_rect; }
    void setTextureRect(Rect r);

    void setBlendFunc(BlendFunc f) { changes::set(m_blend, f); }
    BlendFunc blendFunc() const { return m_blend; }

    /// Draws the texture rect with the sprite's colour, the given opacity and its blend func.
    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity) override;

protected:
    Sprite();
    bool initWithFile(const std::string& file);

private:
    RefPtr<Texture> m_texture;
    std::string m_textureName;
    Rect m_rect;
    /// The picture shown before, drawn in place of one still decoding (frames that do not wait).
    RefPtr<Texture> m_before;
    Rect m_beforeRect;
    BlendFunc m_blend;
};

} // namespace engine
