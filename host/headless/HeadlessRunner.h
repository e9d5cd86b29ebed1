#pragma once
// The headless runner: the whole app with no window and no sound device, in virtual time (frames of
// the director's 1/60 s interval), driven by a script or from C++ (tests and the tour use the same
// calls). It records what the app asks of the outside world — sound effects, host method lookups,
// URL texts, debug log lines — and reports them with the scene state in each dump.
#include "app/Language.h"
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"
#include "host/common/Finger.h"
#include "host/headless/Script.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <sys/types.h>

namespace app {
class AppDelegate;
}
namespace engine {
class Node;
struct Image;
}

namespace host {

class HostActivity;
class HostOverlay;
class LinkGuard;
class RecordingOpener;
class FolderSaver;

struct RunnerOptions {
    /// Settings file; empty: a fresh temporary file that is removed at the end, so a run never touches
    /// the user's own settings.
    std::string settingsPath;
    /// Asset pack folder.
    std::string assetDir;
    /// Seed of both random sources; unset: truly random.
    std::optional<std::uint64_t> seed;
    /// Put web links before the grown-ups' gate, as the desktop's --open-links does: the gate is
    /// drawn over the frame and takes the taps and the back key while shown, and a link that
    /// passes is noted in the dump's "opened" (nothing is started).
    bool openLinks = false;
    /// Where finished pictures that pass the gate are written (NAME.png, whole or not at all), each
    /// noted in the dump's "saved"; empty: the runner keeps no pictures (the request is only logged).
    /// Either this or openLinks puts the gate in the run.
    std::string pictureDir;
    /// The language of this run, kept as the choice when the settings keep none; unset: the one they keep.
    std::optional<app::Language> language;
    /// The pixel size frames and screenshots are drawn at; unset (zero): the design size, 1024 x 768.
    /// Touches, scripts and dumps stay in design points whatever it is.
    engine::Size outputSize;
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(RunnerOptions options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    /// Runs a parsed script, writing dumps to `out` and errors ("FILE:LINE: ...") to `err`.
    /// Returns the exit status: 0, or 1 when a command failed.
    int run(const std::vector<ScriptCommand>& commands, const std::string& scriptName, std::ostream& out, std::ostream& err);

    // --- the same steps from C++ ---------------------------------------------------------------
    void seed(std::uint64_t s);
    void frames(int n);
    /// round(seconds * 60) frames.
    void wait(double seconds);
    void tap(engine::Vec2 p);
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    /// One phase of finger `id` (0 is the finger of tap, down, move, up and drag), delivered before
    /// the next frame: several fingers, touches that never end, cancelled touches.
    void touch(int id, engine::TouchPhase phase, engine::Vec2 p);
    /// The fingers that are down now.
    std::vector<int> fingersDown() const;
    void key(int code);
    /// Stores the value and saves the settings at once; false when the save failed (the reason in
    /// the store's lastFailure()).
    bool setBoolSetting(const std::string& key, bool value);
    bool setFloatSetting(const std::string& key, float value);
    /// Sets a process-wide variable by its name; false when there is none or the value does not fit.
    bool setGlobal(const std::string& name, const std::string& value);
    /// Answers the grown-ups' gate shown now on its own keys, as a grown-up would: the right
    /// answer and OK (pass), or Cancel. False when no question is shown.
    bool answerGate(bool pass);
    bool hostLack(const std::string& method);
    bool hostOffer(const std::string& method);
    void background();
    void foreground();
    /// The state now and what happened since the previous dump.
    nlohmann::ordered_json dump();
    /// Writes the frame as it is now; false with a reason when it cannot.
    bool screenshot(const std::string& path, std::string& error);
    /// The frame as it is now, as screenshot() writes it (the output size's pixels).
    void drawFrame(engine::Image& frame);

    const std::string& settingsPath() const { return m_settingsPath; }

private:
    void deliverTouch(int id, engine::TouchPhase phase, engine::Vec2 p);
    double now() const;

    /// Without a settings file given, the run keeps its own in a folder it removes at the end, and
    /// on SIGTERM or SIGINT (after the frame: the process then ends by that signal).
    void catchStopSignals();
    void restoreStopSignals();
    void removeRunFolder();
    void stopIfSignalled();

    std::string m_settingsPath;
    std::string m_runFolder;  ///< the run's own folder, or "" when the settings were given
    pid_t m_owner = 0;        ///< the process that made it
    bool m_caught[2] = {false, false};  ///< SIGTERM, SIGINT
    std::unique_ptr<app::AppDelegate> m_app;
    std::unique_ptr<HostActivity> m_host;
    std::unique_ptr<HostOverlay> m_overlay;
    std::unique_ptr<RecordingOpener> m_opener;
    std::unique_ptr<FolderSaver> m_saver;
    std::unique_ptr<LinkGuard> m_links;
    /// Puts a waiting link before the gate, and shows the gate as it stands.
    void settleLinks();
    std::map<int, Finger> m_fingers;

    long long m_seq = 0;
    nlohmann::ordered_json m_sounds = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_hostCalls = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_urls = nlohmann::ordered_json::array();
    nlohmann::ordered_json m_log = nlohmann::ordered_json::array();
    int m_stopAllEffects = 0;
    bool m_openLinks = false;
    std::set<int> m_gateFingers;  ///< fingers that came down on the gate and are not up yet
};

/// The screen of the running scene (its first child), or null during a fade or when none runs.
const engine::Node* runningScreen();

/// The state dump of the running scene (every node in drawing order, the globals, the settings).
nlohmann::ordered_json dumpSceneState();

/// A dump as one line of JSON text. Bytes that are not UTF-8 (a setting key a script wrote, a file
/// name in the log) become U+FFFD, so writing a dump never fails.
std::string dumpText(const nlohmann::ordered_json& state);

} // namespace host
