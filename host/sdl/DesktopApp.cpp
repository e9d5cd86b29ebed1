// The desktop app over SDL. Sections, in order:
//   1. Helpers: process and wall clocks, the gate's seed, child processes, video drivers.
//   2. class Desktop: start and the app's launch; the frame size; touches; background and
//      foreground; F2, F11 and M; the grown-ups' gate and the links; window and input events;
//      drawing and presenting; waiting for input; the main loop.
//   3. desktopDisplayAvailable, runDesktop.
#include "host/sdl/DesktopApp.h"

#include "app/AppDelegate.h"
#include "app/GrownUps.h"
#include "app/PaintedPages.h"
#include "engine/audio/Audio.h"
#include "engine/core/Changes.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/input/Touch.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDrawing.h"
#include "host/common/DesktopSettings.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/FramePixels.h"
#include "host/common/HostActivity.h"
#include "host/common/HostOverlay.h"
#include "host/common/Launch.h"
#include "host/common/LinkGuard.h"
#include "host/desktop/QuitSignals.h"
#include "host/desktop/PictureFolder.h"
#include "host/desktop/UrlOpener.h"
#include "host/desktop/WindowKeys.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/WindowIcon.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <signal.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace host {

using namespace engine;

namespace {

constexpr int kMouseTouchId = 0;

// Taken while the program is loaded, before main: what the first frame's time is counted from.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

/// Milliseconds of CPU the process has used.
double processCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
/// Seconds of the machine's monotonic clock.
double clockSeconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

/// The gate's own stream: from the run's seed when there is one (kept apart from the app's
/// streams, so a gate shown does not change the app's shuffles), else from entropy.
std::uint64_t gateSeed(const std::optional<std::uint64_t>& seed)
{
    if (seed)
        return *seed ^ 0x9e3779b97f4a7c15ULL;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

/// Limits SDL to the window systems the environment names, so that a missing display is
/// reported instead of the app taking over the console; an SDL_VIDEODRIVER variable still wins.
bool chooseVideoDrivers()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string drivers;
    if (x11 && *x11)
        drivers = "x11";
    if (wayland && *wayland)
        drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty())
        return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    return true;
}

class Desktop {
public:
    explicit Desktop(const DesktopOptions& options)
        : m_options(options),
          m_links(options.openLinks, gateSeed(options.seed), m_opener, &m_pictures)
    {
    }
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    enum class Start { Started, NoDisplay, Failed };
    Start start();
    void run();

private:
    void startApp();
    void openAudio();
    void handle(const SDL_Event& e);
    void handleWindowEvent(const SDL_WindowEvent& e);
    void updateFrameSize();
    /// The window's size in pixels (the renderer's output).
    engine::Size drawableSize() const;
    /// (Re)makes the streaming texture the frame is uploaded into; false when SDL cannot.
    bool makeFrameTexture(int width, int height);
    void deliver(TouchPhase phase, Touch& touch, Vec2 windowPoint, bool begin);
    void cancelTouches();
    void enterBackground();
    void enterForeground();
    void toggleBanner();
    void toggleFullscreen();
    void toggleMute();
    /// The M key and the grown-ups' corner: the sound off (true) or on, kept, and the sign shown.
    void setMuted(bool muted);
    void settleLinks();
    /// While the gate is shown, input is the gate's: true when e was taken for it.
    bool handleGate(const SDL_Event& e);
    void pressGate(GateKey key);
    /// Draws what changed in the frame, uploads it and presents; false when nothing had changed.
    bool draw();
    void present();
    void waitForInput(double seconds);

    DesktopOptions m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    bool m_swapRedAndBlue = false; ///< the texture is B, G, R, X bytes
    bool m_vsync = false;
    /// The frame shown, drawn again only where it changed (and only that part uploaded).
    engine::KeptFrame m_kept;
    /// Draw a large frame's bands at once (and copy them into the texture); made with the first such
    /// frame, kept for the next ones.
    std::unique_ptr<engine::BandWorkers> m_bandWorkers;

    std::unique_ptr<app::AppDelegate> m_app;
    std::unique_ptr<HostActivity> m_host;
    std::unique_ptr<HostOverlay> m_overlay;
    UrlOpener m_opener;
    PicturesFolderSaver m_pictures;
    LinkGuard m_links;
    QuitSignals m_signals;
    SdlAudio* m_audio = nullptr;  ///< owned by the audio facade; null without a sound device
    bool m_muted = false;
    bool m_fullscreen = false;

    Touch m_mouse;
    bool m_mouseDown = false;
    std::map<SDL_FingerID, Touch> m_fingers;
    int m_nextFingerId = kMouseTouchId + 1;

    FramePacer m_pacer;
    bool m_background = false;
    bool m_quit = false;
    bool m_presentNeeded = true; ///< the window lost what it showed (exposed, resized): show it again
    BannerLayout m_banner;
    bool m_bannerShown = false;
    bool m_shownFirstFrame = false;
};

Desktop::~Desktop()
{
    m_bandWorkers.reset(); // joined before anything they could draw goes
    Director::instance().reset();
    m_app.reset();
    app::grownups::uninstall();
    m_host.reset();
    // Frees every sound before the mixer closes.
    Audio::instance().setBackend(nullptr);
    NativeBridge::instance().reset();
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_Quit();
}

Desktop::Start Desktop::start()
{
    // SIGINT and SIGTERM are ours (m_signals), so that they end the app as closing the window does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // A display is named but does not answer: said as having no display at all.
        std::fprintf(stderr, "velmora: cannot start the video system: %s\n", SDL_GetError());
        return Start::NoDisplay;
    }
    // The mouse is the one finger and touches are fingers: neither should arrive twice in disguise.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The frame is drawn at the window's pixels; only a frame left from before a resize, shown
    // until the next one is drawn, is stretched, smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Input events from a window in the background should not need a first click to focus it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The engine draws every frame itself, at the window's pixels; SDL only copies it. Its software
    // renderer does that without starting a GL driver, which alone cost 80-140 ms before the first
    // frame (under a software GL). SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");

    const int w = std::max(1, m_options.windowWidth);
    const int h = std::max(1, m_options.windowHeight);
    // Full screen on the desktop's own resolution: no mode change, and the frame is drawn at the
    // screen's pixels as at any window's.
    m_fullscreen = m_options.fullscreen;
    m_window = SDL_CreateWindow(app::kViewName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                    (m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!m_window) {
        std::fprintf(stderr, "velmora: cannot open a window: %s\n", SDL_GetError());
        return Start::Failed;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer) {
        std::fprintf(stderr, "velmora: cannot draw into the window: %s\n", SDL_GetError());
        return Start::Failed;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0)
        m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    startApp();
    setWindowIcon(m_window);

    const Size output = Director::instance().openGLView()->outputSize();
    if (!makeFrameTexture(static_cast<int>(output.width), static_cast<int>(output.height))) {
        std::fprintf(stderr, "velmora: cannot make the frame texture: %s\n", SDL_GetError());
        return Start::Failed;
    }
    return Start::Started;
}

bool Desktop::makeFrameTexture(int width, int height)
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    // In the window's own byte order where that is B, G, R, X (X11, most desktops): the copy into
    // the window is then a straight copy, and red and blue swap while the frame is uploaded.
    // Otherwise R, G, B, A bytes in memory, whatever the machine's byte order.
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(m_window);
    m_swapRedAndBlue = SDL_BYTEORDER == SDL_LIL_ENDIAN &&
                       (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888);
    const Uint32 format = m_swapRedAndBlue ? windowFormat : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
    m_texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_texture)
        return false;
    // The frame is premultiplied; over the black window that is its colour as it stands.
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0)
        logDebugFormat("velmora: frames of %d x %d through SDL's %s renderer as %s", width, height, info.name,
                       SDL_GetPixelFormatName(format));
    return true;
}

Size Desktop::drawableSize() const
{
    // Pixels, which on a high-density screen are more than the window's units.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

void Desktop::openAudio()
{
    std::unique_ptr<SdlAudio> audio = SdlAudio::open();
    m_audio = audio.get();
    if (m_audio && m_muted)
        m_audio->setMuted(true);
    Audio::instance().setBackend(std::move(audio));
}

void Desktop::startApp()
{
    prepareLaunch(m_options.assetDir, m_options.settingsPath.empty() ? Settings::defaultPath() : m_options.settingsPath,
                  m_options.seed, m_options.language);
    setOutputSize(drawableSize());

    // The sound device opens after the first frame (openAudio): finding it costs about 100 ms,
    // and the loading screen plays nothing.
    m_muted = storedMute(Settings::instance());
    m_overlay = std::make_unique<HostOverlay>();
    m_overlay->setMuted(m_muted);
    if (m_muted)
        std::fprintf(stderr, "velmora: sound muted (M gives it back)\n");

    m_host = std::make_unique<HostActivity>(
        [](const std::string& method) { std::fprintf(stderr, "velmora: host call %s\n", method.c_str()); },
        [this](const std::string& text) { m_links.receive(text); },
        [this](const engine::Image& picture, const std::string& name) { m_links.receivePicture(picture, name); });
    app::grownups::install({
        [this](std::function<void()> open) { m_links.receiveCorner(std::move(open)); },
        [this] { return m_muted; },
        [this](bool muted) { setMuted(muted); },
    });

    // Set before the app starts, so its first screens already see the values; for this run only.
    m_banner = startBanner(Settings::instance(), m_options.banner, m_options.moreApps, m_bannerShown);

    m_app = launchApp(drawableSize());
    updateFrameSize();
}

void Desktop::updateFrameSize()
{
    // Window units, the same units mouse and touch positions come in.
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    if (w > 0 && h > 0)
        Director::instance().openGLView()->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
    // Frames are drawn at the window's pixels: a new size is a frame to draw.
    Director::instance().openGLView()->setOutputSize(drawableSize());
}

void Desktop::deliver(TouchPhase phase, Touch& touch, Vec2 windowPoint, bool begin)
{
    const Vec2 p = Director::instance().openGLView()->windowToDesign(windowPoint);
    if (begin) {
        touch.startLocation = p;
        touch.previousLocation = p;
    } else {
        touch.previousLocation = touch.location;
    }
    touch.location = p;
    const std::vector<Touch*> touches{&touch};
    Director::instance().dispatchTouches(phase, touches);
}

void Desktop::cancelTouches()
{
    if (m_mouseDown) {
        m_mouseDown = false;
        std::vector<Touch*> touches{&m_mouse};
        Director::instance().dispatchTouches(TouchPhase::Cancelled, touches);
    }
    for (auto& [id, touch] : m_fingers) {
        std::vector<Touch*> touches{&touch};
        Director::instance().dispatchTouches(TouchPhase::Cancelled, touches);
    }
    m_fingers.clear();
}

void Desktop::enterBackground()
{
    if (m_background)
        return;
    m_background = true;
    cancelTouches();
    m_app->applicationDidEnterBackground();
}

void Desktop::enterForeground()
{
    if (!m_background)
        return;
    m_background = false;
    // The time spent away is no backlog: the first frame after it is one interval, like any other.
    m_pacer.restart(clockSeconds());
    m_app->applicationWillEnterForeground();
}

void Desktop::toggleBanner()
{
    m_bannerShown = !m_bannerShown;
    applyRunOnly(Settings::instance(), bannerWrites(m_banner, m_bannerShown));
    engine::changes::note(); // the screens' view scalers follow these settings at the next step
    std::fprintf(stderr, "velmora: banner %s (%s, rate %g)\n", m_bannerShown ? "shown" : "hidden",
                 m_banner.top ? "top" : "bottom", static_cast<double>(m_banner.rate));
}

void Desktop::toggleFullscreen()
{
    const bool on = !m_fullscreen;
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "velmora: cannot switch full screen: %s\n", SDL_GetError());
        return;
    }
    m_fullscreen = on;
    // A press held across the switch would end in a moved window.
    cancelTouches();
    updateFrameSize();
    std::fprintf(stderr, "velmora: full screen %s\n", on ? "on" : "off");
}

void Desktop::toggleMute()
{
    setMuted(!m_muted);
    app::grownups::mutedChanged(m_muted);
}

void Desktop::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    if (m_audio)
        m_audio->setMuted(m_muted);
    // A key press within a frame: the save is written in the background.
    Settings::instance().setBool(kMutedKey, m_muted);
    Settings::instance().flushInBackground();
    m_overlay->setMuted(m_muted);
    std::fprintf(stderr, "velmora: sound %s\n", m_muted ? "muted" : "on");
}

void Desktop::pressGate(GateKey key)
{
    m_links.press(key, clockSeconds());
    m_overlay->gate->update(m_links.gate());
}

bool Desktop::handleGate(const SDL_Event& e)
{
    if (!m_links.gate().shown())
        return false;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            if (const auto key = m_overlay->gate->keyAt(Director::instance().openGLView()->windowToDesign(
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)})))
                pressGate(*key);
        return true;
    case SDL_FINGERDOWN: {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        if (const auto key = m_overlay->gate->keyAt(Director::instance().openGLView()->windowToDesign(
                {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)})))
            pressGate(*key);
        return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return true;
    case SDL_KEYDOWN: {
        if (e.key.repeat)
            return true;
        const SDL_Keycode k = e.key.keysym.sym;
        std::optional<GateKey> key;
        if (k >= SDLK_0 && k <= SDLK_9)
            key = digitKey(k - SDLK_0);
        else if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
            key = digitKey(k - SDLK_KP_1 + 1);
        else if (k == SDLK_KP_0)
            key = GateKey::Digit0;
        else if (k == SDLK_BACKSPACE || k == SDLK_DELETE || k == SDLK_KP_BACKSPACE)
            key = GateKey::Delete;
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER)
            key = GateKey::Ok;
        else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
            key = GateKey::Cancel;
        if (key) {
            pressGate(*key);
            return true;
        }
        return false; // F11 and M still act
    }
    case SDL_KEYUP:
        return true;
    default:
        return false;
    }
}

void Desktop::settleLinks()
{
    // The gate takes the pointer: the press that asked for the link would never see its release.
    cancelTouches();
    m_links.settle(clockSeconds());
    m_overlay->gate->update(m_links.gate());
}

void Desktop::handleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        updateFrameSize();
        m_presentNeeded = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        m_presentNeeded = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Not the background: the app keeps running beside other windows. A press still held
        // when the focus goes may never see its release, so it is cancelled.
        cancelTouches();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        break;
    default:
        break;
    }
}

void Desktop::handle(const SDL_Event& e)
{
    if (handleGate(e))
        return;
    int w = 0, h = 0;
    switch (e.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture lost what it held: the next draw uploads the whole frame (and makes the texture
        // again should SDL no longer know it), and one is drawn.
        m_kept.forget();
        engine::changes::note();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_mouseDown)
            break;
        m_mouseDown = true;
        m_mouse.id = kMouseTouchId;
        deliver(TouchPhase::Began, m_mouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, true);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            break;
        deliver(TouchPhase::Moved, m_mouse, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, false);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            break;
        m_mouseDown = false;
        deliver(TouchPhase::Ended, m_mouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, false);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        SDL_GetWindowSize(m_window, &w, &h);
        const Vec2 p{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
        auto it = m_fingers.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (it != m_fingers.end())
                break;
            it = m_fingers.emplace(e.tfinger.fingerId, Touch{}).first;
            it->second.id = m_nextFingerId++;
            deliver(TouchPhase::Began, it->second, p, true);
        } else if (it != m_fingers.end()) {
            const bool up = e.type == SDL_FINGERUP;
            deliver(up ? TouchPhase::Ended : TouchPhase::Moved, it->second, p, false);
            if (up)
                m_fingers.erase(it);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat)
            break;
        const SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
            Director::instance().dispatchKey(keycode::Back, e.type == SDL_KEYUP);
            break;
        }
        if (e.type != SDL_KEYDOWN)
            break;
        const WindowKey key = k == SDLK_F2 ? WindowKey::F2 : k == SDLK_F11 ? WindowKey::F11 : k == SDLK_m ? WindowKey::M : WindowKey::Other;
        switch (windowCommand(key, m_options.debugKeys)) {
        case WindowCommand::ToggleBanner:
            toggleBanner();
            break;
        case WindowCommand::ToggleFullscreen:
            toggleFullscreen();
            break;
        case WindowCommand::ToggleMute:
            toggleMute();
            break;
        case WindowCommand::None:
            break;
        }
        break;
    }
    default:
        break;
    }
}

bool Desktop::draw()
{
    const engine::Size size = drawableSize();
    const int bands = frameBands(static_cast<int>(size.width), static_cast<int>(size.height), std::thread::hardware_concurrency());
    if (bands > 1 && (!m_bandWorkers || m_bandWorkers->threads() < bands - 1))
        m_bandWorkers = std::make_unique<engine::BandWorkers>(bands - 1); // this thread draws a band too
    engine::Renderer::Clip box = m_kept.draw(bands, bands > 1 ? m_bandWorkers.get() : nullptr,
                                             [this](engine::Renderer& r) { m_overlay->draw(r); });
    Director::instance().frameDrawn();
    const Image& frame = m_kept.frame();
    int tw = 0, th = 0;
    SDL_QueryTexture(m_texture, nullptr, nullptr, &tw, &th);
    if ((frame.width != tw || frame.height != th) && makeFrameTexture(frame.width, frame.height)) {
        tw = frame.width;
        th = frame.height;
        box = {0, 0, tw, th}; // a new texture holds nothing yet
    }
    if (box.x0 >= box.x1 || box.y0 >= box.y1)
        return false;
    if (m_texture && frame.width == tw && frame.height == th &&
        frame.pixels.size() == static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4) {
        // Only the part drawn again goes up: the texture keeps the rest.
        const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        const std::size_t row = static_cast<std::size_t>(tw) * 4;
        const std::uint8_t* first = frame.pixels.data() + static_cast<std::size_t>(box.y0) * row + static_cast<std::size_t>(box.x0) * 4;
        void* pixels = nullptr;
        int pitch = 0;
        if (!m_swapRedAndBlue) {
            SDL_UpdateTexture(m_texture, &rect, first, static_cast<int>(row));
        } else if (SDL_LockTexture(m_texture, &rect, &pixels, &pitch) == 0) {
            const int rows = rect.h;
            const int parts = static_cast<long long>(rect.w) * rect.h >= engine::KeptFrame::kBandedPixels ? bands : 1;
            const auto copyRows = [&](int b) {
                for (int y = rows * b / parts; y < rows * (b + 1) / parts; ++y)
                    copySwappingRedAndBlue(first + y * row, static_cast<std::uint8_t*>(pixels) + y * pitch,
                                           static_cast<std::size_t>(rect.w));
            };
            if (parts > 1)
                m_bandWorkers->run(parts, copyRows);
            else
                copyRows(0);
            SDL_UnlockTexture(m_texture);
        }
    }
    present();
    return true;
}

void Desktop::present()
{
    m_presentNeeded = false;
    // The frame has the window's pixels: copied one to one (a frame from before a resize, until
    // the next is drawn, stretched over the whole window). It covers every pixel, opaque: no clear.
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

void Desktop::waitForInput(double seconds)
{
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp(seconds * 1000.0, 1.0, 1000.0))))
        handle(e);
}

void Desktop::run()
{
    Director& director = Director::instance();
    // Frames go on while pictures decode; a new screen comes once its pictures are in.
    TextureCache::instance().setSettleEveryFrame(false);
    m_pacer.restart(clockSeconds());
    // How well the window kept up: frames shown, and steps that ran two or more to a loop (frames
    // that were due and never shown).
    const double started = clockSeconds();
    unsigned long long shown = 0, late = 0;
    while (!m_quit && !director.hasEnded()) {
        SDL_Event e;
        // A minimised window draws nothing, and a screen where nothing runs changes only by input:
        // wait for events instead of stepping (woken now and then for the quit signals).
        if (m_background || (!director.hasWork() && !director.frameNeeded())) {
            waitForInput(0.1);
            // The time spent waiting is no backlog: nothing ran that could have used it.
            m_pacer.restart(clockSeconds());
        }
        while (SDL_PollEvent(&e))
            handle(e);
        if (m_links.pending() && !QuitSignals::requested())
            settleLinks();
        if (const int sig = QuitSignals::requested()) {
            std::fprintf(stderr, "velmora: %s: quitting\n", sig == SIGINT ? "SIGINT" : "SIGTERM");
            m_quit = true;
        }
        if (m_quit)
            break;

        const double step = director.animationInterval();
        const int steps = m_pacer.take(clockSeconds(), step);
        late += steps > 1 ? static_cast<unsigned long long>(steps - 1) : 0;
        for (int i = 0; i < steps && !director.hasEnded(); ++i)
            director.mainLoop(step);
        Settings::instance().reportSaves();
        m_opener.reap();
        if (director.hasEnded() || m_background)
            continue;
        // Draw and present only a frame that can differ from the one shown; a window that lost its
        // picture gets the last frame again. Then wait out the rest of the step, unless a present
        // waited for the display already (vsync), so that the loop never spins.
        bool presented = false;
        if (steps > 0 && director.frameNeeded() && draw()) {
            presented = true;
            ++shown;
            if (!m_shownFirstFrame) {
                m_shownFirstFrame = true;
                const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - kProcessStart;
                logDebugFormat("velmora: first frame %.0f ms after start (%.0f ms of CPU)", since.count(),
                               processCpuMilliseconds());
                openAudio();
            }
        } else if (m_presentNeeded) {
            present();
            presented = true;
        }
        if (!m_vsync || !presented)
            waitForInput(m_pacer.untilNext(step));
    }
    logDebugFormat("velmora: %llu frames shown in %.1f s; %llu steps ran late", shown, clockSeconds() - started, late);
    // Whatever ended the run, what the app and the host stored is on disk: the book's pages first
    // (the screen is left so that it stores what it has not yet).
    Director::instance().reset();
    app::PaintedPages::instance().waitForSaves();
    Settings::instance().flush();
}

} // namespace

bool desktopDisplayAvailable()
{
    if (!chooseVideoDrivers())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::optional<int> runDesktop(const DesktopOptions& options)
{
    // The video system starts once, here: asking first whether a display answers and then starting
    // it again cost a second connection to the window system before the first frame.
    if (!chooseVideoDrivers())
        return std::nullopt;
    Desktop desktop(options);
    switch (desktop.start()) {
    case Desktop::Start::NoDisplay:
        return std::nullopt;
    case Desktop::Start::Failed:
        return 1;
    case Desktop::Start::Started:
        break;
    }
    desktop.run();
    return 0;
}

} // namespace host
