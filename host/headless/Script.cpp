#include "host/headless/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace host {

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

// Checks one command's arguments; returns an empty string when fine.
std::string check(ScriptCommand& c)
{
    auto numbersFrom = [&](std::size_t first, std::size_t count) -> std::string {
        for (std::size_t i = first; i < first + count; ++i) {
            double v = 0;
            if (!parseNumber(c.args[i], v))
                return "'" + c.args[i] + "' is not a number";
            c.numbers.push_back(v);
        }
        return {};
    };
    auto arity = [&](std::size_t lo, std::size_t hi) -> std::string {
        if (c.args.size() < lo || c.args.size() > hi)
            return "'" + c.name + "' takes " + (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                   " argument" + (hi == 1 ? "" : "s");
        return {};
    };
    std::string e;
    const std::string& n = c.name;
    if (n == "seed" || n == "frames") {
        if (!(e = arity(1, 1)).empty() || !(e = numbersFrom(0, 1)).empty())
            return e;
        if (!isWholeNumber(c.numbers[0]))
            return "'" + n + "' takes a whole number";
        if (n == "seed" && c.numbers[0] >= kSeedEnd)
            return "'seed' takes a whole number below 2^64";
        if (n == "frames" && c.numbers[0] > kMaxCount)
            return "'frames' takes at most 2147483647 frames";
    } else if (n == "wait") {
        if (!(e = arity(1, 1)).empty() || !(e = numbersFrom(0, 1)).empty())
            return e;
        if (c.numbers[0] < 0)
            return "'wait' takes a time of 0 or more seconds";
        if (std::round(c.numbers[0] * 60.0) > kMaxCount)
            return "'wait' takes at most 2147483647 frames (35791394 seconds)";
    } else if (n == "tap" || n == "down" || n == "move" || n == "up") {
        if (!(e = arity(2, 2)).empty() || !(e = numbersFrom(0, 2)).empty() || !(e = checkPoint(c.numbers[0], c.numbers[1])).empty())
            return e;
    } else if (n == "drag") {
        if (!(e = arity(4, 5)).empty() || !(e = numbersFrom(0, c.args.size())).empty())
            return e;
        if (!(e = checkPoint(c.numbers[0], c.numbers[1])).empty() || !(e = checkPoint(c.numbers[2], c.numbers[3])).empty())
            return e;
        if (c.numbers.size() == 5 && (!isWholeNumber(c.numbers[4]) || c.numbers[4] < 1))
            return "'drag' takes a whole number of steps, at least 1";
        if (c.numbers.size() == 5 && c.numbers[4] > kMaxCount)
            return "'drag' takes at most 2147483647 steps";
    } else if (n == "touch") {
        if (!(e = arity(4, 4)).empty())
            return e;
        const std::string& phase = c.args[1];
        if (phase != "began" && phase != "moved" && phase != "ended" && phase != "cancelled")
            return "a touch phase is 'began', 'moved', 'ended' or 'cancelled'";
        double id = 0;
        if (!parseNumber(c.args[0], id) || !isWholeNumber(id) || id > 9)
            return "'touch' takes a finger number from 0 to 9";
        c.numbers.push_back(id);
        double x = 0, y = 0;
        if (!parseNumber(c.args[2], x) || !parseNumber(c.args[3], y))
            return "'touch' takes a finger, a phase and a point";
        if (!(e = checkPoint(x, y)).empty())
            return e;
        c.numbers.push_back(x);
        c.numbers.push_back(y);
    } else if (n == "key") {
        if (!(e = arity(1, 1)).empty())
            return e;
        if (c.args[0] == "back") {
            c.numbers.push_back(6);
        } else {
            if (!(e = numbersFrom(0, 1)).empty() || !isWholeNumber(c.numbers[0]))
                return "'key' takes 'back' or a key code";
            if (c.numbers[0] > kMaxCount)
                return "'key' takes a key code of at most 2147483647";
        }
    } else if (n == "setting") {
        if (!(e = arity(3, 3)).empty())
            return e;
        if (c.args[1] == "bool") {
            if (c.args[2] != "true" && c.args[2] != "false")
                return "a bool setting is 'true' or 'false'";
        } else if (c.args[1] == "float") {
            double v = 0;
            if (!parseNumber(c.args[2], v))
                return "'" + c.args[2] + "' is not a number";
            c.numbers.push_back(v);
        } else {
            return "a setting is 'bool' or 'float'";
        }
    } else if (n == "host") {
        if (!(e = arity(2, 2)).empty())
            return e;
        if (c.args[0] != "lack" && c.args[0] != "offer")
            return "'host' takes 'lack' or 'offer' and a method name";
    } else if (n == "background" || n == "foreground" || n == "dump") {
        if (!(e = arity(0, 0)).empty())
            return e;
    } else if (n == "screenshot" || n == "open") {
        if (!(e = arity(1, 1)).empty())
            return e;
    } else if (n == "global") {
        if (!(e = arity(2, 2)).empty())
            return e;
        if (c.args[1] != "true" && c.args[1] != "false") {
            if (!(e = numbersFrom(1, 1)).empty())
                return e;
            const double v = c.numbers[0];
            if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > kMaxCount)
                return "a global is a whole number, 'true' or 'false'";
        }
    } else {
        return "unknown command '" + n + "'";
    }
    return {};
}

} // namespace

ScriptParse parseScript(const std::string& text, const std::string& nameForErrors)
{
    ScriptParse result;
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
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), path);
}

} // namespace host
