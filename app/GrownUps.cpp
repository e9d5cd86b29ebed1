#include "app/GrownUps.h"

#include "app/Globals.h"
#include "app/PaintedPages.h"
#include "engine/data/Settings.h"
#include "engine/platform/Storage.h"

#include <string>
#include <utility>

namespace app::grownups {

namespace {

Host& installed()
{
    static Host host;
    return host;
}

struct Watcher {
    const void* owner = nullptr;
    std::function<void(bool)> watch;
};

Watcher& watcher()
{
    static Watcher w;
    return w;
}

} // namespace

void mutedChanged(bool muted)
{
    if (auto watch = watcher().watch)
        watch(muted);
}

void watchMute(const void* owner, std::function<void(bool)> watch) { watcher() = {owner, std::move(watch)}; }

void unwatchMute(const void* owner)
{
    if (watcher().owner == owner)
        watcher() = {};
}

void install(Host host) { installed() = std::move(host); }
void uninstall() { installed() = Host{}; }

void askGate(std::function<void()> passed)
{
    if (installed().askGate)
        installed().askGate(std::move(passed));
}

bool muted() { return installed().muted && installed().muted(); }

void setMuted(bool value)
{
    if (installed().setMuted)
        installed().setMuted(value);
}

void startAgain()
{
    PaintedPages& pages = PaintedPages::instance();
    engine::Settings& settings = engine::Settings::instance();
    for (int n = 1; n <= PaintedPages::kPages; ++n) {
        // A page not opened in this run is known only by its setting, and a picture stored without
        // one (a save cut short) would still open: both go, untouched pages are left as they are.
        const std::string blob = settings.blobPath(PaintedPages::blobName(n));
        const bool stored = settings.getBool(PaintedPages::settingKey(n)) ||
                            (!blob.empty() && engine::Storage::instance().kind(blob) == engine::Storage::Kind::File);
        if (stored || pages.state(n) == PaintedPages::State::Coloured) {
            pages.keep(n, engine::Image{});  // a layer without paint makes the page blank
            pages.save(n);                   // removes the stored picture and its setting's mark
        }
    }
    level_count = 1;
    Lanchhan_count = 1;
    sub_count = 1;
}

} // namespace app::grownups
