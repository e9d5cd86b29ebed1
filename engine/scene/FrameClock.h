#pragma once
// The director's frame counter, shared with nodes so that work armed during a frame starts on the next one.
#include <cstdint>

namespace engine::frameclock {

/// Number of the frame being stepped, or of the last one stepped when between frames.
std::uint64_t currentTick();
void setCurrentTick(std::uint64_t tick);

} // namespace engine::frameclock
