#pragma once
// The audio facade the app talks to, and the interface its backends implement. A backend plays
// effects (one-shot or looping) and pauses/resumes background music; it never reports errors back
// (a missing sound is silence). Backends: null/ (silence), recording/ (keeps the calls, for tests);
// the desktop host adds a real one. The facade tells an observer of every call, for dumps.
#include <functional>
#include <memory>
#include <string>

namespace engine {

/// How one effect plays.
struct EffectParams {
    float pitch = 1;    ///< playback-rate factor, 1 = as recorded
    float pan = 0;      ///< -1 left .. 0 centre .. 1 right
    float gain = 1;     ///< 0 silent .. 1 full
    bool loop = false;  ///< repeat until stopAllEffects
};

/// A sound output the facade drives.
class AudioBackend {
public:
    virtual ~AudioBackend();
    /// Starts file (an asset name) under the facade's id.
    virtual void playEffect(unsigned id, const std::string& file, const EffectParams& params) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

/// One call made on the facade, as its observer sees it.
struct AudioEvent {
    enum class Kind { PlayEffect, StopAllEffects, PauseMusic, ResumeMusic } kind = Kind::PlayEffect;
    std::string file;     ///< PlayEffect only
    EffectParams params;  ///< PlayEffect only
    unsigned id = 0;      ///< PlayEffect only
};

class Audio {
public:
    /// The process-wide facade; starts with the null backend.
    static Audio& instance();

    /// Replaces the backend; null restores the null backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    /// The current backend (never null).
    AudioBackend& backend() { return *m_backend; }
    /// Starts an effect as its backend will play it; returns its id, new for every call and never 0.
    unsigned playEffect(const std::string& file, const EffectParams& params = {});
    void stopAllEffects();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Told synchronously of every call above, before the backend; an empty function removes it.
    void setObserver(std::function<void(const AudioEvent&)> observer);

private:
    Audio();
    void notify(const AudioEvent& event);

    std::unique_ptr<AudioBackend> m_backend;
    std::function<void(const AudioEvent&)> m_observer;
    unsigned m_lastId = 0;
};

} // namespace engine
