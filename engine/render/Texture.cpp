#include "engine/render/Texture.h"

namespace engine {

Texture* Texture::create(Image image, std::string name)
{
    auto* texture = new Texture(std::move(image), std::move(name));
    texture->autorelease();
    return texture;
}

} // namespace engine
