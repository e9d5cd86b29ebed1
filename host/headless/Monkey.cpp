// The monkey: random events a child might make, each checked. Sections, in order:
//   1. The screens it reaches; what a fatal signal prints (the last replay script).
//   2. class Monkey: randomness; events, each done through the runner and written down as a
//      script line; the replay script; the checks after every event.
//   3. runMonkey: the run, its report and its exit status.
#include "host/headless/Monkey.h"

#include "app/Globals.h"
#include "app/Navigation.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "host/headless/Scenarios.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Sub_level_Screen.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace host {

using engine::TouchPhase;
using engine::Vec2;
using json = nlohmann::ordered_json;

const std::vector<std::string>& monkeyScreens()
{
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names;
        for (const auto& s : app::nav::screens())
            names.emplace_back(s.name);
        return names;
    }();
    return all;
}

namespace {

// The one screen only a grown-up opens (behind the typed gate).
constexpr std::string_view kBehindTheGate = "Grownups_Corner";

constexpr const char* kHostMethods[] = {"cacheInterstitial", "showInterstitial", "ApplovinInterstitial"};

using scenario::isMenu;
using scenario::liveName;

// What a fatal signal prints: the last replay script, kept ready as plain bytes.
std::string g_crashText;

void writeCrashText()
{
    if (!g_crashText.empty()) {
        const ssize_t written = ::write(2, g_crashText.data(), g_crashText.size());
        (void)written;
    }
}

extern "C" void onFatalSignal(int sig)
{
    writeCrashText();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

class Monkey {
public:
    Monkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err)
        : m_options(options), m_runner(runnerOptions(options)), m_rng(options.seed ^ 0x6d6f6e6b6579ull), m_out(out), m_err(err)
    {
    }

    int run(MonkeyReport& report)
    {
        m_counts = &report.eventsByScreen;
        installCrashReport();
        startSegment();
        for (long long n = 1; n <= m_options.events; ++n) {
            const std::string screen = liveName();
            ++report.eventsByScreen[screen.empty() ? "(fade)" : screen];
            m_event = n;
            oneEvent();
            if (std::string why; !check(report, why)) {
                fail(report, why);
                return 1;
            }
            report.events = n;
            if (n % 100000 == 0)
                m_out << "velmora monkey: " << n << " events\n" << std::flush;
        }
        report.probes = m_probes;
        m_out << "velmora monkey: seed " << m_options.seed << ", " << report.events << " events, " << m_probes
              << " leaving checks, at most " << report.mostNodes << " nodes\n";
        for (const std::string& s : monkeyScreens())
            m_out << "  " << s << ": " << report.eventsByScreen[s] << '\n';
        // The grown-ups' corner opens only behind the typed gate, which random taps are not meant to
        // pass: reaching it is luck, not coverage, so its absence is no fault.
        std::vector<std::string> missing;
        for (const std::string& s : monkeyScreens())
            if (report.eventsByScreen[s] == 0 && s != kBehindTheGate)
                missing.push_back(s);
        g_crashText.clear();
        if (!missing.empty()) {
            std::string list;
            for (const std::string& s : missing)
                list += (list.empty() ? "" : ", ") + s;
            report.fault = "the run never reached " + list;
            m_err << "velmora monkey: seed " << m_options.seed << ": " << report.fault << '\n';
            return 1;
        }
        return 0;
    }

private:
    static RunnerOptions runnerOptions(const MonkeyOptions& o)
    {
        RunnerOptions r = o.runner;
        r.seed = o.seed;
        return r;
    }

    // --- randomness -------------------------------------------------------------------------------
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }

    /// A point on a visible node of the live scene (its centre or near its edge), sometimes anywhere.
    Vec2 target()
    {
        std::vector<engine::Rect> boxes;
        if (engine::Scene* scene = engine::Director::instance().activeScene())
            collect(scene, boxes);
        if (boxes.empty() || chance(0.08))
            return {static_cast<float>(uniform(0, 1023)), static_cast<float>(uniform(0, 767))};
        const engine::Rect b = boxes[static_cast<std::size_t>(uniform(0, static_cast<int>(boxes.size()) - 1))];
        float x = b.origin.x + b.size.width / 2, y = b.origin.y + b.size.height / 2;
        if (chance(0.3)) {
            // Just inside one edge, somewhere along it.
            const float along = static_cast<float>(uniform(0, 100)) / 100.0f;
            switch (uniform(0, 3)) {
            case 0: x = b.origin.x + 1, y = b.origin.y + along * b.size.height; break;
            case 1: x = b.origin.x + b.size.width - 1, y = b.origin.y + along * b.size.height; break;
            case 2: y = b.origin.y + 1, x = b.origin.x + along * b.size.width; break;
            default: y = b.origin.y + b.size.height - 1, x = b.origin.x + along * b.size.width; break;
            }
        }
        // Whole design points, so that the replay script says exactly what was done.
        return {std::clamp(std::round(x), 0.0f, 1023.0f), std::clamp(std::round(y), 0.0f, 767.0f)};
    }

    static void collect(const engine::Node* node, std::vector<engine::Rect>& out)
    {
        for (const engine::Node* child : node->children()) {
            if (!child->isVisible() || child->opacity() == 0)
                continue;
            const engine::Rect b = child->worldBoundingBox();
            if (b.size.width >= 2 && b.size.height >= 2 && b.origin.x < 1024 && b.origin.y < 768 &&
                b.origin.x + b.size.width > 0 && b.origin.y + b.size.height > 0 && b.size.width < 1000)
                out.push_back(b);
            collect(child, out);
        }
    }

    // --- events, each done through the runner and written down as a script line ----------------------
    void record(const std::string& line)
    {
        m_segment += line;
        m_segment += '\n';
    }
    static std::string point(Vec2 p)
    {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%d %d", static_cast<int>(p.x), static_cast<int>(p.y));
        return buf;
    }

    void frames(int n)
    {
        if (n <= 0)
            return;
        // One at a time, so that the arrival at a menu starts the replay script at that very frame.
        int pending = 0;
        for (int i = 0; i < n; ++i) {
            m_runner.frames(1);
            ++pending;
            if (arrivedAtMenu()) {
                if (pending > 0)
                    record("frames " + std::to_string(pending));
                startSegment();
                pending = 0;
            }
        }
        if (pending > 0)
            record("frames " + std::to_string(pending));
    }

    void tap(Vec2 p)
    {
        record("tap " + point(p));
        m_runner.tap(p);
    }
    void finger(int id, TouchPhase phase, Vec2 p)
    {
        record("touch " + std::to_string(id) + " " + std::string(touchPhaseName(phase)) + " " + point(p));
        m_runner.touch(id, phase, p);
    }

    void oneEvent()
    {
        const std::string screen = liveName();
        const int kind = uniform(0, 99);
        if (isMenu(screen) && chance(0.7)) {
            // Now and then the way a child goes on from a menu, once it has slid in, so that the
            // activities get their share of the events.
            const double settle = screen == "Main_Screen" ? 1.5 : screen == "Main_Level_Screen" ? 2.1 : 1.7;
            const double waited = engine::Director::instance().totalTime() - m_arrivedAt;
            if (waited < settle)
                frames(static_cast<int>(std::ceil((settle - waited) * 60)));
            if (liveName() == screen)
                tap(roadOn(screen));
        } else if (kind < 48) {
            tap(target());
        } else if (kind < 58) {
            // A drag from something on screen to somewhere, a frame a step.
            const Vec2 from = target();
            const Vec2 to = chance(0.5) ? target() : Vec2{static_cast<float>(uniform(0, 1023)), static_cast<float>(uniform(0, 767))};
            const int steps = uniform(1, 20);
            finger(0, TouchPhase::Began, from);
            frames(1);
            for (int k = 1; k <= steps; ++k) {
                const Vec2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
                finger(0, TouchPhase::Moved, {std::round(p.x), std::round(p.y)});
                frames(1);
            }
            finger(0, chance(0.9) ? TouchPhase::Ended : TouchPhase::Cancelled, to);
        } else if (kind < 64) {
            // A finger that goes down and stays, moving a little; a later event may lift it.
            const Vec2 p = target();
            finger(0, TouchPhase::Began, p);
            for (int k = uniform(0, 3); k > 0; --k) {
                frames(1);
                finger(0, TouchPhase::Moved, {std::clamp(p.x + static_cast<float>(uniform(-30, 30)), 0.0f, 1023.0f),
                                              std::clamp(p.y + static_cast<float>(uniform(-30, 30)), 0.0f, 767.0f)});
            }
        } else if (kind < 69) {
            // A second finger while the first may still be down.
            const int id = uniform(1, 3);
            finger(id, TouchPhase::Began, target());
            frames(uniform(0, 3));
            if (chance(0.7))
                finger(id, chance(0.5) ? TouchPhase::Ended : TouchPhase::Cancelled, target());
        } else if (kind < 73) {
            // Lift or cancel whatever fingers are down.
            for (int id : m_runner.fingersDown())
                finger(id, chance(0.5) ? TouchPhase::Ended : TouchPhase::Cancelled, target());
        } else if (kind < 80) {
            // The title's back key would end the app; in the menus it is rarer than in an activity,
            // or the monkey would seldom get past them.
            if (screen != "Main_Screen" && screen != "" && (!isMenu(screen) || chance(0.15))) {
                record("key back");
                m_runner.key(engine::keycode::Back);
            }
        } else if (kind < 81) {
            record("background");
            m_runner.background();
            frames(uniform(1, 120));
            record("foreground");
            m_runner.foreground();
        } else if (kind < 83) {
            hostChange();
        } else if (kind < 92) {
            frames(uniform(10, 150));
        } else {
            tap({static_cast<float>(uniform(0, 1023)), static_cast<float>(uniform(0, 767))});
        }
        frames(uniform(0, 6));
    }

    /// Events the screen of (category, item) has had so far; category 6 is the gallery.
    long long eventsOn(int category, int item) const
    {
        const std::string screen = scenario::screenOf(category, item);
        const auto it = m_counts ? m_counts->find(screen) : decltype(m_counts->end()){};
        return m_counts && it != m_counts->end() ? it->second : 0;
    }

    /// The category leading to the screen that has had the fewest events so far.
    int leastVisitedCategory()
    {
        int best = uniform(1, 9);
        long long fewest = -1;
        for (int c = 1; c <= 9; ++c) {
            const int items = c == 6 ? 1 : app::Sub_level_Screen::itemCount(c);
            for (int i = 1; i <= items; ++i) {
                const long long n = eventsOn(c, i);
                if (fewest < 0 || n < fewest) {
                    fewest = n;
                    best = c;
                }
            }
        }
        return best;
    }

    /// Where a child taps to go on from a menu: the play button, a card, a figure.
    Vec2 roadOn(const std::string& screen)
    {
        if (screen == "Main_Screen")
            return scenario::road::kPlayButton;
        if (const auto* menu = dynamic_cast<const app::Main_Level_Screen*>(scenario::liveScreen())) {
            // Towards a category drawn afresh at every menu, so that every screen gets its turn.
            const int page = app::Main_Level_Screen::pageOfCategory(m_wantedCategory);
            if (menu->page != page)
                return menu->page < page ? scenario::road::kMenuNext : scenario::road::kMenuPrev;
            return m_wantedCategory % 2 == 1 ? scenario::road::kLeftCard : scenario::road::kRightCard;
        }
        if (screen == "Sub_level_Screen") {
            const int items = app::Sub_level_Screen::itemCount(level_part);
            int item = uniform(1, std::max(1, items));
            if (chance(0.5)) // the item whose screen has had the fewest events so far
                for (int i = 1; i <= items; ++i)
                    if (eventsOn(level_part, i) < eventsOn(level_part, item))
                        item = i;
            return scenario::road::chooserItem(items, item);
        }
        return target();
    }

    void hostChange()
    {
        switch (uniform(0, 3)) {
        case 0: {
            const char* method = kHostMethods[uniform(0, 2)];
            const bool lack = chance(0.5);
            record(std::string("host ") + (lack ? "lack " : "offer ") + method);
            if (lack) {
                m_runner.hostLack(method);
                m_lacking.insert(method);
            } else {
                m_runner.hostOffer(method);
                m_lacking.erase(method);
            }
            break;
        }
        case 1: {
            // The host writes the rate before it turns the squash on.
            char rate[16];
            std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(uniform(50, 100)) / 100.0);
            const bool top = chance(0.5);
            record(std::string("setting scaleRate float ") + rate);
            m_runner.setFloatSetting(app::keys::scaleRate, std::stof(rate));
            record(std::string("setting banner_pos_top bool ") + (top ? "true" : "false"));
            m_runner.setBoolSetting(app::keys::bannerPosTop, top);
            record("setting viewScale bool true");
            m_runner.setBoolSetting(app::keys::viewScale, true);
            break;
        }
        case 2:
            record("setting viewScale bool false");
            m_runner.setBoolSetting(app::keys::viewScale, false);
            break;
        default: {
            const bool more = chance(0.5);
            record(std::string("setting isMoreShow bool ") + (more ? "true" : "false"));
            m_runner.setBoolSetting(app::keys::isMoreShow, more);
            break;
        }
        }
    }

    // --- the replay script ---------------------------------------------------------------------------
    bool arrivedAtMenu()
    {
        const std::string now = liveName();
        const bool arrived = now != m_lastScreen && isMenu(now);
        if (arrived && now == "Main_Level_Screen")
            m_wantedCategory = chance(0.5) ? uniform(1, 9) : leastVisitedCategory();
        if (now != m_lastScreen)
            m_arrivedAt = engine::Director::instance().totalTime();
        m_lastScreen = now;
        return arrived;
    }

    /// A new replay script, from the menu that is live now: the process-wide variables, the host's
    /// settings and methods as they stand, a new scene of the menu, and a fresh seed for the app's
    /// randomness (the monkey reseeds it here, so the replay draws the same numbers).
    void startSegment()
    {
        m_lastScreen = liveName();
        const std::uint64_t seed = m_rng() >> 1;
        m_runner.seed(seed);
        std::ostringstream s;
        s << "# velmora monkey, seed " << m_options.seed << ": the events since the last menu, from event " << m_event
          << "\n";
        for (const auto& g : app::globalVariables())
            s << "global " << g.name << ' ' << (g.intValue ? std::to_string(*g.intValue) : *g.boolValue ? "true" : "false")
              << '\n';
        for (const auto& e : engine::Settings::instance().entries()) {
            if (e.key == app::keys::rectads)
                continue;
            if (e.isBool)
                s << "setting " << e.key << " bool " << (e.b ? "true" : "false") << '\n';
            else
                s << "setting " << e.key << " float " << e.f << '\n';
        }
        for (const std::string& m : m_lacking)
            s << "host lack " << m << '\n';
        if (!m_lastScreen.empty())
            s << "open " << m_lastScreen << '\n';
        s << "seed " << seed << '\n';
        m_segment = s.str();
        refreshCrashText();
    }

    void refreshCrashText()
    {
        g_crashText = "# velmora monkey: seed " + std::to_string(m_options.seed) + ", event " + std::to_string(m_event) +
                      ": the app crashed\n" + m_segment;
    }

    void installCrashReport()
    {
        for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
            std::signal(sig, onFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(writeCrashText);
#endif
    }

    void fail(MonkeyReport& report, const std::string& why)
    {
        report.fault = why;
        report.probes = m_probes;
        g_crashText.clear();
        // All of it a runner script: the fault and how to replay it are comments.
        m_err << "# velmora monkey: seed " << m_options.seed << ", event " << m_event << ": " << why << '\n'
              << "# replay: save this as FILE and run velmora --headless --script FILE\n"
              << m_segment;
    }

    // --- the checks after every event ------------------------------------------------------------------
    bool check(MonkeyReport& report, std::string& why)
    {
        refreshCrashText();
        engine::Director& director = engine::Director::instance();
        if (director.hasEnded()) {
            why = "the app ended";
            return false;
        }
        const json parsed = json::parse(dumpText(m_runner.dump()), nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("nodes") || !parsed.contains("scene")) {
            why = "the dump is not valid JSON";
            return false;
        }
        const std::size_t nodes = parsed["nodes"].size();
        report.mostNodes = std::max(report.mostNodes, nodes);
        if (nodes > m_options.nodeBound) {
            why = "the scene holds " + std::to_string(nodes) + " nodes, more than " + std::to_string(m_options.nodeBound);
            return false;
        }
        const std::string screen = liveName();
        // The grown-ups' corner, like the menus, has no exit popup: its back key leads to the title.
        if (m_options.probeEvery > 0 && !screen.empty() && !isMenu(screen) && screen != kBehindTheGate &&
            ++m_activityEvents % m_options.probeEvery == 0 && engine::EventDispatcher::instance().isEnabled())
            return probe(screen, why);
        return true;
    }

    /// In a forked copy of the app: lift every finger, the back key, then yes on the exit popup; a
    /// menu must be live within 2 s of virtual time.
    bool probe(const std::string& screen, std::string& why)
    {
        ++m_probes;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0)
            return true; // no copy to try it in; the main run goes on
        if (child == 0)
            _exit(leaveInCopy());
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return true;
        const std::string probeSteps = "# then: every finger lifted, key back, yes on the exit popup\n";
        if (WIFSIGNALED(status))
            why = "leaving " + screen + " crashed the app (signal " + std::to_string(WTERMSIG(status)) + ")";
        else if (WEXITSTATUS(status) == 3)
            why = "the back key on " + screen + " showed no exit popup";
        else
            why = "leaving " + screen + " through the exit popup reached no menu within 2 s";
        m_segment += probeSteps;
        return false;
    }

    /// Lifts every finger, then leaves through the exit popup: 0 when a menu came, else 3 (no
    /// popup) or 4 (no menu).
    int leaveInCopy()
    {
        for (int id : m_runner.fingersDown())
            m_runner.touch(id, TouchPhase::Cancelled, {0, 0});
        switch (scenario::leaveThroughPopup(m_runner)) {
        case scenario::Leaving::ReachedMenu:
            return 0;
        case scenario::Leaving::NoPopup:
            return 3;
        case scenario::Leaving::NoMenu:
            break;
        }
        return 4;
    }

    MonkeyOptions m_options;
    HeadlessRunner m_runner;
    std::mt19937_64 m_rng;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_segment;
    std::string m_lastScreen;
    std::set<std::string> m_lacking;
    long long m_event = 0;
    double m_arrivedAt = 0; ///< virtual time the live screen arrived
    int m_wantedCategory = 1; ///< where the road leads from the category menu this time
    const std::map<std::string, long long>* m_counts = nullptr; ///< events by screen so far
    long long m_activityEvents = 0;
    long long m_probes = 0;
};

} // namespace

int runMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err, MonkeyReport* report)
{
    MonkeyReport local;
    MonkeyReport& r = report ? *report : local;
    Monkey monkey(options, out, err);
    return monkey.run(r);
}

} // namespace host
