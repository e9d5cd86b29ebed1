#pragma once
// Two arrows over a page or level counter: the next arrow steps it up, the previous one down. An arrow
// reacts only while it is lit and the screen is not locked; the arrow that would lead past the first
// or last page is dimmed. An accepted tap clicks, pulses the arrow, lights the other one and locks the
// screen until its own named method releases it. What the turn then shows is the screen's own step.
#include "app/Screen.h"

#include <functional>

namespace app {

/// How a screen's arrows count and pulse.
struct PageArrowsDef {
    int first = 1;             ///< the first page or level
    int last = 1;              ///< the last one
    float pressedScale = 0.6f; ///< a pressed arrow scales to this times sm in 0.2 s ...
    float restingScale = 0.7f; ///< ... and back to this times sm in 0.2 s
    float lockSeconds = 0.8f;  ///< how long touchLock holds after an accepted tap
};

class PageArrows {
public:
    PageArrows() = default;
    PageArrows(engine::Sprite* next, engine::Sprite* prev, const PageArrowsDef& def)
        : m_next(next), m_prev(prev), m_def(def)
    {
    }

    /// Dims the arrow that would lead past the ends while `page` is shown (the other is left as it is).
    void dimEnds(int page) const;
    /// The arrow a touch at p presses: +1 for next, -1 for previous, 0 for none. Next is tested
    /// first; an arrow counts only when it is lit, contains p and the screen is not locked.
    int pressed(const Screen& screen, engine::Vec2 p) const;
    /// The accepted tap of `pressed`: locks the screen (released `lockSeconds` later by the screen's
    /// method `unlockName`, which runs `unlock`), steps `page`, clicks "button-17.mp3", pulses the
    /// arrow, lights the other one and dims this one at the end.
    void turn(Screen& screen, int step, int& page, const char* unlockName, std::function<void()> unlock) const;

    engine::Sprite* next() const { return m_next; }
    engine::Sprite* prev() const { return m_prev; }

private:
    engine::Sprite* m_next = nullptr;
    engine::Sprite* m_prev = nullptr;
    PageArrowsDef m_def;
};

} // namespace app
