#pragma once
// Sound effects through SDL2_mixer: MP3 (and whatever else the mixer decodes) files loaded once
// and kept by path, many playing at once.
#include "engine/audio/Audio.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace host {

class SdlAudio : public engine::AudioBackend {
public:
    /// The backend, or null (with one log line) when no audio device can be opened.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playEffect(unsigned id, const std::string& file, const engine::EffectParams& params) override;
    void stopAllEffects() override;
    void pauseMusic() override;
    void resumeMusic() override;

    /// Silences every sound, playing or still to come, or gives it back.
    void setMuted(bool muted);

private:
    SdlAudio() = default;
    /// The chunk for an asset name, loading it the first time; null when it cannot be loaded.
    Mix_Chunk* chunk(const std::string& file);
    int freeChannel();

    std::map<std::string, Mix_Chunk*> m_chunks;  ///< by resolved path; null for a file that failed
    int m_channels = 0;
};

} // namespace host
