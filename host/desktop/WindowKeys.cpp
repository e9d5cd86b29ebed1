/*
 * Maps a key press to a window command without carrying it out, so the caller applies the change;
 * keys without a command give None.
 */
#include "host/desktop/WindowKeys.h"

namespace host {

WindowCommand windowCommand(WindowKey key, bool debugKeys)
{
    switch (key) {
    case WindowKey::F2:
        return debugKeys ? WindowCommand::ToggleBanner : WindowCommand::None;
    case WindowKey::F11:
        return WindowCommand::ToggleFullscreen;
    case WindowKey::M:
        return WindowCommand::ToggleMute;
    case WindowKey::Other:
        break;
    }
    return WindowCommand::None;
}

} // namespace host
