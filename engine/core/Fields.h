#pragma once
// A node's own named values, as dumps and bug reports show them: a node lists its fields once, next
// to their declarations, and a sink (the headless runner's dump) receives them by name. The engine
// knows the kinds of values, never which node has which.
#include "engine/core/Geometry.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace engine {

/// Receives the fields of one node, in the order the node lists them.
class FieldSink {
public:
    virtual ~FieldSink() = default;
    virtual void field(std::string_view name, int value) = 0;
    virtual void field(std::string_view name, bool value) = 0;
    virtual void field(std::string_view name, double value) = 0;
    virtual void field(std::string_view name, Vec2 value) = 0;
    virtual void field(std::string_view name, std::span<const int> values) = 0;
    virtual void field(std::string_view name, std::span<const bool> values) = 0;
    virtual void field(std::string_view name, std::span<const float> values) = 0;
};

/// An array numbered from 1 to N, as the screens number their pictures, places and orders: entry 0
/// exists only so that the numbers are the indices, and it is never shown in a dump.
template <class T, int N>
class Numbered {
public:
    static_assert(N >= 1);
    constexpr Numbered() = default;
    /// Entries 1, 2, ... from a list, so that a table numbered from 1 can be a constant:
    /// `Numbered<int, 3> x{{5, 6, 7}}`; entries the list leaves out are value-initialised.
    constexpr Numbered(const T (&items)[N])
    {
        for (int i = 0; i < N; ++i)
            m_items[static_cast<std::size_t>(i) + 1] = items[i];
    }
    /// Entry i, 1..N. An index outside that range is a programming error; it gives entry 0, a spare
    /// that is never shown, rather than memory outside the array.
    constexpr T& operator[](int i) { return m_items[slot(i)]; }
    constexpr const T& operator[](int i) const { return m_items[slot(i)]; }
    static constexpr int size() { return N; }
    static constexpr bool contains(int i) { return i >= 1 && i <= N; }
    /// Entries 1..N.
    constexpr T* begin() { return m_items.data() + 1; }
    constexpr T* end() { return m_items.data() + N + 1; }
    constexpr const T* begin() const { return m_items.data() + 1; }
    constexpr const T* end() const { return m_items.data() + N + 1; }
    /// Entries 1..N as a span (for dumps).
    std::span<const T> numbered() const { return {m_items.data() + 1, static_cast<std::size_t>(N)}; }
    /// Entries 0..N, for helpers that index from 1 themselves (the random permutation).
    std::span<T> withSpare() { return m_items; }
    /// Every entry to the same value.
    void fill(const T& v) { m_items.fill(v); }

private:
    static constexpr std::size_t slot(int i) { return contains(i) ? static_cast<std::size_t>(i) : 0; }
    std::array<T, N + 1> m_items{};
};

namespace fields {

inline void put(FieldSink& s, std::string_view n, int v) { s.field(n, v); }
inline void put(FieldSink& s, std::string_view n, bool v) { s.field(n, v); }
inline void put(FieldSink& s, std::string_view n, float v) { s.field(n, static_cast<double>(v)); }
inline void put(FieldSink& s, std::string_view n, double v) { s.field(n, v); }
inline void put(FieldSink& s, std::string_view n, Vec2 v) { s.field(n, v); }
template <class T, int N>
void put(FieldSink& s, std::string_view n, const Numbered<T, N>& v) { s.field(n, v.numbered()); }
template <class T, std::size_t N>
void put(FieldSink& s, std::string_view n, const std::array<T, N>& v) { s.field(n, std::span<const T>(v)); }

/// The next name of a comma-separated list ("a, b, c"), trimmed; `names` moves past it.
constexpr std::string_view nextName(std::string_view& names)
{
    const std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\n' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\t'))
        name.remove_suffix(1);
    return name;
}

/// Hands each value to the sink under its name from the comma-separated list.
template <class... Values>
void putAll(FieldSink& sink, std::string_view names, const Values&... values)
{
    (put(sink, nextName(names), values), ...);
}

} // namespace fields
} // namespace engine

/// Lists a node's fields once, by their own names, for dumps: NODE_FIELDS(currentLine, touchLock).
#define NODE_FIELDS(...)                                                                                      \
    void describeFields(engine::FieldSink& sink) const override                                               \
    {                                                                                                         \
        engine::fields::putAll(sink, #__VA_ARGS__, __VA_ARGS__);                                              \
    }
