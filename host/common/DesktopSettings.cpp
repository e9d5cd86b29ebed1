/*
 * Passes the mute flag to and from Settings, so callers need not know its key.
 */
#include "host/common/DesktopSettings.h"

namespace host {

bool storedMute(const engine::Settings& settings) { return settings.getBool(kMutedKey); }

bool storeMute(engine::Settings& settings, bool muted)
{
    settings.setBool(kMutedKey, muted);
    return settings.flush();
}

} // namespace host
