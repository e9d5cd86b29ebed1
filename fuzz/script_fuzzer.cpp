// The runner's script parser over arbitrary text. Every command it accepts must be one the runner can
// carry out as written: whole numbers that fit the runner's counters, finite coordinates and times.
#include "FuzzSupport.h"

#include "host/headless/Script.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// A double holds 2147483647 exactly, so comparisons with this bound do not round.
constexpr double kIntMax = static_cast<double>(std::numeric_limits<int>::max());

// Both bounds are inclusive, and the floor comparison refuses fractions: 3 passes, 3.5 does not.
bool wholeIn(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi && v == std::floor(v); }

// Picks the argument rules by command name; a name without a branch of its own only has to match
// its table entry.
void checkAccepted(const host::ScriptCommand& c)
{
    const auto& v = c.numbers;
    const std::string& n = c.name;
    if (n == "seed") {
        // Doubles of this size lie 2048 apart, so the bound is the last one before 2^64 and still
        // fits an unsigned 64-bit integer.
        FUZZ_EXPECT(v.size() == 1 && wholeIn(v[0], 0, 18446744073709549568.0));  // below 2^64
    } else if (n == "frames" || n == "key") {
        FUZZ_EXPECT(v.size() == 1 && wholeIn(v[0], 0, kIntMax));
    } else if (n == "wait") {
        // The wait is limited by its length in frames at 60 a second: 0.5 s makes 30 frames, and
        // the rounded count must fit an int.
        FUZZ_EXPECT(v.size() == 1 && std::isfinite(v[0]) && v[0] >= 0 && std::round(v[0] * 60.0) <= kIntMax);
    } else if (n == "tap" || n == "down" || n == "move" || n == "up") {
        FUZZ_EXPECT(v.size() == 2 && std::isfinite(v[0]) && std::isfinite(v[1]));
    } else if (n == "drag") {
        // Four finite numbers, then an optional fifth that must be whole and at least 1.
        FUZZ_EXPECT(v.size() == 4 || v.size() == 5);
        for (std::size_t i = 0; i < 4; ++i)
            FUZZ_EXPECT(std::isfinite(v[i]));
        if (v.size() == 5)
            FUZZ_EXPECT(wholeIn(v[4], 1, kIntMax));
    } else if (n == "setting") {
        FUZZ_EXPECT(c.args.size() == 3);
        // Only the float form needs a parsed number.
        FUZZ_EXPECT(c.args[1] == "bool" || (c.args[1] == "float" && v.size() == 1));
    } else if (n == "host") {
        FUZZ_EXPECT(c.args.size() == 2 && (c.args[0] == "lack" || c.args[0] == "offer"));
    } else if (n == "touch") {
        FUZZ_EXPECT(v.size() == 3 && wholeIn(v[0], 0, 9) && std::isfinite(v[1]) && std::isfinite(v[2]));
    } else if (n == "global") {
        FUZZ_EXPECT(c.args.size() == 2);
        // Anything but true or false must be a whole number in the range of int, negatives
        // included.
        if (c.args[1] != "true" && c.args[1] != "false")
            FUZZ_EXPECT(v.size() == 1 && wholeIn(v[0], std::numeric_limits<int>::min(), kIntMax));
    } else {
        FUZZ_EXPECT(c.entry != nullptr && c.entry == host::findScriptCommand(n));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const host::ScriptParse parse = host::parseScript(text, "fuzz.txt");
    if (parse.ok) {
        int line = 0;
        for (const host::ScriptCommand& c : parse.commands) {
            // Starting from 0, this demands line numbers from 1 upward and at most one command per
            // line, in file order.
            FUZZ_EXPECT(c.line > line);
            line = c.line;
            checkAccepted(c);
        }
    } else {
        FUZZ_EXPECT(parse.error.rfind("fuzz.txt:", 0) == 0);
    }
    return 0;
}
