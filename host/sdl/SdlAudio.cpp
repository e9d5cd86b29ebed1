#include "host/sdl/SdlAudio.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// A balloon game pops many at once; more channels are added when every one is busy, up to the cap.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;

} // namespace

std::unique_ptr<SdlAudio> SdlAudio::open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::logFormat("velmora: no audio device (%s); playing without sound", SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        engine::logFormat("velmora: the mixer cannot decode MP3 (%s)", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::logFormat("velmora: no audio device (%s); playing without sound", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->m_channels = Mix_AllocateChannels(kInitialChannels);
    return audio;
}

SdlAudio::~SdlAudio()
{
    // Channels must stop before the chunks they play are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : m_chunks)
        if (c)
            Mix_FreeChunk(c);
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& file)
{
    const std::string path = engine::FileUtils::instance().fullPathForFilename(file);
    const std::string& key = path.empty() ? file : path;
    if (const auto it = m_chunks.find(key); it != m_chunks.end())
        return it->second;
    Mix_Chunk* c = nullptr;
    if (path.empty())
        engine::logFormat("velmora: no sound file %s", file.c_str());
    else if (!(c = Mix_LoadWAV(path.c_str())))
        engine::logFormat("velmora: cannot load sound %s: %s", path.c_str(), Mix_GetError());
    // A failure is kept too, so that a missing sound is reported once, not at every play.
    m_chunks.emplace(key, c);
    return c;
}

int SdlAudio::freeChannel()
{
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && m_channels < kMaxChannels) {
        m_channels = Mix_AllocateChannels(std::min(m_channels * 2, kMaxChannels));
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

void SdlAudio::playEffect(unsigned, const std::string& file, const engine::EffectParams& params)
{
    Mix_Chunk* c = chunk(file);
    if (!c)
        return;
    // Volume and pan are set on an idle channel before it starts, so no sample plays without them.
    const int channel = freeChannel();
    if (channel < 0)
        return;
    const float gain = std::clamp(std::isfinite(params.gain) ? params.gain : 1.0f, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    const float pan = std::clamp(std::isfinite(params.pan) ? params.pan : 0.0f, -1.0f, 1.0f);
    // 255/255 removes the panning effect a previous effect may have left on this channel.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    Mix_PlayChannel(channel, c, params.loop ? -1 : 0);
}

void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudio::pauseMusic() { Mix_PauseMusic(); }

void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }

void SdlAudio::setMuted(bool muted)
{
    // The master volume scales every channel on top of its own, so effects started while muted
    // are silent too and unmuting needs no record of the channels' volumes.
    Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
    Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
}

} // namespace host
