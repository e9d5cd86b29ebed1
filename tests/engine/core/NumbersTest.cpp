// The number texts of engine/core/Numbers.h must be std::to_chars's and std::from_chars's, which
// this toolchain has: the WebAssembly build, which lacks them, then writes and reads the same texts.
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::numbers::parse;
using engine::numbers::shortest;

// Without a format argument, to_chars writes the shortest text that reads back to the same value
// of type T. It adds no terminating zero, so the string is built from the range it filled. A "?"
// matches no number text and makes the comparison fail.
template <class T>
std::string standardText(T v)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// from_chars succeeds on a valid beginning and stops there, so the end must also be checked.
// "1.2.3" reads as 1.2 with ".3" left over and counts as a failure.
template <class T>
bool standardParse(const std::string& text, T& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

TEST(Numbers, ShortestTextIsToCharsForChosenValues)
{
    // The values include both zeros, the smallest and largest doubles, and cases around the choice
    // between plain and exponent form: 100000 is written as 1e+05 because that is shorter, 123456
    // stays as it is.
    const double doubles[] = {0.0,     -0.0,   1.0,     0.1,    -2.5,   100000.0, 123456.0, 1e21,  1e-7,  0.001,
                              1234.5,  1e100,  5e-324,  1.7976931348623157e308,  0.30000000000000004,
                              12345678901234567890.0, 1e15, 1e16, 3.14159, 2.0 / 3.0,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double v : doubles)
        EXPECT_EQ(shortest(v), standardText(v)) << v;
    // Floats need their own pass: the shortest text depends on the type. 0.1f is "0.1" as a float
    // but 0.10000000149011612 once widened to double.
    const float floats[] = {0.0f, 1.0f, 0.1f, 0.5f, 0.75f, 1e10f, 1e-10f, 100000.0f, 3.4028235e38f, 1e-45f, 0.8f, 16.0f / 9.0f};
    for (float v : floats)
        EXPECT_EQ(shortest(v), standardText(v)) << v;
}

TEST(Numbers, ShortestTextIsToCharsForRandomBits)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, unlike random numbers from a range, spread over all exponents and can also
        // give subnormals and infinities.
        const double d = std::bit_cast<double>(rng());
        if (!std::isnan(d)) {
            ASSERT_EQ(shortest(d), standardText(d)) << std::hexfloat << d;
        }
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isnan(f)) {
            ASSERT_EQ(shortest(f), standardText(f)) << std::hexfloat << f;
        }
    }
}

TEST(Numbers, ParseTakesWhatFromCharsTakes)
{
    // Many of these must be refused: from_chars takes no leading space or plus sign, "0x10" stops
    // after the 0, and "1e999" is out of range.
    const char* texts[] = {"0",     "-0",  "1",   "0.5",  ".5",  "5.",    "1e3",  "1E-3", "-2.25", "123456789.125",
                           "inf",   "-inf", "infinity", "1e308", "",  "-",   " 1",  "1 ",   "+1",    "0x10",
                           "1e",    "e1",  "1.2.3", "abc", "--1", "1e999", "-1e999", "0.1f", "\t2"};
    for (const char* t : texts) {
        double want = 0, got = 0;
        const bool ok = standardParse(t, want);
        EXPECT_EQ(parse(t, got), ok) << '"' << t << '"';
        // Bits are compared because -0.0 == 0.0 is true, which would hide a sign lost while
        // reading "-0".
        if (ok) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << t;
        }
        float wantF = 0, gotF = 0;
        // Parsed again as a float, since the answer can differ: "1e308" fits a double but is out
        // of range for a float.
        const bool okF = standardParse(t, wantF);
        EXPECT_EQ(parse(t, gotF), okF) << '"' << t << '"';
        if (okF) {
            EXPECT_EQ(engine::numbers::bitsOf(gotF), engine::numbers::bitsOf(wantF)) << t;
        }
    }
}

TEST(Numbers, ShortestTextReadsBackExactly)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 5000; ++i) {
        const double d = std::bit_cast<double>(rng());
        // NaN never equals itself, so the comparison below could not hold for it; infinities are
        // skipped as well.
        if (!std::isfinite(d))
            continue;
        double back = 0;
        ASSERT_TRUE(parse(shortest(d), back)) << shortest(d);
        // No tolerance: both directions here are the engine's own code, and a single wrong last
        // digit would give a neighbouring double.
        ASSERT_EQ(back, d);
    }
}

} // namespace
