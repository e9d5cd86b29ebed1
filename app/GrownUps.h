#pragma once
// What the grown-ups' corner needs from the host it runs in, and what starting again clears. The
// host puts its grown-ups' gate before the corner and keeps the sound's mute (each host keeps it in
// a setting of its own); it installs both at launch. Until then the gate opens nothing and there is
// no mute to change.
#include <functional>

namespace app::grownups {

struct Host {
    /// Asks the gate, then calls `passed` once a grown-up has answered it, after the touch that
    /// asked has ended; a wrong answer or a closed gate calls nothing.
    std::function<void(std::function<void()> passed)> askGate;
    /// The sound is off.
    std::function<bool()> muted;
    /// Turns the sound off or on, and keeps the choice.
    std::function<void(bool muted)> setMuted;
};

/// Takes the host's gate and mute for the rest of the process (or until the next launch).
void install(Host host);
/// Forgets them (at launch, before the host installs its own).
void uninstall();

/// The host's gate before `passed`; without a host nothing opens.
void askGate(std::function<void()> passed);
bool muted();
void setMuted(bool muted);

/// The host's mute changed by its own means (the desktop's M key, the page's sound button): a
/// screen that shows it hears it through the watcher.
void mutedChanged(bool muted);
/// One watcher at a time (the corner while it is shown); unwatch forgets it if it is still owner's.
void watchMute(const void* owner, std::function<void(bool muted)> watcher);
void unwatchMute(const void* owner);

/// Starting again: every coloured page of the colouring book is blank again (through the pages'
/// own keeping, wherever they are kept) and the levels reached go back to the first (the Navkar
/// match, the emblem match, the colouring book's page). The language, the sound and the host's own
/// settings stay.
void startAgain();

} // namespace app::grownups
