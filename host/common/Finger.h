#pragma once
// A finger as a host follows it between the phases it reports: the touch the app is handed, and
// whether the finger is down. Every host that reports fingers by id moves them on the same way.
#include "engine/input/Touch.h"

namespace host {

struct Finger {
    engine::Touch touch;
    bool down = false;

    /// Moves the finger to design point p for phase: a new touch starts where it comes down; a
    /// movement reported for a finger that is not down starts where it is.
    void follow(int id, engine::TouchPhase phase, engine::Vec2 p)
    {
        touch.id = id;
        if (phase == engine::TouchPhase::Began) {
            touch.startLocation = p;
            touch.previousLocation = p;
            down = true;
        } else {
            touch.previousLocation = down ? touch.location : p;
        }
        touch.location = p;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled)
            down = false;
    }
};

} // namespace host
