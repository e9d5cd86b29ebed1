#include "host/headless/HeadlessRunner.h"

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/GrownUps.h"
#include "app/PaintedPages.h"
#include "engine/actions/Action.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Settings.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/SceneDrawing.h"
#include "engine/scene/Sprite.h"
#include "host/common/DesktopSettings.h"
#include "host/common/GateView.h"
#include "host/common/HostActivity.h"
#include "host/common/HostOverlay.h"
#include "host/common/Launch.h"
#include "host/common/LinkGuard.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <signal.h>
#include <unistd.h>

namespace host {

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// Dumps keep a few decimals, so that float noise does not hide the values a reader expects.
double rounded(double v, double unit = 1e-4) { return std::round(v / unit) / std::round(1.0 / unit); }

/// A folder of this run's own (mkdtemp: a new name, made exclusively, mode 0700), so that no
/// leftover of an earlier run with the same PID is read, and the store's lock, backups, blobs and
/// temporaries all go with it. "" (logged) when none can be made.
std::string makeRunFolder()
{
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec)
        dir = "/tmp";
    std::string name = (dir / "velmora-run-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
        logFormat("settings: cannot make a folder for this run's settings in \"%s\"", dir.c_str());
        return {};
    }
    return name;
}

// SIGTERM or SIGINT, caught while a run owns its settings folder; acted on after the frame.
volatile sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int signal) { g_stopSignal = signal; }

/// A node's fields as one JSON object, in the order the node lists them; null when it has none.
class JsonFields : public FieldSink {
public:
    json object = json::object();
    void field(std::string_view name, int v) override { object[std::string(name)] = v; }
    void field(std::string_view name, bool v) override { object[std::string(name)] = v; }
    void field(std::string_view name, double v) override { object[std::string(name)] = rounded(v); }
    void field(std::string_view name, Vec2 v) override
    {
        object[std::string(name)] = json::array({rounded(v.x), rounded(v.y)});
    }
    void field(std::string_view name, std::span<const int> v) override { object[std::string(name)] = v; }
    void field(std::string_view name, std::span<const bool> v) override { object[std::string(name)] = v; }
    void field(std::string_view name, std::span<const float> v) override
    {
        json a = json::array();
        for (float f : v)
            a.push_back(rounded(f));
        object[std::string(name)] = a;
    }
};

json fieldsOf(const Node* node)
{
    JsonFields sink;
    node->describeFields(sink);
    return sink.object.empty() ? json(nullptr) : std::move(sink.object);
}

void dumpNode(const Node* node, const std::string& path, json& out)
{
    const auto& children = node->children();
    const auto& arrival = node->childrenInArrivalOrder();
    auto childPath = [&](const Node* child) {
        std::string name = child->name();
        if (name.empty()) {
            const auto it = std::find(arrival.begin(), arrival.end(), child);
            name = '#';
            name += std::to_string(it - arrival.begin());
        }
        return path.empty() ? name : path + "/" + name;
    };
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        dumpNode(children[i], childPath(children[i]), out);

    if (!path.empty()) {
        json n;
        n["path"] = path;
        n["class"] = node->className();
        const Sprite* sprite = dynamic_cast<const Sprite*>(node);
        if (const auto* progress = dynamic_cast<const ProgressTimer*>(node))
            sprite = progress->sprite();
        if (sprite && !sprite->textureName().empty())
            n["texture"] = sprite->textureName();
        else
            n["texture"] = nullptr;
        n["x"] = rounded(node->position().x);
        n["y"] = rounded(node->position().y);
        n["scaleX"] = rounded(node->scaleX());
        n["scaleY"] = rounded(node->scaleY());
        n["rotation"] = rounded(node->rotation());
        n["opacity"] = node->opacity();
        n["visible"] = node->isVisible();
        n["shown"] = node->isShown();
        n["z"] = node->localZOrder();
        n["tag"] = node->tag();
        const Rect box = node->worldBoundingBox();
        n["box"] = json::array({rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)});
        json actions = json::array();
        for (const auto& a : node->actions())
            actions.push_back(a->describe());
        n["actions"] = actions;
        if (const auto* progress = dynamic_cast<const ProgressTimer*>(node))
            n["percentage"] = rounded(progress->percentage());
        if (const auto* particles = dynamic_cast<const ParticleSystem*>(node))
            n["particles"] = {{"live", particles->particleCount()}, {"active", particles->isActive()}};
        if (json f = fieldsOf(node); !f.is_null())
            n["fields"] = std::move(f);
        out.push_back(std::move(n));
    }
    for (; i < children.size(); ++i)
        dumpNode(children[i], childPath(children[i]), out);
}

} // namespace

const Node* runningScreen()
{
    Director& director = Director::instance();
    Scene* running = director.runningScene();
    if (!running || director.isInTransition() || running->childrenInArrivalOrder().empty())
        return nullptr;
    return running->childrenInArrivalOrder().front();
}

json dumpSceneState()
{
    json state;
    Director& director = Director::instance();
    state["time"] = rounded(director.totalTime(), 1e-6);
    state["frame"] = director.frameCount();
    const Node* screen = runningScreen();
    state["scene"] = screen ? json(screen->className()) : json(nullptr);
    state["ended"] = director.hasEnded();
    state["language"] = app::languageCode(app::currentLanguage());
    if (screen) {
        json f = fieldsOf(screen);
        state["fields"] = f.is_null() ? json::object() : std::move(f);
    } else {
        state["fields"] = nullptr;
    }

    json globals = json::object();
    for (const auto& g : app::globalVariables()) {
        if (g.intValue)
            globals[std::string(g.name)] = *g.intValue;
        else
            globals[std::string(g.name)] = *g.boolValue;
    }
    state["globals"] = globals;

    // The store's keys are unique and sorted: appended as they come. An ordered object's own
    // insert looks through every key before it, which made a dump's time grow with the square of
    // the number of settings.
    const std::vector<Settings::Entry> entries = Settings::instance().entries();
    json settings = json::object();
    auto& members = settings.get_ref<json::object_t&>();
    members.reserve(entries.size());
    for (const auto& e : entries)
        members.json::object_t::Container::emplace_back(e.key, e.isBool ? json(e.b) : json(rounded(e.f, 1e-6)));
    state["settings"] = std::move(settings);

    // The colouring book's pages, 1 to 24, as the child left them.
    json pages = json::array();
    const app::PaintedPages& painted = app::PaintedPages::instance();
    for (int n = 1; n <= app::PaintedPages::kPages; ++n)
        pages.push_back(painted.state(n) == app::PaintedPages::State::Coloured ? "coloured" : "blank");
    state["colouring"] = pages;

    json nodes = json::array();
    if (Scene* active = director.activeScene())
        dumpNode(active, "", nodes);
    state["nodes"] = nodes;
    return state;
}

std::string dumpText(const json& state)
{
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

/// The runner's opener: notes each link that passed the gate, starts nothing.
class RecordingOpener : public LinkOpener {
public:
    json opened = json::array();
    std::function<double()> clock;
    Result open(const std::string& url) override
    {
        if (!isOpenableUrl(url))
            return Result::Refused;
        opened.push_back({{"t", rounded(clock(), 1e-6)}, {"text", url}});
        return Result::Opened;
    }
};

/// The runner's saver: writes each picture that passed the gate into the folder a test gave.
class FolderSaver : public PictureSaver {
public:
    std::string folder;
    json saved = json::array();
    std::function<double()> clock;
    bool save(const Image& picture, const std::string& name) override
    {
        const std::string path = folder + "/" + name + ".png";
        std::string error;
        if (!picture.savePng(path, error)) {
            logFormat("velmora: cannot save %s: %s", path.c_str(), error.c_str());
            return false;
        }
        logFormat("velmora: finished page saved as %s", path.c_str());
        saved.push_back({{"t", rounded(clock(), 1e-6)}, {"file", path}});
        return true;
    }
};

HeadlessRunner::HeadlessRunner(RunnerOptions options)
{
    // The log is caught from the start: loading a corrupt settings file already writes a line.
    setLogSink([this](std::string_view line) { m_log.push_back(std::string(line)); });

    m_settingsPath = options.settingsPath;
    if (m_settingsPath.empty()) {
        m_runFolder = makeRunFolder();
        if (!m_runFolder.empty()) {
            m_settingsPath = m_runFolder + "/settings.json";
            m_owner = ::getpid();
            catchStopSignals();
        }
    }
    prepareLaunch(options.assetDir, m_settingsPath, options.seed, options.language);
    setOutputSize(options.outputSize);
    Audio::instance().setBackend(nullptr);
    Audio::instance().setObserver([this](const AudioEvent& e) {
        switch (e.kind) {
        case AudioEvent::Kind::PlayEffect:
            m_sounds.push_back({{"t", rounded(now(), 1e-6)}, {"file", e.file}, {"seq", ++m_seq}});
            break;
        case AudioEvent::Kind::StopAllEffects:
            ++m_stopAllEffects;
            break;
        default:
            break;
        }
    });
    NativeBridge::instance().setLookupObserver([this](const std::string&, const std::string& method, bool found) {
        m_hostCalls.push_back({{"t", rounded(now(), 1e-6)}, {"method", method}, {"found", found}, {"seq", ++m_seq}});
    });
    m_host = std::make_unique<HostActivity>(
        [](const std::string&) {},
        [this](const std::string& text) {
            m_urls.push_back({{"t", rounded(now(), 1e-6)}, {"text", text}, {"seq", ++m_seq}});
            if (m_openLinks || m_saver)
                m_links->receive(text);
        },
        [this](const Image& picture, const std::string& name) {
            if (m_saver)
                m_links->receivePicture(picture, name);
            else
                logFormat("velmora: picture %s not saved: no pictures folder", printableText(name).c_str());
        });
    m_overlay = std::make_unique<HostOverlay>();
    // The gate is always there: the grown-ups' corner asks for it; links and pictures only with
    // --open-links and --pictures.
    m_openLinks = options.openLinks;
    m_opener = std::make_unique<RecordingOpener>();
    m_opener->clock = [this] { return now(); };
    if (!options.pictureDir.empty()) {
        m_saver = std::make_unique<FolderSaver>();
        m_saver->folder = options.pictureDir;
        m_saver->clock = [this] { return now(); };
    }
    // The gate's own stream, kept apart from the app's as on the desktop.
    m_links = std::make_unique<LinkGuard>(options.openLinks, options.seed.value_or(0) ^ 0x9e3779b97f4a7c15ULL,
                                          *m_opener, m_saver.get());
    // The mute is kept as the desktop program keeps it; the runner plays no sound either way.
    m_overlay->setMuted(storedMute(Settings::instance()));
    app::grownups::install({
        [this](std::function<void()> open) { m_links->receiveCorner(std::move(open)); },
        [] { return storedMute(Settings::instance()); },
        [this](bool muted) {
            Settings::instance().setBool(kMutedKey, muted);
            Settings::instance().flushInBackground();
            m_overlay->setMuted(muted);
        },
    });

    m_app = launchApp(options.outputSize);
    // Touches come in design points, whatever the size frames are drawn at.
    Director::instance().openGLView()->setFrameSize({1024, 768});
}

HeadlessRunner::~HeadlessRunner()
{
    Director::instance().reset();
    m_app.reset();
    app::grownups::uninstall();
    m_links.reset();
    m_saver.reset();
    m_overlay.reset();
    m_host.reset();
    Audio::instance().setObserver(nullptr);
    NativeBridge::instance().reset();
    resetLogSink();
    removeRunFolder();
    restoreStopSignals();
}

void HeadlessRunner::catchStopSignals()
{
    // Only where nobody chose otherwise: a run started with SIGINT ignored (in the background)
    // keeps ignoring it.
    for (int i = 0; i < 2; ++i) {
        const int signal = i == 0 ? SIGTERM : SIGINT;
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction act {};
        act.sa_handler = onStopSignal;
        sigemptyset(&act.sa_mask);
        ::sigaction(signal, &act, nullptr);
        m_caught[i] = true;
    }
}

void HeadlessRunner::restoreStopSignals()
{
    for (int i = 0; i < 2; ++i)
        if (m_caught[i])
            ::signal(i == 0 ? SIGTERM : SIGINT, SIG_DFL);
}

void HeadlessRunner::removeRunFolder()
{
    // A forked copy (the monkey's) leaves the folder to the run that made it.
    if (m_runFolder.empty() || ::getpid() != m_owner)
        return;
    Settings& settings = Settings::instance();
    app::PaintedPages::instance().waitForSaves();
    settings.waitForSaves();
    // A later save must not make the folder again.
    if (settings.path() == m_settingsPath)
        settings.open("");
    std::error_code ec;
    std::filesystem::remove_all(m_runFolder, ec);
    m_runFolder.clear();
}

void HeadlessRunner::stopIfSignalled()
{
    const int signal = g_stopSignal;
    if (signal == 0 || m_runFolder.empty() || ::getpid() != m_owner)
        return;
    // Ended as the signal asked, but without this run's files left behind.
    removeRunFolder();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    std::_Exit(128 + signal);
}

double HeadlessRunner::now() const { return Director::instance().totalTime(); }

void HeadlessRunner::seed(std::uint64_t s) { Random::instance().seed(s); }

void HeadlessRunner::frames(int n)
{
    Director& director = Director::instance();
    for (int i = 0; i < n; ++i) {
        director.mainLoop(director.animationInterval());
        settleLinks();
        // What a frame saved in the background is on disk, and logged, before the next: runs
        // replay line for line.
        app::PaintedPages::instance().waitForSaves();
        Settings::instance().waitForSaves();
        stopIfSignalled();
    }
}

void HeadlessRunner::wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }

void HeadlessRunner::deliverTouch(int id, TouchPhase phase, Vec2 p)
{
    // Refused before the finger keeps it, or its next movement would start from nowhere.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        logFormat("velmora: touch %d refused: its point is not a finite number", id);
        return;
    }
    Finger& f = m_fingers[id];
    f.follow(id, phase, p);
    if (m_links->gate().shown()) {
        // The gate's: a finger coming down presses the key under it; nothing reaches the app.
        if (phase == TouchPhase::Began) {
            m_gateFingers.insert(id);
            if (const auto k = m_overlay->gate->keyAt(p)) {
                m_links->press(*k, now());
                m_overlay->gate->update(m_links->gate());
            }
        }
        return;
    }
    if (phase == TouchPhase::Began)
        m_gateFingers.erase(id);
    else if (m_gateFingers.count(id) != 0) {
        // The rest of a press the gate took (its OK or Cancel closed it): the app never saw it begin.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            m_gateFingers.erase(id);
        return;
    }
    // A copy: a listener may start a new touch of the same finger meanwhile.
    Touch delivered = f.touch;
    std::vector<Touch*> touches{&delivered};
    Director::instance().dispatchTouches(phase, touches);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        settleLinks();
}

void HeadlessRunner::settleLinks()
{
    if (!m_links->pending() || m_links->gate().shown())
        return;
    // The press that asked for the link ends here for the app, as on the desktop.
    for (auto& [id, f] : m_fingers)
        if (f.down) {
            f.down = false;
            Touch cancelled = f.touch;
            std::vector<Touch*> touches{&cancelled};
            Director::instance().dispatchTouches(TouchPhase::Cancelled, touches);
        }
    m_links->settle(now());
    m_overlay->gate->update(m_links->gate());
}

bool HeadlessRunner::answerGate(bool pass)
{
    if (m_links->gate().state() != GrownUpGate::State::Asking)
        return false;
    std::vector<GateKey> keys;
    if (pass) {
        keys.push_back(GateKey::Delete);
        keys.push_back(GateKey::Delete);
        for (const char c : std::to_string(m_links->gate().question().answer()))
            keys.push_back(digitKey(c - '0'));
        keys.push_back(GateKey::Ok);
    } else {
        keys.push_back(GateKey::Cancel);
    }
    // Tapped where each key is drawn, so the taps go the way a grown-up's would.
    for (const GateKey k : keys)
        tap(GateView::keyCentre(k));
    return true;
}

void HeadlessRunner::touch(int id, TouchPhase phase, Vec2 p) { deliverTouch(id, phase, p); }

std::vector<int> HeadlessRunner::fingersDown() const
{
    std::vector<int> down;
    for (const auto& [id, f] : m_fingers)
        if (f.down)
            down.push_back(id);
    return down;
}

void HeadlessRunner::tap(Vec2 p)
{
    deliverTouch(0, TouchPhase::Began, p);
    deliverTouch(0, TouchPhase::Ended, p);
}

void HeadlessRunner::down(Vec2 p)
{
    deliverTouch(0, TouchPhase::Began, p);
    frames(1);
}

void HeadlessRunner::move(Vec2 p)
{
    deliverTouch(0, TouchPhase::Moved, p);
    frames(1);
}

void HeadlessRunner::up(Vec2 p)
{
    deliverTouch(0, TouchPhase::Ended, p);
    frames(1);
}

void HeadlessRunner::drag(Vec2 from, Vec2 to, int steps)
{
    down(from);
    for (long long k = 1; k <= steps; ++k)
        move(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
    up(to);
}

void HeadlessRunner::key(int code)
{
    if (m_links->gate().shown()) {
        // The back key cancels the gate; no key reaches the app while it is shown.
        if (code == keycode::Back) {
            m_links->press(GateKey::Cancel, now());
            m_overlay->gate->update(m_links->gate());
        }
        return;
    }
    Director::instance().dispatchKey(code, true);
}

bool HeadlessRunner::setBoolSetting(const std::string& key, bool value)
{
    Settings::instance().setBool(key, value);
    return Settings::instance().flush();
}

bool HeadlessRunner::setFloatSetting(const std::string& key, float value)
{
    Settings::instance().setFloat(key, value);
    return Settings::instance().flush();
}

bool HeadlessRunner::setGlobal(const std::string& name, const std::string& value)
{
    for (const auto& g : app::globalVariables()) {
        if (g.name != name)
            continue;
        if (g.boolValue && (value == "true" || value == "false")) {
            *g.boolValue = value == "true";
            return true;
        }
        int v = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        if (g.intValue && ec == std::errc() && end == value.data() + value.size()) {
            *g.intValue = v;
            return true;
        }
        return false;
    }
    return false;
}

bool HeadlessRunner::hostLack(const std::string& method) { return m_host->lack(method); }
bool HeadlessRunner::hostOffer(const std::string& method) { return m_host->offer(method); }
void HeadlessRunner::background() { m_app->applicationDidEnterBackground(); }
void HeadlessRunner::foreground() { m_app->applicationWillEnterForeground(); }

json HeadlessRunner::dump()
{
    json state = dumpSceneState();
    state["sounds"] = std::exchange(m_sounds, json::array());
    state["stopAllEffects"] = std::exchange(m_stopAllEffects, 0);
    state["host"] = std::exchange(m_hostCalls, json::array());
    state["urls"] = std::exchange(m_urls, json::array());
    state["log"] = std::exchange(m_log, json::array());
    {
        const GrownUpGate& g = m_links->gate();
        static const char* const kStates[] = {"closed", "asking", "locked"};
        state["gate"] = {{"state", kStates[static_cast<int>(g.state())]},
                         {"link", m_links->guarded()},
                         {"question", g.state() == GrownUpGate::State::Asking ? g.question().text : ""},
                         {"answer", g.state() == GrownUpGate::State::Asking ? g.question().answer() : 0},
                         {"typed", g.typed()},
                         {"wrongInARow", g.wrongInARow()},
                         {"lockedFor", rounded(g.lockedFor(now()), 1e-3)}};
        if (m_openLinks || m_saver)
            state["opened"] = std::exchange(m_opener->opened, json::array());
        if (m_saver)
            state["saved"] = std::exchange(m_saver->saved, json::array());
    }
    return state;
}

void HeadlessRunner::drawFrame(Image& frame)
{
    renderFrame(frame);
    m_overlay->draw(frame);
}

bool HeadlessRunner::screenshot(const std::string& path, std::string& error)
{
    Image frame;
    drawFrame(frame);
    if (!frame.savePng(path, error)) {
        error = "cannot write " + cutForMessage(path) + ": " + error;
        return false;
    }
    return true;
}

int HeadlessRunner::run(const std::vector<ScriptCommand>& commands, const std::string& scriptName, std::ostream& out,
                        std::ostream& err)
{
    for (const ScriptCommand& c : commands) {
        std::string error;
        bool done = false;
        // A command that throws fails its line like any other, so the run still ends in order (and
        // its temporary settings file is removed) instead of aborting.
        try {
            const ScriptCommandEntry* entry = c.entry ? c.entry : findScriptCommand(c.name);
            if (entry)
                done = entry->run(*this, c, out, error);
            else
                error = "unknown command " + quotedInput(c.name);
        } catch (const std::exception& e) {
            error = "'" + c.name + "' failed: " + e.what();
        }
        if (!done) {
            err << scriptName << ":" << c.line << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}

} // namespace host
