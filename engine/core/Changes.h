#pragma once
// What may change the next frame's pixels: every write to something a frame shows (a node's
// property or children, a sprite's picture, a canvas's pixels, the window's size, the running scene)
// counts one change. A host compares the count with the one at its last drawn frame and draws and
// presents nothing when they agree. Writes that leave a value as it was count nothing, so that code
// setting the same value every frame does not keep the host drawing.
#include <atomic>
#include <cstdint>

namespace engine::changes {

namespace detail {
inline std::atomic<std::uint64_t> count{0};
}

/// Something a frame shows has changed.
inline void note() { detail::count.fetch_add(1, std::memory_order_relaxed); }
/// Changes so far (never goes back).
inline std::uint64_t count() { return detail::count.load(std::memory_order_relaxed); }

/// Sets `field` to `value`, counting a change only when it differs.
template <typename T, typename U>
inline void set(T& field, const U& value)
{
    if (!(field == value)) {
        field = value;
        note();
    }
}

} // namespace engine::changes
