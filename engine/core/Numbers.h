#pragma once
// Floating-point numbers to and from text, the same on every toolchain we build with: the C++
// library of the WebAssembly build has no floating-point std::to_chars or std::from_chars, so these
// are made of the C library's printf and strtod, with std::to_chars's and std::from_chars's results.
// Integers need none of this: std::from_chars and std::to_chars for them are everywhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::numbers {

/// The shortest text that reads back as exactly v, as std::to_chars(first, last, v) writes it:
/// fixed or scientific, whichever is shorter (fixed on a tie), "inf", "-inf", "nan".
std::string shortest(double v);
std::string shortest(float v);

/// The whole of text as one number, read as std::from_chars does in its general format: an
/// optional '-', digits with an optional point and exponent, or inf, infinity, nan; no spaces, no
/// '+', no hexadecimal. False for anything else and for a value out of the type's range.
bool parse(std::string_view text, double& out);
bool parse(std::string_view text, float& out);

/// The bits of a float, as std::bit_cast gives them.
std::uint32_t bitsOf(float f);

} // namespace engine::numbers
