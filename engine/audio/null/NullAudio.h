#pragma once
// The silent backend: accepts every call and plays nothing. Used headless and when no device exists.
#include "engine/audio/Audio.h"

namespace engine {

class NullAudio : public AudioBackend {
public:
    void playEffect(unsigned, const std::string&, const EffectParams&) override {}
    void stopAllEffects() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
};

} // namespace engine
