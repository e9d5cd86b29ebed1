#pragma once
// Touches and keys as the engine hands them to listeners. Locations are design points (y up).
#include "engine/core/Geometry.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;          ///< where the finger is now
    Vec2 previousLocation;  ///< where it was at the previous event of this touch
    Vec2 startLocation;     ///< where it went down
};

/// One touch event: every touch that changed in this phase.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    std::vector<Touch*> touches;
    /// Listeners below the current one get nothing more of this event.
    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

/// Key codes the app cares about; others arrive as their host's numbers.
namespace keycode {
inline constexpr int Back = 6;
} // namespace keycode

struct KeyEvent {
    int keyCode = 0;
    bool released = true;
    void stopPropagation() { stopped = true; }
    bool stopped = false;
};

} // namespace engine
