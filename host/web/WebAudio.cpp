#include "host/web/WebAudio.h"

#include <emscripten.h>

// The page's sound object (page.js) does the decoding, the caching and the mixing.
EM_JS(void, velmora_js_play_effect, (unsigned id, const char* file, float pitch, float pan, float gain, int loop), {
    Module.velmoraPage.playEffect(id, UTF8ToString(file), pitch, pan, gain, loop != 0);
});
EM_JS(void, velmora_js_stop_all_effects, (), { Module.velmoraPage.stopAllEffects(); });

namespace host::web {

void WebAudio::playEffect(unsigned id, const std::string& file, const engine::EffectParams& params)
{
    velmora_js_play_effect(id, file.c_str(), params.pitch, params.pan, params.gain, params.loop ? 1 : 0);
}

void WebAudio::stopAllEffects() { velmora_js_stop_all_effects(); }

} // namespace host::web
