#pragma once
// Decoded pictures by asset name: each file is decoded once and kept while it is in use or fits the
// cache's budget; past the budget, trim() frees the pictures nobody else holds, least recently asked
// for first, so a long session stays near the memory of the screens it shows now and just showed.
// Names are resolved by FileUtils; only PNG files are supported. Failures are not cached, so a file
// that appears later loads on the next try.
//
// A file is decoded on a worker thread (PictureDecoder): addImage reads its header at once, so the
// texture it returns has its size and the screen lays out as before, and the pixels follow. A
// file the header already refuses gives null at once, as before; one whose decoding fails gives a
// texture without pixels (drawn, it shows nothing), said in the log when the decode is collected.
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache& instance();

    /// The texture for name (decoded on first use); null on failure. A file that cannot be loaded is
    /// logged once, naming it (an empty name, a sprite without picture on purpose, is not logged).
    Texture* addImage(const std::string& name);

    /// Every decode asked for so far is numbered; this is the number of the last one.
    std::uint64_t decodesAsked() const { return m_asked; }
    /// True once every decode numbered up to `asked` is done (collected or not): a screen built
    /// then can be shown without waiting.
    bool decodedThrough(std::uint64_t asked) const;
    /// Takes in the decodes that are done: their pixels go to their textures, failures are logged
    /// (once per name) and leave the cache. Never waits.
    void collect();
    /// Waits for every decode asked for, then collects them all.
    void settle();
    /// True (the default): every frame ends with the decodes it asked for settled, so what a run
    /// shows and logs depends on no thread's timing (the headless runner, tests, screenshots).
    /// False (a window's host): frames go on while pictures decode; the director shows a new screen
    /// once its pictures are in and keeps the one before until then.
    void setSettleEveryFrame(bool on) { m_settleEveryFrame = on; }
    bool settlesEveryFrame() const { return m_settleEveryFrame; }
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
    /// Seconds the main thread has spent decoding pictures or waiting for them, in all.
    double mainThreadDecodeSeconds() const;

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
    double m_mainDecodeSeconds = 0;

    void reportFailure(const std::string& name, const std::string& why);
    /// A decode not collected yet. Its reference keeps the texture from being trimmed meanwhile.
    struct InFlight {
        std::uint64_t number = 0;
        std::string name;
        RefPtr<Texture> texture;
        std::shared_ptr<PictureJob> job;
    };
    std::vector<InFlight> m_inFlight; ///< in the order asked
    std::uint64_t m_asked = 0;
    bool m_settleEveryFrame = true;
};

} // namespace engine
