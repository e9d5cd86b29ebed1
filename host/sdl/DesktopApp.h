#pragma once
// The desktop host: the app in a resizable window with sound, driven by the mouse (one finger),
// touch screens and the keyboard. This header is free of SDL so that main.cpp can include it.
#include "app/Language.h"
#include "host/common/BannerSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace host {

struct DesktopOptions {
    /// Settings file; empty: the user's own (engine::Settings::defaultPath()).
    std::string settingsPath;
    /// Asset pack folder.
    std::string assetDir;
    /// Seed of the random source; unset: truly random.
    std::optional<std::uint64_t> seed;
    /// The language of this run, kept as the choice when the settings keep none; unset: the one they keep.
    std::optional<app::Language> language;
    /// Open the http and https links the app asks for in the desktop's browser, each after a grown-up
    /// has passed the gate (else they are only logged).
    bool openLinks = false;
    /// Start full screen; F11 switches either way.
    bool fullscreen = false;
    /// Show the banner with this layout for this run (nothing of it is stored).
    std::optional<BannerLayout> banner;
    /// Make the app offer more apps for this run (not stored).
    bool moreApps = false;
    /// The developer's keys: F2 shows and hides the banner space (for this run only). Off, no key a
    /// child can press changes what is stored, except M (mute), which the muted sign shows.
    bool debugKeys = false;
    /// Write the debug log's touch positions to stderr too.
    bool verbose = false;
    /// Window size at start, in window units.
    int windowWidth = 1024;
    int windowHeight = 768;
};

/// True when a window can be opened here (a display is named and the video system starts).
bool desktopDisplayAvailable();
/// Runs the app until its window is closed, SIGINT or SIGTERM arrives, or it ends itself; the
/// process exit status, or nullopt when no display is named (nothing was started). The settings
/// are flushed on the way out.
std::optional<int> runDesktop(const DesktopOptions& options);

} // namespace host
