#pragma once
// Decoded pictures by asset name: each file is decoded once and kept until clear(). Names are
// resolved by FileUtils; only PNG files are supported. Failures are not cached, so a file that
// appears later loads on the next try.
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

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
    /// Forgets which files were said to be unloadable, so that a new start of the app says them again.
    void forgetFailures() { m_failed.clear(); }
    /// Textures held.
    std::size_t size() const { return m_textures.size(); }

private:
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_failed; ///< names already logged as unloadable, each said once
};

} // namespace engine
