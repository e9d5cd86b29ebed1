/*
 * Each playback call reaches the observer first, if one is set, and then the current backend,
 * synchronously on the caller's stack. The backend pointer is filled at construction and again on
 * each replacement, so calls use it without a null check.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/null/NullAudio.h"

namespace engine {

AudioBackend::~AudioBackend() = default;

Audio::Audio() : m_backend(std::make_unique<NullAudio>()) {}

Audio& Audio::instance()
{
    static Audio audio;
    return audio;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // Assigning destroys the previous backend. m_lastId is left alone, so ids keep counting across
    // backends.
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudio>();
}

unsigned Audio::playEffect(const std::string& file, const EffectParams& params)
{
    // Ids wrap after 2^32 - 1 effects but skip 0, which callers use for "no effect".
    if (++m_lastId == 0)
        m_lastId = 1;
    notify({AudioEvent::Kind::PlayEffect, file, params, m_lastId});
    m_backend->playEffect(m_lastId, file, params);
    return m_lastId;
}

void Audio::stopAllEffects()
{
    notify({AudioEvent::Kind::StopAllEffects, {}, {}, 0});
    m_backend->stopAllEffects();
}

void Audio::pauseBackgroundMusic()
{
    notify({AudioEvent::Kind::PauseMusic, {}, {}, 0});
    m_backend->pauseMusic();
}

void Audio::resumeBackgroundMusic()
{
    notify({AudioEvent::Kind::ResumeMusic, {}, {}, 0});
    m_backend->resumeMusic();
}

void Audio::setObserver(std::function<void(const AudioEvent&)> observer)
{
    m_observer = std::move(observer);
}

void Audio::notify(const AudioEvent& event)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (m_observer)
        m_observer(event);
}

} // namespace engine
