#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (Texture* known = find(name))
        return known;
    std::string why;
    Image image;
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (name.empty())
        why = "empty name";
    else if (path.empty())
        why = "file not found";
    else if (!Image::loadPng(path, image, why) && why.empty())
        why = "cannot decode";
    if (!why.empty()) {
        // An empty name is a sprite left without a picture on purpose; a broken file is said once,
        // not at every sprite that asks for it.
        if (!name.empty() && m_failed.insert(name).second)
            logFormat("cannot load image \"%s\": %s", name.c_str(), why.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(std::move(image), name);
    m_textures.emplace(name, RefPtr<Texture>(texture));
    return texture;
}

Texture* TextureCache::find(const std::string& name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::clear()
{
    m_textures.clear();
    m_failed.clear();
}

} // namespace engine
