#pragma once
// A picture the renderer can draw: owns its decoded Image (RGBA8, premultiplied, top row first).
// CPU-side only; a GPU backend may upload image() and is told of changes by whoever writes
// through mutableImage().
#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <string>

namespace engine {

class Texture : public Ref {
public:
    /// Autoreleased texture owning image; name is what it was loaded as (for dumps and logs).
    static Texture* create(Image image, std::string name);

    /// Pixels across.
    int width() const { return m_image.width; }
    /// Pixels down.
    int height() const { return m_image.height; }
    const std::string& name() const { return m_name; }
    const Image& image() const { return m_image; }
    /// The pixels, for render textures that draw into them.
    Image& mutableImage() { return m_image; }

private:
    Texture(Image image, std::string name) : m_image(std::move(image)), m_name(std::move(name)) {}

    Image m_image;
    std::string m_name;
};

} // namespace engine
