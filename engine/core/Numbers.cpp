#include "engine/core/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::numbers {

namespace {

/// Significant digits and the decimal exponent of the first one: value = d.ddd x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

template <class T>
T readBack(const char* text);
template <>
double readBack<double>(const char* text) { return std::strtod(text, nullptr); }
template <>
float readBack<float>(const char* text) { return std::strtof(text, nullptr); }

/// The fewest significant digits that read back as v (finite, not negative).
template <class T>
Digits shortestDigits(T v)
{
    constexpr int kMax = sizeof(T) == 4 ? 9 : 17;
    char buf[64];
    for (int p = 1; p <= kMax; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(v));
        if (p == kMax || readBack<T>(buf) == v)
            break;
    }
    // "d.ddde+XX": the digits without the point, then the exponent.
    Digits d;
    const char* e = std::strchr(buf, 'e');
    for (const char* c = buf; c < e; ++c)
        if (*c != '.')
            d.digits += *c;
    d.exponent = std::atoi(e + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

std::string fixedForm(const Digits& d)
{
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= n - 1)
        return d.digits + std::string(static_cast<std::size_t>(d.exponent - (n - 1)), '0');
    if (d.exponent >= 0)
        return d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + "." +
               d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string scientificForm(const Digits& d)
{
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        s += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return s + exp;
}

template <class T>
std::string shortestText(T v)
{
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isinf(v))
        return sign + "inf";
    if (v == 0)
        return sign + "0";
    const Digits d = shortestDigits(std::fabs(v));
    std::string fixed = fixedForm(d);
    // A whole number is written with its exact digits, as std::to_chars does (1e19 + 1168 has
    // twenty of them, not seventeen and three zeros); the length is the same either way.
    if (d.exponent >= static_cast<int>(d.digits.size()) - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(v)));
        fixed = whole;
    }
    const std::string scientific = scientificForm(d);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <class T>
bool parseText(std::string_view text, T& out)
{
    if (text.empty() || text.size() > 4096)
        return false;
    std::string_view body = text.front() == '-' ? text.substr(1) : text;
    if (body.empty())
        return false;
    // strtod takes more than from_chars does: leading spaces, a '+', hexadecimal.
    const char first = body.front();
    const bool digitOrPoint = (first >= '0' && first <= '9') || first == '.';
    const bool word = first == 'i' || first == 'I' || first == 'n' || first == 'N';
    if (!digitOrPoint && !word)
        return false;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        return false;
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    T value;
    if constexpr (sizeof(T) == 4)
        value = std::strtof(s.c_str(), &end);
    else
        value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size())
        return false;
    // Out of range is an overflow or a value too small to be anything but 0; a subnormal result,
    // which strtod may also flag, is a value.
    if (errno == ERANGE && (std::isinf(value) || value == 0))
        return false;
    out = value;
    return true;
}

} // namespace

std::string shortest(double v) { return shortestText(v); }
std::string shortest(float v) { return shortestText(v); }
bool parse(std::string_view text, double& out) { return parseText(text, out); }
bool parse(std::string_view text, float& out) { return parseText(text, out); }

std::uint32_t bitsOf(float f)
{
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

} // namespace engine::numbers
