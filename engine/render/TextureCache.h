#pragma once
// Decoded pictures by asset name: each file is decoded once and kept while it is in use or fits the
// cache's budget; past the budget, trim() frees the pictures nobody else holds, least recently asked
// for first, so a long session stays near the memory of the screens it shows now and just showed.
// Names are resolved by FileUtils; only PNG files are supported. Failures are not cached, so a file
// that appears later loads on the next try.
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace engine {

class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache& instance();

    /// The texture for name (decoded on first use); null on failure. A file that cannot be loaded is
    /// logged once, naming it (an empty name, a sprite without picture on purpose, is not logged).
    Texture* addImage(const std::string& name);
    /// The texture already loaded under name, or null.
    Texture* find(const std::string& name) const;
    /// Drops every texture the cache holds (textures still retained elsewhere live on).
    void clear();

    /// Decoded bytes the cache keeps while it can free any. 32 MiB keeps the pictures of the screen
    /// shown and of the menus around it; every area of the app visited ten times over then leaves
    /// the process within a tenth of its memory after one visit (bench/MemoryBench.cpp).
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{32} << 20;
    void setBudget(std::size_t bytes);
    std::size_t budget() const { return m_budget; }
    /// Decoded bytes of every texture held (four per pixel).
    std::size_t bytes() const { return m_bytes; }
    /// While over the budget, frees the least recently asked-for textures that only the cache holds
    /// (the pictures in use stay, whatever the budget). Never inside addImage, so that a texture
    /// just handed out stays valid until its caller keeps it: the director trims at the end of each
    /// frame, once what the frame let go is released.
    void trim();
    /// Forgets which files were said to be unloadable, so that a new start of the app says them again.
    void forgetFailures() { m_failed.clear(); }
    /// Textures held.
    std::size_t size() const { return m_textures.size(); }

private:
    struct Entry {
        RefPtr<Texture> texture;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
    };
    std::map<std::string, Entry> m_textures;
    std::size_t m_bytes = 0;
    std::size_t m_budget = kDefaultBudgetBytes;
    std::uint64_t m_uses = 0;
    std::set<std::string> m_failed; ///< names already logged as unloadable, each said once
};

} // namespace engine
