#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <vector>

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        it->second.lastUse = ++m_uses;
        return it->second.texture.get();
    }
    std::string why;
    Image image;
    int madeAt = 1;
    const std::string path = FileUtils::instance().fullPathForPicture(name, madeAt);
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
    texture->setPixelsPerPoint({static_cast<float>(madeAt), static_cast<float>(madeAt)});
    const std::size_t bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
    m_textures.emplace(name, Entry{RefPtr<Texture>(texture), ++m_uses, bytes});
    m_bytes += bytes;
    return texture;
}

Texture* TextureCache::find(const std::string& name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.texture.get();
}

void TextureCache::clear()
{
    m_textures.clear();
    m_failed.clear();
    m_bytes = 0;
}

void TextureCache::setBudget(std::size_t bytes)
{
    m_budget = bytes;
}

void TextureCache::trim()
{
    if (m_bytes <= m_budget)
        return;
    // Only the cache's own reference left: no sprite, particle system or caller holds it.
    std::vector<std::map<std::string, Entry>::iterator> idle;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second.texture->refCount() == 1)
            idle.push_back(it);
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    bool freed = false;
    for (auto it : idle) {
        if (m_bytes <= m_budget)
            break;
        m_bytes -= it->second.bytes;
        m_textures.erase(it);
        freed = true;
    }
#if defined(__GLIBC__)
    // Pictures decoded after a few were freed come from the heap rather than pages of their own, and
    // the allocator keeps what they leave: hand it back, or a long session's memory only grows.
    if (freed)
        malloc_trim(0);
#else
    (void)freed;
#endif
}

} // namespace engine
