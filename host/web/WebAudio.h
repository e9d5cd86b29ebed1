#pragma once
// The browser's sound output: each effect the app plays is handed to the page, which decodes the
// pack's MP3 once through Web Audio and starts it. The app plays no background music, so pausing
// and resuming it does nothing here.
#include "engine/audio/Audio.h"

namespace host::web {

class WebAudio : public engine::AudioBackend {
public:
    void playEffect(unsigned id, const std::string& file, const engine::EffectParams& params) override;
    void stopAllEffects() override;
    void pauseMusic() override {}
    void resumeMusic() override {}
};

} // namespace host::web
