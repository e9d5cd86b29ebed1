#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <chrono>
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
    int width = 0, height = 0;
    int madeAt = 1;
    const std::string path = FileUtils::instance().fullPathForPicture(name, madeAt);
    Image::Probe probe = Image::Probe::Unsure;
    if (name.empty())
        why = "empty name";
    else if (path.empty())
        why = "file not found";
    else if ((probe = Image::probePng(path, width, height, why)) == Image::Probe::Unsure) {
        // Not a whole header: decoding it here says why at once, as it always did (and fails fast).
        const auto start = std::chrono::steady_clock::now();
        if (!Image::loadPng(path, image, why) && why.empty())
            why = "cannot decode";
        m_mainDecodeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (!why.empty()) {
        reportFailure(name, why);
        return nullptr;
    }
    Texture* texture = nullptr;
    if (probe == Image::Probe::Sound) {
        std::shared_ptr<PictureJob> job = PictureDecoder::instance().submit(path);
        texture = Texture::createDecoding(width, height, name, job);
        m_inFlight.push_back({++m_asked, name, RefPtr<Texture>(texture), std::move(job)});
    } else {
        texture = Texture::create(std::move(image), name);
    }
    texture->setPixelsPerPoint({static_cast<float>(madeAt), static_cast<float>(madeAt)});
    const std::size_t bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
    m_textures.emplace(name, Entry{RefPtr<Texture>(texture), ++m_uses, bytes});
    m_bytes += bytes;
    return texture;
}

void TextureCache::reportFailure(const std::string& name, const std::string& why)
{
    // An empty name is a sprite left without a picture on purpose; a broken file is said once,
    // not at every sprite that asks for it.
    if (!name.empty() && m_failed.insert(name).second)
        logFormat("cannot load image \"%s\": %s", name.c_str(), why.c_str());
}

bool TextureCache::decodedThrough(std::uint64_t asked) const
{
    for (const InFlight& f : m_inFlight)
        if (f.number <= asked && !f.job->done())
            return false;
    return true;
}

void TextureCache::collect()
{
    std::size_t kept = 0;
    bool arrived = false;
    for (std::size_t i = 0; i < m_inFlight.size(); ++i) {
        InFlight& f = m_inFlight[i];
        if (!f.job->done()) {
            if (kept != i)
                m_inFlight[kept] = std::move(f);
            ++kept;
            continue;
        }
        f.texture->adoptDecoded();
        arrived = true;
        if (!f.job->ok) {
            reportFailure(f.name, f.job->error);
            // Not cached, so that a file put right loads on the next try; whoever holds the
            // texture keeps it, and it draws nothing.
            if (auto it = m_textures.find(f.name); it != m_textures.end() && it->second.texture == f.texture) {
                m_bytes -= it->second.bytes;
                m_textures.erase(it);
            }
        }
    }
    m_inFlight.erase(m_inFlight.begin() + static_cast<std::ptrdiff_t>(kept), m_inFlight.end());
    // Frames that did not wait drew something else in the place of these pictures: draw again.
    // (Frames that wait drew them already, and a count here would change nothing they show.)
    if (arrived && !m_settleEveryFrame)
        changes::note();
}

void TextureCache::settle()
{
    for (InFlight& f : m_inFlight)
        PictureDecoder::instance().wait(*f.job);
    collect();
}

double TextureCache::mainThreadDecodeSeconds() const
{
    return m_mainDecodeSeconds + PictureDecoder::instance().mainThreadSeconds();
}

Texture* TextureCache::find(const std::string& name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.texture.get();
}

void TextureCache::clear()
{
    m_inFlight.clear();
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
    // the allocator keeps what they leave: hand it back, or a long session's memory only grows. On a
    // worker: it takes milliseconds (up to 8 here), and comes in the frame a screen change lets go.
    if (freed)
        PictureDecoder::instance().submitTask([] { malloc_trim(0); });
#else
    (void)freed;
#endif
}

} // namespace engine
