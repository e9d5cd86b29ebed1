#pragma once
// A backend that plays nothing and keeps every call it receives, in order, for tests.
#include "engine/audio/Audio.h"

#include <vector>

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    /// Every call received, oldest first.
    std::vector<AudioEvent> events;

    void playEffect(unsigned id, const std::string& file, const EffectParams& params) override;
    void stopAllEffects() override;
    void pauseMusic() override;
    void resumeMusic() override;
};

} // namespace engine
