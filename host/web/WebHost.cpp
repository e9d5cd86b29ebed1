// The browser host: the app compiled to WebAssembly, driven by the page (page.js). The page owns
// the canvas, the clock, the input events and the sounds (the grown-ups' gate is drawn in the frame, as
// on the desktop, and takes the touches and the back key while shown); it calls the
// functions below, and the app reaches the page through the few EM_JS calls here and in WebAudio.
//
// The page keeps the clock: its animation loop steps the frames a real clock owes with
// velmora_step(n), and a test steps exactly the frames it wants (virtual time). Either way the page
// draws with velmora_draw() and shows the returned pixels, only when the director says the frame
// has changed since the last one shown (velmora_frame_needed).
#include "app/AppDelegate.h"
#include "app/GrownUps.h"
#include "app/Language.h"
#include "engine/audio/Audio.h"
#include "engine/core/Changes.h"
#include "engine/core/Log.h"
#include "engine/data/SaveQueue.h"
#include "engine/data/Settings.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/Finger.h"
#include "host/common/GrownUpGate.h"
#include "host/common/HostActivity.h"
#include "host/common/HostOverlay.h"
#include "host/common/Launch.h"
#include "host/common/LinkGuard.h"
#include "host/common/LinkOpener.h"
#include "host/web/WebAudio.h"
#include "host/web/WebStorage.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

EM_JS(void, velmora_js_log, (const char* line), { Module.velmoraPage.log(UTF8ToString(line)); });
EM_JS(void, velmora_js_open_link, (const char* url), { Module.velmoraPage.openLink(UTF8ToString(url)); });
EM_JS(void, velmora_js_show_muted, (int muted), { Module.velmoraPage.showMuted(muted !== 0); });
EM_JS(void, velmora_js_save_picture, (const unsigned char* png, int size, const char* name),
      { Module.velmoraPage.savePicture(HEAPU8.slice(png, png + size), UTF8ToString(name)); });

namespace {

using namespace engine;
using host::Finger;

// The key of the page's mute choice in the settings store: the browser host's own.
constexpr const char* kMutedKey = "web.muted";

struct WebHost {
    std::unique_ptr<app::AppDelegate> app;
    std::unique_ptr<host::HostActivity> activity;
    std::unique_ptr<host::HostOverlay> overlay;
    std::unique_ptr<host::LinkGuard> links;
    std::map<int, Finger> fingers;
    bool background = false;
    bool muted = false;
    KeptFrame kept;      ///< drawn again only where it changed
    Renderer::Clip drawn; ///< what the last velmora_draw drew again
    std::string scene;
    Size viewport;    ///< CSS pixels, the units pointer positions come in
    Size outputSize;  ///< the canvas's device pixels, which frames are drawn at
};

WebHost& web()
{
    static WebHost host;
    return host;
}

/// The page opens a link that passed the gate.
struct PageOpener : host::LinkOpener {
    Result open(const std::string& url) override
    {
        if (!host::isOpenableUrl(url))
            return Result::Refused;
        velmora_js_open_link(url.c_str());
        return Result::Opened;
    }
};

PageOpener& pageOpener()
{
    static PageOpener opener;
    return opener;
}

/// The page offers a picture that passed the gate as a download.
struct PageSaver : host::PictureSaver {
    bool save(const Image& picture, const std::string& name) override
    {
        std::string png, error;
        if (!picture.encodePng(png, error)) {
            engine::logFormat("velmora: cannot save %s: %s", name.c_str(), error.c_str());
            return false;
        }
        velmora_js_save_picture(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()),
                                name.c_str());
        engine::logFormat("velmora: finished page %s offered as a download", name.c_str());
        return true;
    }
};

PageSaver& pageSaver()
{
    static PageSaver saver;
    return saver;
}

double nowSeconds() { return emscripten_get_now() / 1000.0; }

/// The page's mute control, the M key and the grown-ups' corner: kept in the settings, the sign shown.
void keepMuted(bool muted)
{
    WebHost& h = web();
    h.muted = muted;
    if (h.overlay)
        h.overlay->setMuted(h.muted);
    Settings::instance().setBool(kMutedKey, h.muted);
    Settings::instance().flush();
}

/// The next link waiting for the gate goes before it, after the touch that asked for it.
void askNextLink()
{
    WebHost& h = web();
    if (!h.links || !h.overlay)
        return;
    h.links->settle(nowSeconds());
    h.overlay->gate->update(h.links->gate());
}

void pressGate(host::GateKey key)
{
    WebHost& h = web();
    h.links->press(key, nowSeconds());
    h.overlay->gate->update(h.links->gate());
}

bool gateShown()
{
    const WebHost& h = web();
    return h.links && h.links->gate().shown();
}

void receiveUrl(const std::string& text)
{
    if (WebHost& h = web(); h.links)
        h.links->receive(text);
}

void deliver(int id, TouchPhase phase, Vec2 windowPoint)
{
    WebHost& h = web();
    const Vec2 p = Director::instance().openGLView()->windowToDesign(windowPoint);
    Finger& f = h.fingers[id];
    f.follow(id, phase, p);
    // A copy: a listener may start a new touch of the same finger meanwhile.
    Touch delivered = f.touch;
    std::vector<Touch*> touches{&delivered};
    Director::instance().dispatchTouches(phase, touches);
    if (!f.down)
        h.fingers.erase(id);
    // The gate opens after the touch that asked for it, never in its middle.
    askNextLink();
}

void cancelTouches()
{
    WebHost& h = web();
    std::vector<int> down;
    for (const auto& [id, f] : h.fingers)
        if (f.down)
            down.push_back(id);
    for (int id : down) {
        Finger& f = h.fingers[id];
        f.down = false;
        Touch delivered = f.touch;
        std::vector<Touch*> touches{&delivered};
        Director::instance().dispatchTouches(TouchPhase::Cancelled, touches);
    }
    h.fingers.clear();
}

} // namespace

extern "C" {

/// Starts the app on the pack in packDir (the page's memory file system) with the settings at
/// settingsPath. seed < 0: seeded from entropy. openLinks: the page lets links open after the gate.
EMSCRIPTEN_KEEPALIVE int velmora_start(const char* packDir, const char* settingsPath, double seed, int openLinks)
{
    WebHost& h = web();
    Director::instance().reset();
    h.app.reset();
    h.activity.reset();
    h.fingers.clear();
    h.links.reset();
    h.overlay.reset();
    h.background = false;

    std::optional<std::uint64_t> s;
    if (seed >= 0)
        s = static_cast<std::uint64_t>(seed);
    setLogSink([](std::string_view line) {
        const std::string text(line);
        velmora_js_log(text.c_str());
    });
    // The page has one thread: a save runs inside the flush that asks for it.
    SaveQueue::setThreaded(false);
    Storage::install(std::make_unique<host::web::WebStorage>());
    host::prepareLaunch(packDir, settingsPath, s);
    host::setOutputSize(h.outputSize);
    // The gate's questions come from a stream of their own, apart from the app's shuffles.
    h.links = std::make_unique<host::LinkGuard>(
        openLinks != 0, s ? *s ^ 0x9e3779b97f4a7c15ULL : static_cast<std::uint64_t>(emscripten_random() * 4294967296.0),
        pageOpener(), &pageSaver());
    h.overlay = std::make_unique<host::HostOverlay>();

    Audio::instance().setBackend(std::make_unique<host::web::WebAudio>());
    h.muted = Settings::instance().getBool(kMutedKey);
    h.overlay->setMuted(h.muted);
    h.activity = std::make_unique<host::HostActivity>(
        [](const std::string& method) {
            const std::string line = "velmora: host call " + method;
            velmora_js_log(line.c_str());
        },
        receiveUrl,
        [](const Image& picture, const std::string& name) {
            if (WebHost& w = web(); w.links)
                w.links->receivePicture(picture, name);
        });
    app::grownups::install({
        [](std::function<void()> open) {
            if (WebHost& w = web(); w.links)
                w.links->receiveCorner(std::move(open));
        },
        [] { return web().muted; },
        [](bool muted) {
            if (muted == web().muted)
                return;
            keepMuted(muted);
            // The page's sound and its mute button follow.
            velmora_js_show_muted(muted ? 1 : 0);
            engine::logFormat("velmora: sound %s", muted ? "muted" : "on");
        },
    });
    h.app = host::launchApp(h.outputSize);
    if (h.viewport.width > 0 && h.viewport.height > 0)
        Director::instance().openGLView()->setFrameSize(h.viewport);
    return 1;
}

/// The page's viewport in CSS pixels, the units its pointer positions come in, and the device pixels
/// per CSS pixel (devicePixelRatio): frames are drawn at the canvas's device pixels, so that a
/// high-density screen shows them one to one. May come before the start, which then uses it.
EMSCRIPTEN_KEEPALIVE void velmora_resize(double width, double height, double pixelRatio)
{
    if (!(width > 0) || !(height > 0))
        return;
    WebHost& h = web();
    const double ratio = pixelRatio > 0 && pixelRatio <= 8 ? pixelRatio : 1;
    h.viewport = {static_cast<float>(width), static_cast<float>(height)};
    h.outputSize = {static_cast<float>(std::clamp(std::lround(width * ratio), 1L, 8192L)),
                    static_cast<float>(std::clamp(std::lround(height * ratio), 1L, 8192L))};
    if (GLView* view = Director::instance().openGLView()) {
        view->setFrameSize(h.viewport);
        view->setOutputSize(h.outputSize);
    }
}

/// The seconds one step stands for (the director's interval).
EMSCRIPTEN_KEEPALIVE double velmora_interval() { return Director::instance().animationInterval(); }

/// Steps `frames` frames of the director's interval; the number stepped (none while hidden).
EMSCRIPTEN_KEEPALIVE int velmora_step(int frames)
{
    Director& director = Director::instance();
    int done = 0;
    if (web().background)
        return 0;
    for (; done < frames && !director.hasEnded(); ++done)
        director.mainLoop(director.animationInterval());
    return done;
}

/// True when the frame may differ from the one shown last.
EMSCRIPTEN_KEEPALIVE int velmora_frame_needed() { return Director::instance().frameNeeded() ? 1 : 0; }

/// True while something can change a later frame by itself; without, only input can.
EMSCRIPTEN_KEEPALIVE int velmora_has_work() { return Director::instance().hasWork() ? 1 : 0; }

/// Draws the running scene where it changed; the frame's RGBA pixels (the output size, top row
/// first), opaque. velmora_drawn() tells which part changed: the page shows that part before it calls
/// anything else, so the frame counts as shown.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* velmora_draw()
{
    WebHost& h = web();
    h.drawn = h.kept.draw(1, nullptr, [&h](Renderer& r) {
        if (h.overlay)
            h.overlay->draw(r);
    });
    Director::instance().frameDrawn();
    return h.kept.frame().pixels.data();
}

/// The part the last velmora_draw drew again, in frame pixels from the top-left: x, y, width,
/// height (a width of 0: nothing changed).
EMSCRIPTEN_KEEPALIVE const int* velmora_drawn()
{
    static int box[4];
    const Renderer::Clip& d = web().drawn;
    box[0] = d.x0;
    box[1] = d.y0;
    box[2] = std::max(d.x1 - d.x0, 0);
    box[3] = std::max(d.y1 - d.y0, 0);
    return box;
}
/// The page's canvas lost what it showed (made again at another size): the next frame is drawn whole.
EMSCRIPTEN_KEEPALIVE void velmora_forget_frame()
{
    web().kept.forget();
    engine::changes::note();
}

EMSCRIPTEN_KEEPALIVE int velmora_frame_width() { return web().kept.frame().width; }
EMSCRIPTEN_KEEPALIVE int velmora_frame_height() { return web().kept.frame().height; }

/// The page wrote the pictures at twice the size into the pack after the start (a resize made the
/// screen dense enough). Pictures loaded meanwhile came at their own size; the cache lets them go,
/// so that the next ones loaded come at twice the size (those on screen live on until it goes).
EMSCRIPTEN_KEEPALIVE void velmora_pictures_added() { TextureCache::instance().clear(); }

/// One phase (0 began, 1 moved, 2 ended, 3 cancelled) of touch id at a viewport point.
EMSCRIPTEN_KEEPALIVE void velmora_touch(int id, int phase, double x, double y)
{
    WebHost& h = web();
    if (phase < 0 || phase > 3 || !h.app || h.background)
        return;
    const auto p = static_cast<TouchPhase>(phase);
    const auto it = h.fingers.find(id);
    const bool down = it != h.fingers.end() && it->second.down;
    // While the gate is shown, a finger coming down presses the key under it and the app hears
    // nothing; a phase of a touch the app never saw begin is dropped.
    if (gateShown() && p == TouchPhase::Began) {
        const Vec2 at = Director::instance().openGLView()->windowToDesign({static_cast<float>(x), static_cast<float>(y)});
        if (const auto key = h.overlay->gate->keyAt(at))
            pressGate(*key);
        return;
    }
    if ((p != TouchPhase::Began && !down) || (p == TouchPhase::Began && down))
        return;
    deliver(id, p, {static_cast<float>(x), static_cast<float>(y)});
}

/// The back key (Escape, Backspace, the browser's back button) pressed or released.
EMSCRIPTEN_KEEPALIVE void velmora_back(int released)
{
    WebHost& h = web();
    if (!h.app || h.background)
        return;
    if (gateShown()) {
        if (released != 0)
            pressGate(host::GateKey::Cancel);
        return;
    }
    Director::instance().dispatchKey(keycode::Back, released != 0);
    askNextLink();
}

/// The page hidden (1) or shown again (0): the app's background and foreground.
EMSCRIPTEN_KEEPALIVE void velmora_visibility(int hidden)
{
    WebHost& h = web();
    if (!h.app || (hidden != 0) == h.background)
        return;
    h.background = hidden != 0;
    if (h.background) {
        cancelTouches();
        h.app->applicationDidEnterBackground();
        // A hidden page may be closed without another word: what is stored is written now.
        Settings::instance().flush();
    } else {
        h.app->applicationWillEnterForeground();
    }
}

/// The gate's keys typed on the keyboard: a character as gateKeyForChar reads it (digits,
/// backspace, return, escape). 1 when the gate is shown and the key is one of its own (then it is
/// the gate's, not the app's back key), else 0. ch < 0 (a held key repeating) presses nothing.
EMSCRIPTEN_KEEPALIVE int velmora_gate_key(int ch)
{
    if (!gateShown())
        return 0;
    if (ch < 0)
        return 1;
    const auto key = ch <= 127 ? host::gateKeyForChar(static_cast<char>(ch)) : std::nullopt;
    if (!key)
        return 0;
    pressGate(*key);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int velmora_muted() { return web().muted ? 1 : 0; }

/// The language in use: "en", "hi" or "gu".
EMSCRIPTEN_KEEPALIVE const char* velmora_language() { return app::languageCode(app::currentLanguage()); }

/// The page's mute control or the M key: kept in the settings.
EMSCRIPTEN_KEEPALIVE void velmora_set_muted(int muted)
{
    keepMuted(muted != 0);
    app::grownups::mutedChanged(muted != 0);
}

/// The class name of the screen that runs now, "" during a fade or when none runs.
EMSCRIPTEN_KEEPALIVE const char* velmora_scene()
{
    WebHost& h = web();
    Director& director = Director::instance();
    Scene* running = director.runningScene();
    if (!running || director.isInTransition() || running->childrenInArrivalOrder().empty())
        h.scene.clear();
    else
        h.scene = running->childrenInArrivalOrder().front()->className();
    return h.scene.c_str();
}

/// True once the app has ended (the title screen's back key).
EMSCRIPTEN_KEEPALIVE int velmora_ended() { return Director::instance().hasEnded() ? 1 : 0; }

/// Writes what is stored (the page is being left).
EMSCRIPTEN_KEEPALIVE void velmora_flush() { Settings::instance().flush(); }

} // extern "C"
