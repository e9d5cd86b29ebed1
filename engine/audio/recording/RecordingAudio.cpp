/*
 * Appends each backend call to events as the same kind of AudioEvent the facade hands its
 * observer; calls without a file carry an empty string, default params and id 0.
 */
#include "engine/audio/recording/RecordingAudio.h"

namespace engine {

void RecordingAudio::playEffect(unsigned id, const std::string& file, const EffectParams& params)
{
    events.push_back({AudioEvent::Kind::PlayEffect, file, params, id});
}

void RecordingAudio::stopAllEffects()
{
    events.push_back({AudioEvent::Kind::StopAllEffects, {}, {}, 0});
}

void RecordingAudio::pauseMusic()
{
    events.push_back({AudioEvent::Kind::PauseMusic, {}, {}, 0});
}

void RecordingAudio::resumeMusic()
{
    events.push_back({AudioEvent::Kind::ResumeMusic, {}, {}, 0});
}

} // namespace engine
