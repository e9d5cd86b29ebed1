#include "host/headless/Script.h"

#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

#include "activities/colouring/Color_book.h"
#include "app/Navigation.h"
#include "engine/data/Settings.h"
#include "engine/scene/Director.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace host {

using engine::TouchPhase;
using engine::Vec2;

namespace {

// The runner counts frames, steps and key codes in int; seeds are 64 bits.
constexpr double kMaxCount = std::numeric_limits<int>::max();
constexpr double kSeedEnd = 18446744073709551616.0; // 2^64

/// A finite number written out in full ("inf" and "nan" are not numbers to a script).
bool parseNumber(const std::string& s, double& out)
{
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool isWholeNumber(double v) { return v >= 0 && v == std::floor(v); }

/// A point's coordinates are floats to the engine: a larger number would arrive as infinity.
std::string checkPoint(double x, double y)
{
    constexpr double kMaxCoordinate = std::numeric_limits<float>::max();
    if (std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
        return "a point's coordinates are at most 3.4e38 either way";
    return {};
}

/// Parses arguments first..first+count-1 as numbers into `numbers`.
std::string numbersFrom(ScriptCommand& c, std::size_t first, std::size_t count)
{
    for (std::size_t i = first; i < first + count; ++i) {
        double v = 0;
        if (!parseNumber(c.args[i], v))
            return quotedInput(c.args[i]) + " is not a number";
        c.numbers.push_back(v);
    }
    return {};
}

/// One argument that is a count of the runner's: a whole number from 0 to `max`.
std::string count(ScriptCommand& c, double max, const char* notWhole, const char* tooLarge)
{
    if (std::string e = numbersFrom(c, 0, 1); !e.empty())
        return e;
    if (!isWholeNumber(c.numbers[0]))
        return notWhole;
    if (c.numbers[0] >= max)
        return tooLarge;
    return {};
}

std::string aPoint(ScriptCommand& c)
{
    if (std::string e = numbersFrom(c, 0, 2); !e.empty())
        return e;
    return checkPoint(c.numbers[0], c.numbers[1]);
}

Vec2 pointAt(const ScriptCommand& c, std::size_t i)
{
    return {static_cast<float>(c.numbers[i]), static_cast<float>(c.numbers[i + 1])};
}

constexpr std::array<std::string_view, 4> kTouchPhaseNames = {"began", "moved", "ended", "cancelled"};

using Out = std::ostream;
using Runner = HeadlessRunner;
using Command = ScriptCommand;

const ScriptCommandEntry kCommands[] = {
    // seed N: seed both random sources
    {"seed", 1, 1,
     [](Command& c) { return count(c, kSeedEnd, "'seed' takes a whole number", "'seed' takes a whole number below 2^64"); },
     [](Runner& r, const Command& c, Out&, std::string&) { r.seed(static_cast<std::uint64_t>(c.numbers[0])); return true; }},
    // wait S: advance round(S * 60) frames of 1/60 s
    {"wait", 1, 1,
     [](Command& c) -> std::string {
         if (std::string e = numbersFrom(c, 0, 1); !e.empty())
             return e;
         if (c.numbers[0] < 0)
             return "'wait' takes a time of 0 or more seconds";
         if (std::round(c.numbers[0] * 60.0) > kMaxCount)
             return "'wait' takes at most 2147483647 frames (35791394 seconds)";
         return {};
     },
     [](Runner& r, const Command& c, Out&, std::string&) { r.wait(c.numbers[0]); return true; }},
    // frames N: advance N frames
    {"frames", 1, 1,
     [](Command& c) { return count(c, kMaxCount + 1, "'frames' takes a whole number", "'frames' takes at most 2147483647 frames"); },
     [](Runner& r, const Command& c, Out&, std::string&) { r.frames(static_cast<int>(c.numbers[0])); return true; }},
    // tap X Y: touch began and ended at one point, before the next frame
    {"tap", 2, 2, aPoint,
     [](Runner& r, const Command& c, Out&, std::string&) { r.tap(pointAt(c, 0)); return true; }},
    // down X Y: a touch began, then one frame
    {"down", 2, 2, aPoint,
     [](Runner& r, const Command& c, Out&, std::string&) { r.down(pointAt(c, 0)); return true; }},
    // move X Y: a touch moved, then one frame
    {"move", 2, 2, aPoint,
     [](Runner& r, const Command& c, Out&, std::string&) { r.move(pointAt(c, 0)); return true; }},
    // up X Y: a touch ended, then one frame
    {"up", 2, 2, aPoint,
     [](Runner& r, const Command& c, Out&, std::string&) { r.up(pointAt(c, 0)); return true; }},
    // drag X1 Y1 X2 Y2 [STEPS]: down, STEPS moves (default 10) along the line one frame apart, up
    {"drag", 4, 5,
     [](Command& c) -> std::string {
         if (std::string e = numbersFrom(c, 0, c.args.size()); !e.empty())
             return e;
         if (std::string e = checkPoint(c.numbers[0], c.numbers[1]); !e.empty())
             return e;
         if (std::string e = checkPoint(c.numbers[2], c.numbers[3]); !e.empty())
             return e;
         if (c.numbers.size() == 5 && (!isWholeNumber(c.numbers[4]) || c.numbers[4] < 1))
             return "'drag' takes a whole number of steps, at least 1";
         if (c.numbers.size() == 5 && c.numbers[4] > kMaxCount)
             return "'drag' takes at most 2147483647 steps";
         return {};
     },
     [](Runner& r, const Command& c, Out&, std::string&) {
         r.drag(pointAt(c, 0), pointAt(c, 2), c.numbers.size() > 4 ? static_cast<int>(c.numbers[4]) : 10);
         return true;
     }},
    // touch ID PHASE X Y: finger ID (0..9) began, moved, ended or cancelled, before the next frame
    {"touch", 4, 4,
     [](Command& c) -> std::string {
         if (!touchPhaseNamed(c.args[1]))
             return "a touch phase is 'began', 'moved', 'ended' or 'cancelled'";
         double id = 0;
         if (!parseNumber(c.args[0], id) || !isWholeNumber(id) || id > 9)
             return "'touch' takes a finger number from 0 to 9";
         c.numbers.push_back(id);
         double x = 0, y = 0;
         if (!parseNumber(c.args[2], x) || !parseNumber(c.args[3], y))
             return "'touch' takes a finger, a phase and a point";
         if (std::string e = checkPoint(x, y); !e.empty())
             return e;
         c.numbers.push_back(x);
         c.numbers.push_back(y);
         return {};
     },
     [](Runner& r, const Command& c, Out&, std::string&) {
         r.touch(static_cast<int>(c.numbers[0]), *touchPhaseNamed(c.args[1]), pointAt(c, 1));
         return true;
     }},
    // key back | CODE: key released, before the next frame
    {"key", 1, 1,
     [](Command& c) -> std::string {
         if (c.args[0] == "back") {
             c.numbers.push_back(6);
             return {};
         }
         if (!numbersFrom(c, 0, 1).empty() || !isWholeNumber(c.numbers[0]))
             return "'key' takes 'back' or a key code";
         if (c.numbers[0] > kMaxCount)
             return "'key' takes a key code of at most 2147483647";
         return {};
     },
     [](Runner& r, const Command& c, Out&, std::string&) { r.key(static_cast<int>(c.numbers[0])); return true; }},
    // setting KEY bool|float VALUE: the host writes a persistent setting
    {"setting", 3, 3,
     [](Command& c) -> std::string {
         // Stored as they are, other bytes would come back from the file as another key.
         if (!engine::Settings::isValidKey(c.args[0]))
             return "a setting key is UTF-8 text; this one has bytes that are not";
         if (c.args[1] == "bool")
             return c.args[2] == "true" || c.args[2] == "false" ? "" : "a bool setting is 'true' or 'false'";
         if (c.args[1] == "float")
             return numbersFrom(c, 2, 1);
         return "a setting is 'bool' or 'float'";
     },
     [](Runner& r, const Command& c, Out&, std::string& error) {
         const bool saved = c.args[1] == "bool" ? r.setBoolSetting(c.args[0], c.args[2] == "true")
                                                : r.setFloatSetting(c.args[0], static_cast<float>(c.numbers[0]));
         if (!saved)
             error = engine::Settings::instance().lastFailure();
         return saved;
     }},
    // host lack|offer METHOD: the host stops or starts offering a static method
    {"host", 2, 2,
     [](Command& c) -> std::string {
         return c.args[0] == "lack" || c.args[0] == "offer" ? "" : "'host' takes 'lack' or 'offer' and a method name";
     },
     [](Runner& r, const Command& c, Out&, std::string& error) {
         const bool known = c.args[0] == "lack" ? r.hostLack(c.args[1]) : r.hostOffer(c.args[1]);
         if (!known)
             error = "the host has no method " + quotedInput(c.args[1]);
         return known;
     }},
    // gate pass|refuse: taps the right answer and OK on the grown-ups' gate shown now, or Cancel
    {"gate", 1, 1,
     [](Command& c) -> std::string {
         return c.args[0] == "pass" || c.args[0] == "refuse" ? "" : "'gate' takes 'pass' or 'refuse'";
     },
     [](Runner& r, const Command& c, Out&, std::string& error) {
         if (r.answerGate(c.args[0] == "pass"))
             return true;
         error = "no question of the grown-ups' gate is shown";
         return false;
     }},
    // background: the app goes to the background
    {"background", 0, 0, nullptr,
     [](Runner& r, const Command&, Out&, std::string&) { r.background(); return true; }},
    // foreground: the app comes back
    {"foreground", 0, 0, nullptr,
     [](Runner& r, const Command&, Out&, std::string&) { r.foreground(); return true; }},
    // dump: print the state as one JSON object on one line
    {"dump", 0, 0, nullptr,
     [](Runner& r, const Command&, Out& out, std::string&) {
         out << dumpText(r.dump()) << '\n' << std::flush;
         return true;
     }},
    // screenshot FILE.png: write the current frame
    {"screenshot", 1, 1, nullptr,
     [](Runner& r, const Command& c, Out&, std::string& error) { return r.screenshot(c.args[0], error); }},
    // savepage FILE.png: write the colouring book's page as a grown-up keeps it
    {"savepage", 1, 1, nullptr,
     [](Runner&, const Command& c, Out&, std::string& error) {
         const auto* book = dynamic_cast<const app::Color_book*>(runningScreen());
         if (!book) {
             error = "the colouring book is not shown";
             return false;
         }
         return book->finishedPage().savePng(c.args[0], error);
     }},
    // open SCREEN: a new scene of the screen class SCREEN, run until it is live
    {"open", 1, 1, nullptr,
     [](Runner& r, const Command& c, Out&, std::string& error) {
         // After the app has ended no frame runs, so no screen could ever go live.
         if (!app::nav::sceneFactory(c.args[0]))
             error = "there is no screen " + quotedInput(c.args[0]);
         else if (engine::Director::instance().hasEnded())
             error = "the app has ended: no screen opens after it";
         else if (!scenario::openScreen(r, c.args[0]))
             error = "the screen '" + c.args[0] + "' did not go live within 60 frames";
         return error.empty();
     }},
    // global NAME VALUE: set a process-wide variable (a whole number, true or false)
    {"global", 2, 2,
     [](Command& c) -> std::string {
         if (c.args[1] == "true" || c.args[1] == "false")
             return {};
         if (std::string e = numbersFrom(c, 1, 1); !e.empty())
             return e;
         const double v = c.numbers[0];
         if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > kMaxCount)
             return "a global is a whole number, 'true' or 'false'";
         return {};
     },
     [](Runner& r, const Command& c, Out&, std::string& error) {
         if (r.setGlobal(c.args[0], c.args[1]))
             return true;
         error = quotedInput(c.args[0]) + " is no process-wide variable, or " + quotedInput(c.args[1]) + " does not fit it";
         return false;
     }},
};

// Checks one command against its entry; returns an empty string when fine.
std::string check(ScriptCommand& c)
{
    c.entry = findScriptCommand(c.name);
    if (!c.entry)
        return "unknown command " + quotedInput(c.name);
    const std::size_t lo = c.entry->minArgs, hi = c.entry->maxArgs;
    if (c.args.size() < lo || c.args.size() > hi)
        return "'" + c.name + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
               " argument" + (hi == 1 ? "" : "s");
    return c.entry->check ? c.entry->check(c) : std::string();
}

} // namespace

std::span<const ScriptCommandEntry> scriptCommands() { return kCommands; }

const ScriptCommandEntry* findScriptCommand(std::string_view name)
{
    for (const ScriptCommandEntry& s : kCommands)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::string_view touchPhaseName(TouchPhase phase) { return kTouchPhaseNames.at(static_cast<std::size_t>(phase)); }

std::optional<TouchPhase> touchPhaseNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kTouchPhaseNames.size(); ++i)
        if (kTouchPhaseNames[i] == name)
            return static_cast<TouchPhase>(i);
    return std::nullopt;
}

namespace {
constexpr std::size_t kShown = 60;
}

std::string cutForMessage(std::string_view text)
{
    if (text.size() <= kShown)
        return std::string(text);
    std::size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end; // not inside a UTF-8 character
    return std::string(text.substr(0, end)) + "...";
}

std::string quotedInput(std::string_view text)
{
    std::string q = "'" + cutForMessage(text) + "'";
    if (text.size() > kShown)
        q += " (" + std::to_string(text.size()) + " bytes)";
    return q;
}

ScriptParse parseScript(const std::string& text, const std::string& nameForErrors)
{
    ScriptParse result;
    if (text.size() > kMaxScriptBytes) {
        result.error = nameForErrors + ": the script is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return result;
    }
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos)
            raw.erase(hash);
        std::istringstream words(raw);
        ScriptCommand c;
        c.line = lineNo;
        if (!(words >> c.name))
            continue;
        for (std::string w; words >> w;)
            c.args.push_back(w);
        if (std::string e = check(c); !e.empty()) {
            result.error = nameForErrors + ":" + std::to_string(lineNo) + ": " + e;
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    result.ok = true;
    return result;
}

ScriptParse readScript(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParse r;
        r.error = path + ": cannot read the script";
        return r;
    }
    // One byte more than a script may hold, so that a larger one (or an endless device) is refused
    // without being read whole.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseScript(text, path);
}

} // namespace host
